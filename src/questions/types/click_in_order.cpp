/*
 * Takes taps on pieces and accepts them only in the order of answerIndex. A right tap retags its
 * piece "Finish" and calls Advance, which counts the "True" pieces left and, at none, schedules
 * ConfirmAnswer to end the step. A wrong tap calls Fail without moving orderIndex.
 */
#include "questions/types/click_in_order.h"

#include "questions/question_handler.h"
#include "runtime/controls.h"

namespace zendalo {

void ClickInOrderQManager::Describe(Type<ClickInOrderQManager>& type) {
    type.Extends<QuestionManager>();
    type.Method("ConfirmAnswer", &ClickInOrderQManager::ConfirmAnswer);
}

void ClickInOrderQManager::Advance() {
    ++orderIndex;
    if (GetCurDerivedQuestion().CountElementsTagged("True") == 0 && JudgeSolved())
        Invoke("ConfirmAnswer", confirmSeconds);
}

void ClickInOrderQManager::ConfirmAnswer() {
    if (GetCurDerivedQuestion().CountElementsTagged("True") > 0) return;
    orderIndex = 0;
    QuestionHandler::Instance->isLastQuestion ? OnCorrectBigAnswer() : OnCorrectSmallAnswer();
}

void ClickInOrderQObject::Describe(Type<ClickInOrderQObject>& type) {
    type.Field("answerIndex", &ClickInOrderQObject::answerIndex);
    type.Field("selectedImage", &ClickInOrderQObject::selectedImage);
    type.Field("selectedCover", &ClickInOrderQObject::selectedCover);
    type.Method("OnButtonClicked", &ClickInOrderQObject::OnButtonClicked);
}

void ClickInOrderQObject::OnCreate() {
    defaultScale = Owner().localScale;
    defaultRotation = Owner().LocalAngle();
}

void ClickInOrderQObject::OnButtonClicked() {
    auto& manager = Ancestor<ClickInOrderQManager>(2);
    if (!manager.AcceptsInput() || Owner().tag == "Finish") return;
    // Indices run 0, 1, 2 with no gap or repeat: after the piece with 0, orderIndex is 1, and a
    // second 0 could never match.
    if (Owner().tag != "True" || answerIndex != manager.orderIndex) return manager.Fail();

    // Retagged before Advance, which would otherwise still count this piece as left.
    Owner().tag = "Finish";
    Owner().localScale = defaultScale;
    Get<Button>().interactable = false;
    if (selectedImage) selectedImage->SetActive(true);
    if (selectedCover) selectedCover->SetActive(true);
    if (auto* rockingAnim = Find<Animator>()) {
        Owner().SetLocalAngle(defaultRotation);
        rockingAnim->SetEnabled(false);
    }
    manager.Advance();
}

}  // namespace zendalo
