/*
 * Sends vehicles up to a gate one after another and judges whether the player opens it for the
 * right ones. Trigger zones move the shared gateState on, and the routines Drive and
 * OpenAndCloseGate watch it to stop a vehicle, let it through or shut the gate. The manager's
 * index goes up at the stop zone, so it names the next vehicle by the time EndTurn starts it.
 * EndTurn is reached either from the destination or from the turning back of a vehicle tagged
 * "False".
 */
#include "questions/types/gate_barrier.h"

#include "frame/widgets.h"
#include "runtime/visuals.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr std::string_view gateRoutine = "Gate";

GateBarrierQManager& Manager() { return *GateBarrierQManager::Instance; }

}  // namespace

void GateBarrierQObject::Describe(Type<GateBarrierQObject>& type) {
    type.Field("moveSpeed", &GateBarrierQObject::moveSpeed);
    type.Field("gatePassAddSpeed", &GateBarrierQObject::gatePassAddSpeed);
}

void GateBarrierQObject::OnEnable() {
    // Done once for a vehicle: a later enable would list it twice and take a changed speed or
    // place for the default.
    if (!std::exchange(isInitialized, true)) {
        Manager().gateBarrierQObjects.emplace_back(this);
        defaultPosition = Owner().LocalPosition();
        defaultScale = Owner().localScale;
        defaultSpeed = moveSpeed;
    }
    StartDriving();
}

void GateBarrierQObject::OnUpdate() {
    if (isElementMove)
        Owner().SetPosition(Vec2(Owner().Position()) + Direction(Owner().Angle()) * moveSpeed * DeltaTime());
}

void GateBarrierQObject::StartDriving() {
    StopAllRoutines();
    StartRoutine(Drive());
}

void GateBarrierQObject::Halt() {
    isElementMove = false;
    StopAllRoutines();
}

void GateBarrierQObject::ReturnToStart() {
    // Waking the vehicle can run OnEnable, which starts Drive; Halt comes after it, so that the
    // routine ends and the vehicle stands still.
    Owner().SetActive(true);
    Halt();
    Owner().SetLocalPosition(defaultPosition);
    Owner().localScale = defaultScale;
    moveSpeed = defaultSpeed;
}

Routine GateBarrierQObject::Drive() {
    GateBarrierQManager& manager = Manager();
    co_await Seconds(manager.cycleTime);
    const int turn = manager.gateBarrierQObjectsIndices;
    // Vehicles all start this wait when enabled, but those whose place in the list is not the
    // index drop out here, and EndTurn starts them again when their turn comes. The bounds test
    // also covers a list that OnCorrectAnswer has emptied.
    if (turn >= std::ssize(manager.gateBarrierQObjects) || manager.gateBarrierQObjects[turn].Get() != this) co_return;
    isElementMove = true;
    while (manager.gateState != GateState::ObjectStop) co_await NextFrame();
    isElementMove = false;
    co_await Seconds(manager.waitingTime);

    if (Owner().tag == "False") {
        manager.gateBarrierButton->DisabledButton();
        isElementMove = true;
        // The negative speed drives it backwards and also marks it for OnTriggerEnter, which then
        // answers to BackWall alone.
        moveSpeed = -moveSpeed;
        manager.EndTurn();
    } else if (manager.gateState == GateState::ObjectStop) {
        // The state is still ObjectStop if nobody opened the gate in time. After a press it is
        // Open, and the routine simply ends.
        manager.IncorrectResetElement();
    }
}

void GateBarrierQObject::OnTriggerEnter(Collider& zone) {
    GateBarrierQManager& manager = Manager();
    const std::string& name = zone.Owner().name;
    if (name == "BackWall") return Halt();
    // A vehicle on its way back has had its turn, and must not take the gate from the next one.
    if (moveSpeed <= 0 || !manager.AcceptsInput()) return;
    if (name == "ApproachZone") {
        manager.gateState = GateState::ApproachZone;
        manager.waitGateBarrierObject = this;
        manager.gateBarrierButton->EnableButton();
    } else if (name == "StopZone") {
        // With gatePassAddSpeed 3, a speed of 2 becomes 5 here, and -5 if the vehicle is turned
        // back.
        moveSpeed += gatePassAddSpeed;
        ++manager.gateBarrierQObjectsIndices;
        // A press made during the approach has set Open already; keeping it lets the vehicle roll
        // through without Drive stopping it.
        if (manager.gateState != GateState::Open) manager.gateState = GateState::ObjectStop;
    } else if (name == "Destination") {
        Halt();
        manager.EndTurn();
    }
}

void GateBarrierQSpriteButton::OnEnable() { Manager().gateBarrierButton = this; }

void GateBarrierQSpriteButton::OnPress() {
    ButtonClickSoundPlayer::GetInstance().Play();
    DisabledButton();
    Manager().GateBarrierOpenButton();
}

void GateBarrierQSpriteButton::Switch(bool isOn) {
    Get<Collider>().SetEnabled(isOn);
    Get<SpriteRenderer>().sprite = gateBarrierButtonSpirte.at(isOn ? 1 : 0);
}

void GateBarrierQManager::Describe(Type<GateBarrierQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("gateBarrier", &GateBarrierQManager::gateBarrier);
    type.Field("gateAnimTime", &GateBarrierQManager::gateAnimTime);
    type.Field("cycleTime", &GateBarrierQManager::cycleTime);
    type.Field("waitingTime", &GateBarrierQManager::waitingTime);
}

void GateBarrierQManager::GateBarrierOpenButton() {
    if (!AcceptsInput()) return;
    if (waitGateBarrierObject->Owner().tag != "True") return IncorrectResetElement();
    gateState = GateState::Open;
    StopRoutines(gateRoutine);
    StartRoutine(OpenAndCloseGate(), gateRoutine);
}

Routine GateBarrierQManager::OpenAndCloseGate() {
    gateBarrier->SetBool("GateOpen", true);
    co_await Seconds(gateAnimTime);
    // A vehicle let in early may have reached its destination during the animation. The state is
    // then no longer Open, and the vehicle must stay halted.
    if (gateState == GateState::Open) waitGateBarrierObject->isElementMove = true;
    while (gateState == GateState::Open) co_await NextFrame();

    // The next vehicle may be on its way already, and then the state is its own.
    if (gateState == GateState::Default) gateState = GateState::Close;
    gateBarrier->SetBool("GateOpen", false);
    co_await Seconds(gateAnimTime);
    if (gateState == GateState::Close) gateState = GateState::Default;
}

void GateBarrierQManager::EndTurn() {
    gateState = GateState::Default;
    if (gateBarrierQObjectsIndices < std::ssize(gateBarrierQObjects))
        gateBarrierQObjects[gateBarrierQObjectsIndices]->StartDriving();
    else OnCorrectAnswer();
}

void GateBarrierQManager::OnCorrectAnswer() {
    gateBarrierQObjects.clear();
    gateBarrierQObjectsIndices = 0;
    Solve();
}

void GateBarrierQManager::ResetAfterWrongAnswer() {
    StopRoutines(gateRoutine);
    gateBarrier->SetBool("GateOpen", false);
    gateBarrierQObjectsIndices = 0;
    gateState = GateState::Default;
    gateBarrierButton->DisabledButton();
    for (const Ref<GateBarrierQObject>& vehicle : gateBarrierQObjects) vehicle->ReturnToStart();
}

}  // namespace zendalo
