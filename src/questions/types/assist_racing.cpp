/*
 * Runs a race in which dropped boosters raise a racer's speed and the finish decides the answer.
 * Racers and boosters add themselves to the manager's lists when first enabled. A racer that
 * enters "Finish" reports to ConfirmExampleElement, which judges the attempt. A wrong outcome
 * sends everything in those lists back through ResetAfterWrongAnswer, and a right one empties
 * them.
 */
#include "questions/types/assist_racing.h"

#include "runtime/world.h"

namespace zendalo {

void AssistRacingQExampleObject::Describe(Type<AssistRacingQExampleObject>& type) {
    type.Field("directionState", &AssistRacingQExampleObject::directionState);
    type.Field("startTime", &AssistRacingQExampleObject::startTime);
    type.Field("moveSpeed", &AssistRacingQExampleObject::moveSpeed);
    type.Field("boostedMark", &AssistRacingQExampleObject::boostedMark);
}

// Runs at the first enabling only, and needs the manager's Instance. The start position and speed
// are recorded before any move or boost, because each reset returns to them.
void AssistRacingQExampleObject::Init() {
    isInitialized = true;
    assistRacingQManager = AssistRacingQManager::Instance;
    assistRacingQManager->assistRacingQExampleObjects.emplace_back(this);
    thisCollider = Get<Collider>();
    thisStartPosition = Vec2(Owner().LocalPosition());
    defaultMoveSpeed = moveSpeed;
    movePosition = directionState == OjbectDirection::Left ? Vec2(1, 0) : Vec2(-1, 0);
}

void AssistRacingQExampleObject::OnEnable() {
    // A step shown again starts its race afresh, whatever ended the last one.
    if (!isInitialized) Init();
    else ResetExampleObject();
    StartRoutine(WaitForStart());
}

Routine AssistRacingQExampleObject::WaitForStart() {
    co_await Seconds(static_cast<float>(startTime));
    isExampleMove = true;
}

// Cancelling the routines also drops a start that is still waiting, so OnEnable never leaves two
// waits running. The racer then stands until its next showing starts a new wait.
void AssistRacingQExampleObject::ResetExampleObject() {
    isExampleMove = false;
    StopAllRoutines();
    Owner().SetLocalPosition(thisStartPosition);
    moveSpeed = defaultMoveSpeed;
}

void AssistRacingQExampleObject::OnUpdate() {
    // Comes before the movement check, so the mark is also right for a racer that stands still.
    if (boostedMark) boostedMark->SetActive(moveSpeed > defaultMoveSpeed);
    if (!isExampleMove) return;
    // Turns movePosition into the racer's own axes. At a local angle of 90 with movePosition (1,
    // 0), only the Direction(90) term remains, so the racer follows its turned x axis.
    const Vec2 way =
        Direction(Owner().LocalAngle()) * movePosition.x + Direction(Owner().LocalAngle() + 90) * movePosition.y;
    Owner().SetLocalPosition(Vec2(Owner().LocalPosition()) + way * static_cast<float>(moveSpeed) * DeltaTime());
}

void AssistRacingQExampleObject::OnTriggerEnter(Collider& other) {
    if (other.Owner().name == "Finish") assistRacingQManager->ConfirmExampleElement(*this);
}

void AssistRacingQObject::Describe(Type<AssistRacingQObject>& type) {
    type.Extends<DraggableObject>();
    type.Field("addSpeed", &AssistRacingQObject::addSpeed);
}

void AssistRacingQObject::Initialized() {
    isInitialized = true;
    Init();
    defaultLocalPosition = Owner().LocalPosition();
    assistRacingQManager = AssistRacingQManager::Instance;
    assistRacingQManager->assistRacingQObjects.emplace_back(this);
}

void AssistRacingQObject::OnEnable() {
    if (!isInitialized) Initialized();
    ResetPosition();
}

void AssistRacingQObject::ResetPosition() {
    // It may have been hidden, or the attempt ended, while it was in the hand.
    isHeld = false;
    Owner().localScale = defaultLocalScale;
    Owner().SetLocalPosition(defaultLocalPosition);
    Owner().SetAngle(defaultRotation);
    if (animator) animator->SetEnabled(true);
}

// A press after the judgement leaves isHeld false, and OnDrag and OnRelease then ignore the rest
// of that gesture.
void AssistRacingQObject::OnPress() {
    if (!assistRacingQManager->AcceptsInput()) return;
    isHeld = true;
    DraggableObject::OnPress();
}

void AssistRacingQObject::OnDrag() {
    if (isHeld) DraggableObject::OnDrag();
}

void AssistRacingQObject::OnRelease() {
    // ResetPosition clears isHeld too, so letting go of a booster that was already sent home is
    // not taken as a drop.
    if (!std::exchange(isHeld, false)) return;
    Owner().localScale = defaultLocalScale;
    // A racer may have finished while the booster was in the hand; it then goes home without being
    // judged.
    if (!assistRacingQManager->AcceptsInput()) return ResetPosition();
    const Vec2 dropPoint = PointerInWorld();
    for (const Ref<Object>& area : answerAreas) {
        const auto* collider = area ? area->Find<Collider>() : nullptr;
        if (!collider || !collider->IsEnabled() || !collider->Contains(dropPoint)) continue;
        // A racer at speed 2 that gets an addSpeed of 3 runs at 5, above its defaultMoveSpeed, so
        // its mark shows. The return below lets a booster count for one racer only, even where
        // areas overlap.
        area->Get<AssistRacingQExampleObject>().moveSpeed += addSpeed;
        Owner().SetActive(false);
        return;
    }
    // dropPoint was read earlier, so moving the booster home first does not affect the test that
    // follows.
    ResetPosition();
    if (defaultArea && defaultArea->Get<Collider>().Contains(dropPoint)) OnDefaultAnswer.Raise();
    else assistRacingQManager->OnIncorrectDrop();
}

void AssistRacingQManager::Describe(Type<AssistRacingQManager>& type) {
    type.Extends<QuestionManager>();
    type.Method("OnIncorrectDrop", &AssistRacingQManager::OnIncorrectDrop);
}

void AssistRacingQManager::ConfirmExampleElement(AssistRacingQExampleObject& racer) {
    if (racer.Owner().tag != "True") {
        // The racers stand still while the wrong finish sinks in.
        if (JudgeWrong()) {
            StopRacers();
            Invoke("OnIncorrectAnswer", outcomeDelay);
        }
        return;
    }
    if (!AcceptsInput()) return;
    // The racers keep running after a right finish. With their colliders off they can no longer
    // touch the finish or take a booster.
    for (const Ref<AssistRacingQExampleObject>& each : assistRacingQExampleObjects) {
        if (each) each->thisCollider->SetEnabled(false);
    }
    // Emptied so that the next step's racers and boosters register in fresh lists.
    assistRacingQExampleObjects.clear();
    assistRacingQObjects.clear();
    Solve(outcomeDelay);
}

// Has no delay, so the reset runs within this call, unlike a wrong finish.
void AssistRacingQManager::OnIncorrectDrop() { Fail(); }

void AssistRacingQManager::StopRacers() {
    for (const Ref<AssistRacingQExampleObject>& racer : assistRacingQExampleObjects) {
        if (racer) racer->isExampleMove = false;
    }
}

// Resetting a racer also takes back the speed that boosters gave it.
void AssistRacingQManager::ResetAfterWrongAnswer() {
    for (const Ref<AssistRacingQExampleObject>& racer : assistRacingQExampleObjects) {
        if (racer) racer->ResetExampleObject();
    }
    for (const Ref<AssistRacingQObject>& booster : assistRacingQObjects) {
        if (booster) booster->ResetPosition();
    }
}

}  // namespace zendalo
