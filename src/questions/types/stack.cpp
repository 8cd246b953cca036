/*
 * Lets the pointer carry shapes and leaves the outcome to physics. The manager picks a shape and
 * moves it at each physics step, while the shapes watch their own contacts. Two delayed calls do
 * the rest: one brings a lost shape back after 2 seconds, the other solves the step once a shape
 * has lain still on the goal line for 1 second. Holding any shape stops the second one for all of
 * them.
 */
#include "questions/types/stack.h"

#include "frame/application_controller.h"
#include "runtime/animator.h"

namespace zendalo {
namespace {

constexpr float frontDepth = -4;
constexpr float returnSeconds = 2, restSeconds = 1;
constexpr float restingSpeed = 0.01f;
// Invoke takes methods by name, so these must match the names given in Describe.
constexpr std::string_view returning = "MoveToCenter", resting = "stayOnGoalLine";

bool IsGoalLine(const Collider& collider) { return collider.Owner().tag == "Finish"; }

}  // namespace

void StackQObject::Describe(Type<StackQObject>& type) {
    type.Extends<SpriteButton>();
    type.Field("shape", &StackQObject::shape);
    type.Method("MoveToCenter", &StackQObject::MoveToCenter);
    type.Method("stayOnGoalLine", &StackQObject::StayOnGoalLine);
}

std::string StackQObject::AnimParameter() const {
    // The names follow the order of Shape, which is used as the index: Rect is 2 and gives
    // "RectPushed".
    constexpr std::array names{"Circle", "Triangle", "Rect", "Polygon"};
    return std::string(names.at(static_cast<int>(shape))) + "Pushed";
}

void StackQObject::OnEnable() {
    SpriteButton::OnEnable();
    stackQManager = Ancestor<StackQManager>(2);
    stackQManager->AddStackQObjectToList(*this);
}

void StackQObject::SelectObject() {
    // SelectObject runs at each step of a hold, but this block only at the first.
    if (!std::exchange(isDragging, true)) {
        ButtonClickSoundPlayer::GetInstance().Play();
        SpriteButton::OnPress();
        // The grip keeps the shape from jumping to the pointer: one at (1, 1) gripped at (1.5, 1)
        // keeps (0.5, 0), so a pointer at (3, 2) puts it at (2.5, 2).
        grip = PointerInWorld() - Vec2(Owner().Position());
        Owner().SetAsLastSibling();
        Get<Animator>().SetBool(AnimParameter(), true);
        CancelInvoke(returning);
    }
    auto& voice = Get<AudioSource>();
    if (ApplicationController::Language() == NameOf(Language::Korean) && !voice.IsPlaying()) voice.Play();
    // Speed gathered during the hold is cleared at each step, or it would throw the shape on
    // release.
    Halt();
    Owner().SetPosition(PointerInWorld() - grip);
    Owner().localZ = frontDepth;
}

void StackQObject::UnselectObject() {
    isDragging = false;
    SpriteButton::OnRelease();
    Get<AudioSource>().Stop();
    Get<Animator>().SetBool(AnimParameter(), false);
    Owner().localZ = 0;
}

void StackQObject::OnUpdate() {
    if (!stackQManager->IsAllUnselected()) CancelInvoke(resting);
    else if (!stackQManager->bgArea->Contains(Owner().Position())) InvokeOnce(returning, returnSeconds);
}

bool StackQObject::IsLost() const {
    const Vec2 position = Owner().Position();
    return !stackQManager->bgArea->Contains(position) ||
           std::ranges::any_of(stackQManager->Shapes(), [&](const Ref<StackQObject>& other) {
               return other.Get() != this && other->Get<Collider>().Contains(position);
           });
}

void StackQObject::OnCollisionStay(Collider& other) {
    if (!stackQManager->IsAllUnselected() || !other.Find<StackQObject>()) return;
    // Picking a shape up makes it the last sibling, so of two touching shapes the one held more
    // recently goes in front, whichever of them reports the contact.
    const bool isLater = Owner().SiblingIndex() > other.Owner().SiblingIndex();
    Owner().localZ = isLater ? frontDepth : 0;
    other.Owner().localZ = isLater ? 0 : frontDepth;
    // Not just this contact counts, or a harmless neighbour would keep a lost shape from ever coming back.
    if (IsLost()) InvokeOnce(returning, returnSeconds);
    else CancelInvoke(returning);
}

void StackQObject::OnTriggerStay(Collider& other) {
    if (!IsGoalLine(other)) return;
    // The larger component decides: (0.005, -0.008) counts as rest, (0, -0.3) does not.
    const Vec2 speed = glm::abs(Get<RigidBody>().velocity);
    if (isDragging || std::max(speed.x, speed.y) > restingSpeed) CancelInvoke(resting);
    else InvokeOnce(resting, restSeconds);
}

void StackQObject::OnTriggerExit(Collider& other) {
    if (IsGoalLine(other)) CancelInvoke(resting);
}

void StackQObject::InvokeOnce(std::string_view method, float seconds) {
    // Callers repeat this while a condition lasts, so a pending call keeps its first deadline.
    if (!IsInvoking(method)) Invoke(method, seconds);
}

void StackQObject::Halt() {
    auto& body = Get<RigidBody>();
    body.velocity = {};
    body.angularVelocity = 0;
}

void StackQObject::MoveToCenter() {
    Halt();
    Owner().SetPosition(Vec2(stackQManager->bgArea->Owner().Position()));
    Owner().localZ = 0;
}

void StackQObject::StayOnGoalLine() {
    // The step may have stopped taking input during the delay.
    if (!stackQManager->AcceptsInput()) return;
    Get<RigidBody>().isFrozen = true;
    // The shapes of the next step add themselves when enabled, so the old ones are dropped first.
    stackQManager->ResetStackQObjects();
    stackQManager->Solve();
}

void StackQManager::Describe(Type<StackQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("bgArea", &StackQManager::bgArea);
}

void StackQManager::OnPhysicsStep() {
    const PointerState& pointer = Pointer();
    const Vec2 point = PointerInWorld();
    // Leaving the play area drops the shape. Coming back with the pointer still held does not pick
    // it up, since that needs isDown.
    if (!pointer.isHeld || !AcceptsInput() || !bgArea->Contains(point)) return UnSelectAllObjects();
    if (pointer.isDown) {
        UnSelectAllObjects();
        // The goal line and the play area may lie over a shape.
        for (const Collider* hit : CollidersAt(point)) {
            if (!curSelectedStackQObj) curSelectedStackQObj = hit->Find<StackQObject>();
        }
    }
    if (curSelectedStackQObj) curSelectedStackQObj->SelectObject();
}

void StackQManager::UnSelectAllObjects() {
    if (const Ref<StackQObject> held = std::exchange(curSelectedStackQObj, {})) held->UnselectObject();
}

}  // namespace zendalo
