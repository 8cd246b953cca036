/*
 * Runs the course of a drag-to-target question. A reset collects the pieces, a rightly placed
 * piece plays its sound and raises checkAnswer, and the manager's update then looks for pieces
 * still tagged "True".
 */
#include "weekend/drag_to_target.h"

namespace zendalo {

void DragToTargetEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    OnReset.Add(this, &DragToTargetEQManager::ResetQuestion);
}

void DragToTargetEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    // The flag stays up until IsReady agrees, and is then cleared so that the routine starts once.
    if (isAnimEnd && IsReady()) {
        isAnimEnd = false;
        StartRoutine(PlayBeginAnimation());
    }
    const auto isLeft = [](const Ref<DraggableObject>& piece) { return piece->Owner().tag == "True"; };
    // The exchange lowers the flag even when pieces are left, so the next check waits for another
    // placement. An empty list would count as solved.
    if (std::exchange(checkAnswer, false) && std::ranges::none_of(eqObjects, isLeft))
        StartRoutine(OnCorrectAnswer(solvedSeconds));
}

void DragToTargetEQManager::ResetQuestion() {
    eqObjects.clear();
    for (const Object* child : PiecesOf(*curLevelQuestion).Children()) {
        if (child->name.find("Element") != std::string::npos) eqObjects.emplace_back(child->Get<DraggableObject>());
    }
}

void DragToTargetEQManager::ShowQuestionChildren(bool isShown) const {
    for (Object* child : curLevelQuestion->Children()) child->SetActive(isShown);
}

void DragToTargetEQObject::Describe(Type<DragToTargetEQObject>& type) {
    type.Extends<DraggableObject>();
    type.Field("placedEffect", &DragToTargetEQObject::placedEffect);
}

void DragToTargetEQObject::OnCreate() {
    // The handlers added below use eqManager, so it is looked up before them.
    eqManager = Ancestor<DragToTargetEQManager>(managerDepth);
    Init();
    OnCorrectAnswer.Add(this, &DragToTargetEQObject::CorrectAnswer);
    OnIncorrectAnswer.Add(this, &DragToTargetEQObject::IncorrectAnswer);
}

void DragToTargetEQObject::CorrectAnswer() {
    eqManager->correctAudio->Play();
    eqManager->checkAnswer = true;
    if (placedEffect) placedEffect->SetActive(true);
}

}  // namespace zendalo
