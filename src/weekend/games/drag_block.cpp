/*
 * Frames the drag-to-target game with an animal picked at random on reset. It walks up during the
 * opening and laughs at the end, and the cover over the figure is hidden by the former and shown
 * by the latter.
 */
#include "weekend/games/drag_block.h"

#include "runtime/world.h"

namespace zendalo {

void DragBlockEQManager::Describe(Type<DragBlockEQManager>& type) {
    type.Extends<DragToTargetEQManager>();
    type.Field("animal", &DragBlockEQManager::animal);
    type.Field("animals", &DragBlockEQManager::animals);
    type.Field("answerCover", &DragBlockEQManager::answerCover);
}

void DragBlockEQManager::OnCreate() {
    DragToTargetEQManager::OnCreate();
    footstepAudio = AudioAt(0);
    surpriseAudio = AudioAt(1);
    correctAudio = AudioAt(2);
    laughAudio = AudioAt(3);
    OnReset.Add(this, &DragBlockEQManager::SetAnimal);
}

void DragBlockEQManager::SetAnimal() { animal->sprite = Dice().Pick(animals); }

Routine DragBlockEQManager::PlayBeginAnimation() {
    // The previous question's ending leaves the cover showing.
    answerCover->SetActive(false);
    footstepAudio->Play();
    questionAnimator->SetBool("begin", true);
    co_await Seconds(walkSeconds);
    questionAnimator->SetBool("begin", false);
    footstepAudio->Stop();
    surpriseAudio->Play();
}

Routine DragBlockEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    constexpr float pauseSeconds = 0.4f;
    co_await Seconds(pauseSeconds);
    answerCover->SetActive(true);
    questionAnimator->SetBool("end", true);
    laughAudio->Play();
    // Awaited, so "end" stays set until the base routine is through and is cleared only then.
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds);
    questionAnimator->SetBool("end", false);
}

}  // namespace zendalo
