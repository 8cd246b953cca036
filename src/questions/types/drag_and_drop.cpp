/*
 * Counts the pieces to be placed, lowers the count with each right drop and solves the step from
 * the manager's frame update once it reaches 0. A piece finds its manager when enabled and ties
 * the answer events to its own handlers, which mark the stroke with its outcome and, for a wrong
 * drop, fail the attempt. Presses, drags and releases pass on to DraggableObject only while the
 * manager takes answers.
 */
#include "questions/types/drag_and_drop.h"

#include "data/drag_data.h"
#include "frame/widgets.h"
#include "questions/question_data_manager.h"
#include "questions/question_handler.h"
#include "questions/timer.h"

namespace zendalo {

void DragAndDropQManager::Describe(Type<DragAndDropQManager>& type) { type.Extends<QuestionManager>(); }

// Each piece calls this when enabled, but only the first call counts: with three pieces tagged
// "True" among five, answerCount rises by 3 and not by 15.
void DragAndDropQManager::ResetAnswerCount() {
    const auto& pieces = GetCurDerivedQuestion().elementGOs;
    if (isQObejctSet || pieces.empty()) return;
    answerCount +=
        static_cast<int>(std::ranges::count(pieces, "True", [](const Ref<Object>& piece) { return piece->tag; }));
    isQObejctSet = true;
}

// A count of 0 is not enough, since it is also the value before counting; a piece must have been
// placed too.
void DragAndDropQManager::OnUpdate() {
    // A placement in the frame of a time-out waits for the next attempt, which it then ends.
    if (!QuestionHandler::Instance || !hasTheAnswerToBeChecked || answerCount != 0 || !AcceptsInput()) return;
    hasTheAnswerToBeChecked = false;
    // After the last question the flag stays set, so enabling the pieces again adds nothing.
    if (!QuestionHandler::Instance->isLastQuestion) isQObejctSet = false;
    Solve(outcomeDelay);
}

void DragAndDropQManager::ResetAfterWrongAnswer() {
    // A time-out may come while a piece is held: it lets go of it.
    for (const Ref<Object>& piece : GetCurDerivedQuestion().elementGOs) {
        // An enabled collider marks a piece as not yet placed.
        if (auto* loose = piece->Find<DragAndDropQObject>(); loose && piece->Get<Collider>().IsEnabled())
            loose->PutBack();
    }
}

void DragAndDropQObject::Describe(Type<DragAndDropQObject>& type) {
    type.Extends<DraggableObject>();
    type.Field("shadow", &DragAndDropQObject::shadow);
}

void DragAndDropQObject::OnCreate() {
    dragDataIndex = 0;
    Init();
}

void DragAndDropQObject::OnEnable() {
    dManager = Ancestor<DragAndDropQManager>(2);
    dManager->ResetAnswerCount();
    // The events are tied once; a second round would run each handler twice for one drop.
    if (std::exchange(isDelegateSet, true)) {
        if (col->IsEnabled()) PutBack();  // It may have been hidden under a finger.
        return;
    }
    OnCorrectAnswer.Add(this, &DragAndDropQObject::CorrectAnswer);
    OnIncorrectAnswer.Listen(this, [this] { dManager->Fail(); });
    OnIncorrectAnswer.Add(this, &DragAndDropQObject::SetDragDataCategoryToTheWrong);
    OnDefaultAnswer.Add(this, &DragAndDropQObject::SetDragDataCategoryToTheNone);
}

void DragAndDropQObject::PutBack() {
    isHeld = false;
    Owner().localScale = defaultLocalScale;
    ResetPosition();
    if (animator) animator->SetEnabled(true);
}

void DragAndDropQObject::OnPress() {
    isHeld = dManager->AcceptsInput();
    if (!isHeld) return;
    // The index is fixed at the press, so that the outcome goes to the stroke that began there.
    dragDataIndex = QuestionDataManager::Instance->dragDataIndex;
    DraggableObject::OnPress();
}

void DragAndDropQObject::OnDrag() {
    if (isHeld && dManager->AcceptsInput()) DraggableObject::OnDrag();
}

void DragAndDropQObject::OnRelease() {
    // Once the attempt has been judged, a drop only puts the piece back.
    if (!std::exchange(isHeld, false) || !dManager->AcceptsInput()) return PutBack();
    DraggableObject::OnRelease();
}

void DragAndDropQObject::CorrectAnswer() {
    QuestionDataManager::Instance->SetDragDataCategory(dragDataIndex, DragData::correct);
    --dManager->answerCount;
    dManager->hasTheAnswerToBeChecked = true;
    ButtonClickSoundPlayer::GetInstance().Play();
    if (shadow) shadow->SetActive(false);
}

void DragAndDropQObject::SetDragDataCategoryToTheWrong() {
    QuestionDataManager::Instance->SetDragDataCategory(dragDataIndex, DragData::wrong);
}

void DragAndDropQObject::SetDragDataCategoryToTheNone() {
    QuestionDataManager::Instance->SetDragDataCategory(dragDataIndex, DragData::neutral);
}

}  // namespace zendalo
