/*
 * Shows the wanted places for a set time, hides them and then lets them be found by a press. Each
 * wanted place enters itself in the manager's list when enabled; a right press reveals it and
 * makes the manager check that list, and a wrong one fails the attempt at once.
 */
#include "questions/types/detection.h"

#include "frame/widgets.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"

namespace zendalo {

void DetectionQObject::OnEnable() {
    dqManager = Ancestor<DetectionQManager>(2);
    isDetected = false;
    if (IsWanted()) dqManager->answerQObjects.emplace_back(this);
    StartRoutine(ShowExample(dqManager->exampleSeconds));
}

Routine DetectionQObject::ShowExample(float exampleSeconds) {
    Get<Collider>().SetEnabled(false);
    // With 0 seconds it starts transparent, so nothing flashes up before the wait ends.
    SetTransparency(exampleSeconds == 0 ? 0 : 1);
    co_await Seconds(exampleSeconds);
    SetTransparency(0);
    Get<Collider>().SetEnabled(true);
}

void DetectionQObject::SetTransparency(float alphaValue) {
    if (IsWanted()) Get<SpriteRenderer>().color.a = alphaValue;
}

void DetectionQObject::OnPress() {
    if (!dqManager->AcceptsInput()) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    if (!IsWanted()) return dqManager->Fail();
    SetTransparency(1);
    Get<Collider>().SetEnabled(false);
    isDetected = true;
    dqManager->ConfirmAnswer();
}

void DetectionQManager::Describe(Type<DetectionQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("exampleSeconds", &DetectionQManager::exampleSeconds);
}

void DetectionQManager::ConfirmAnswer() {
    if (!std::ranges::all_of(answerQObjects, [](const auto& piece) { return piece->isDetected; })) return;
    SetInactiveToElements();
    // Emptied before solving, so that the next step's places enter a fresh list.
    ResetQObjects();
    Solve(revealSeconds);
}

void DetectionQManager::SetInactiveToElements() {
    for (const Ref<Object>& element : GetCurDerivedQuestion().elementGOs) element->Get<Collider>().SetEnabled(false);
}

}  // namespace zendalo
