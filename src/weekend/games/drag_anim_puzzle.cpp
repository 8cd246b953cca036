/*
 * Adds a recurring ripple sound, an animated opening and a closing scene to the drag-to-target
 * game. The opening tells the pieces and the question's animator to "begin"; the closing tells the
 * latter to "end", then hands over to the general correct-answer routine.
 */
#include "weekend/games/drag_anim_puzzle.h"

#include "runtime/world.h"

namespace zendalo {

void DragAnimPuzzleEQManager::OnCreate() {
    DragToTargetEQManager::OnCreate();
    rippleAudio = AudioAt(0);
    holeAudio = AudioAt(1);
    correctAudio = AudioAt(2);
    completeAudio = AudioAt(3);
}

void DragAnimPuzzleEQManager::OnUpdate() {
    DragToTargetEQManager::OnUpdate();
    // startTime doubles as the time of the last ripple. If it is 10, the sound plays in the first
    // frame at 17 or later, and the count starts again from there.
    if (Now() - eqHandler->startTime < rippleSeconds) return;
    rippleAudio->Play();
    eqHandler->startTime = Now();
}

void DragAnimPuzzleEQManager::ResetQuestion() {
    DragToTargetEQManager::ResetQuestion();
    stepAnim = curLevelQuestion->Get<Animator>();
}

Routine DragAnimPuzzleEQManager::PlayBeginAnimation() {
    holeAudio->Play();
    ShowQuestionChildren(true);
    co_await Seconds(beginSeconds);
    for (const Ref<DraggableObject>& piece : eqObjects)
        piece->Get<DragAnimPuzzleEQObject>().obAnim().SetBool("begin", true);
    stepAnim->SetBool("begin", true);
}

Routine DragAnimPuzzleEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    stepAnim->SetBool("end", true);
    // Leaves just the picture, child 0, on show.
    for (Object* child : curLevelQuestion->Children()) child->SetActive(child->SiblingIndex() == 0);
    completeAudio->Play();
    co_await Seconds(celebrationSeconds);
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds);
}

void DragAnimPuzzleEQObject::Describe(Type<DragAnimPuzzleEQObject>& type) {
    type.Extends<DragToTargetEQObject>();
    type.Field("thisDefaultImage", &DragAnimPuzzleEQObject::thisDefaultImage);
}

void DragAnimPuzzleEQObject::CorrectAnswer() {
    // The base handler runs first, while the piece is still active.
    DragToTargetEQObject::CorrectAnswer();
    thisDefaultImage->SetActive(false);
    Owner().SetActive(false);
}

}  // namespace zendalo
