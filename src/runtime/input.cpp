/*
 * Queues pointer samples as they arrive and plays them back into a steady state in BeginFrame. The
 * raw state drives the controls; the polled state, which a modal object can blank, drives
 * colliders and Pointer(), and its changes feed a second playback for physics steps. Dispatch
 * reads what BeginFrame left, so BeginFrame must come first. A step must be closed with
 * EndPhysicsStep, or Pointer() keeps answering with the step's state.
 */
#include "runtime/input.h"

#include "runtime/camera.h"
#include "runtime/controls.h"
#include "runtime/guard.h"
#include "runtime/physics.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

/// Components note a press one frame after it, so the release must not come before that has happened.
constexpr int shortestPressFrames = 2;
/// How far a finger must move before it scrolls, as a share of the screen's height. Small fingers wobble.
constexpr float dragThreshold = 0.025f;

// Looks the component up by index each round, because a callback may add components and move the
// vector's storage. Each listener has its own Guard, so one that throws does not keep the others
// from being told.
void Notify(Object* object, void (PointerListener::*callback)()) {
    for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
        Component& component = *object->Components()[i];
        auto* listener = dynamic_cast<PointerListener*>(&component);
        if (listener && component.IsRunning()) Guard(&component, [&] { (listener->*callback)(); });
    }
}

void Notify(const Ref<Control>& control, auto&& call) {
    if (control && control->IsRunning()) Guard(control.Get(), [&] { call(*control); });
}

// Starts at the object itself, so its own mask counts too. One mask on the way up that misses the
// point is enough.
bool IsMaskedOut(const Object* object, Vec2 worldPoint) {
    for (; object; object = object->Parent()) {
        if (object->Find<Mask>() && !object->WorldRect().Contains(worldPoint)) return true;
    }
    return false;
}

}  // namespace

const PointerState& Pointer() {
    const Input& input = World::Current().Inputs();
    return input.isInPhysicsStep ? input.physics.state : input.polled;
}

Vec2 PointerInWorld() { return Camera::Main().ScreenToWorld(Pointer().position); }
bool IsBackKeyDown() { return World::Current().Inputs().isBackKeyDown; }

void Input::Press(Vec2 position, float pressure) { raw.queue.push_back(latest = {position, pressure, true}); }
void Input::Move(Vec2 position, float pressure) { raw.queue.push_back(latest = {position, pressure, latest.isHeld}); }
// A release carries no position of its own, so it repeats the last one and causes no movement.
void Input::Release() { raw.queue.push_back(latest = {latest.position, -1, false}); }

// Folds queued moves into one tick but stops after an edge. For a quick tap with shortestPress 2,
// the first tick shows isDown, the second holds the release back because ticksHeld is 1, and the
// third shows isUp.
void Input::Playback::Advance(int shortestPress) {
    const Vec2 before = state.position;
    state.isDown = state.isUp = false;
    ++ticksHeld;
    while (!queue.empty() && !state.isDown && !state.isUp) {
        const Sample next = queue.front();
        // A release waits until the last movement has been seen with the pointer still held.
        if (state.isHeld && !next.isHeld && (ticksHeld < shortestPress || state.position != before)) break;
        queue.pop_front();
        state = {next.position, {}, next.isHeld && !state.isHeld, next.isHeld, !next.isHeld && state.isHeld,
                 next.pressure};
    }
    if (state.isDown) ticksHeld = 0;
    // A new touch may land far from the last one; that jump is not movement.
    state.movement = state.isDown ? Vec2(0) : state.position - before;
}

void Input::BeginFrame() {
    raw.Advance(shortestPressFrames);
    // A press that began under a dialog stays swallowed to its end. One that was under way when the dialog came
    // still gets its release, or a piece would be left hanging.
    if (raw.state.isDown) isPressSwallowed = IsModal();
    const PointerState before = polled;
    // While swallowed, the pointer looks released and stays at its last polled position, so
    // nothing below is queued for physics either.
    polled = isPressSwallowed ? PointerState{before.position} : raw.state;
    if (polled.isHeld != before.isHeld || polled.position != before.position) {
        physics.queue.push_back({polled.position, polled.pressure, polled.isHeld});
    }
    // Clears the queued flag, so one key press is seen for one frame.
    isBackKeyDown = std::exchange(isBackKeyQueued, false);
    if (isBackKeyDown && IsModal()) {
        isBackKeyDown = false;
        Guard(nullptr, [&] { OnModalBack.Raise(); });
    }
}

void Input::BeginPhysicsStep() {
    physics.Advance(1);
    isInPhysicsStep = true;
}

void Input::Dispatch() {
    DispatchToColliders();
    DispatchToControls();
    // Takes the whole list first, so a message typed by a callback waits for the next dispatch
    // instead of changing the list being walked.
    for (const TextInput& message : std::exchange(typed, {})) {
        if (!IsModal()) Notify(focus, [&](Control& control) { control.OnTextInput(message); });
    }
}

void Input::DispatchToColliders() {
    // Without a press there is no hover: the frame after a release finds null here, and the last
    // hovered object gets its OnPointerExit.
    const Collider* under = polled.isHeld || polled.isUp ? ColliderAt(PointerInWorld()) : nullptr;
    const Ref<Object> hovered = under ? &under->Owner() : nullptr;

    // Comparing counts also catches an object that was hidden and shown again between two
    // dispatches, which a look at its present state would miss.
    if (pressedObject && pressedObject->HideCount() != pressedHideCount) pressedObject = nullptr;
    if (polled.isDown) {
        // A Blocker on top keeps the press from the collider beneath it; other controls let it
        // through.
        pressedObject = dynamic_cast<Blocker*>(ControlAt(polled.position)) ? nullptr : hovered;
        pressedHideCount = hovered ? hovered->HideCount() : 0;
        Notify(pressedObject.Get(), &PointerListener::OnPress);
    } else if (polled.isHeld) {
        Notify(pressedObject.Get(), &PointerListener::OnDrag);
    } else if (polled.isUp) {
        Notify(std::exchange(pressedObject, nullptr).Get(), &PointerListener::OnRelease);
    }
    if (hoveredObject != hovered) Notify(std::exchange(hoveredObject, hovered).Get(), &PointerListener::OnPointerExit);
}

// A control is skipped only for a lower sortingOrder, so among equals the later one in tree order
// wins, and a child beats its parent. Testing the point in the object's own frame keeps rotated
// controls exact; a collapsed one has no usable inverse and is left out.
Control* Input::ControlAt(Vec2 screenPoint) const {
    const Vec2 point = Camera::Main().ScreenToWorld(screenPoint);
    Control* top = nullptr;
    int topOrder = 0;
    for (Control* control : (IsModal() ? *modal : World::Current().Root()).FindAllBelow<Control>()) {
        const Object& object = control->Owner();
        const Canvas* canvas = Canvas::Of(&object);
        if (!control->IsRunning() || !canvas || !canvas->IsShowing() || (top && canvas->sortingOrder < topOrder))
            continue;
        if (object.ToWorld().IsCollapsed() || !object.LocalRect().Contains(object.ToLocal(point)) ||
            IsMaskedOut(&object, point))
            continue;
        top = control;
        topOrder = canvas->sortingOrder;
    }
    return top;
}

void Input::DispatchToControls() {
    // Uses the raw state because a press swallowed for the game must still reach the dialog's own
    // controls. ControlAt does the narrowing to the modal object.
    const PointerState& pointer = raw.state;
    const Vec2 point = Camera::Main().ScreenToWorld(pointer.position);
    if (pointer.isDown) {
        pressPosition = pointer.position;
        pressedControl = ControlAt(pointer.position);
        if (focus != pressedControl)
            Notify(focus, [](Control& control) { control.OnTextInput({TextInput::Kind::Finish}); });
        Notify(pressedControl, [&](Control& control) { control.OnPress(point); });
    } else if (pointer.isHeld) {
        // On a screen 2000 pixels high the pointer must move more than 50 pixels from where it was
        // pressed.
        if (!draggedControl && glm::distance(pointer.position, pressPosition) > dragThreshold * ScreenSize().y)
            BeginControlDrag();
        Notify(draggedControl, [&](Control& control) { control.OnDrag(point); });
    } else if (pointer.isUp) {
        // Once a drag has begun pressedControl is null, so a drag never ends as a click.
        const bool isClick = pressedControl && ControlAt(pointer.position) == pressedControl.Get();
        Notify(std::exchange(pressedControl, nullptr), [&](Control& control) { control.OnRelease(isClick); });
        Notify(std::exchange(draggedControl, nullptr), [](Control& control) { control.OnDragEnd(); });
    }
}

// Offers the drag to the pressed control and then to its ancestors, so a list can scroll from a
// press on a button inside it. If none takes it, the press stays alive and the offer is repeated
// on later held frames.
void Input::BeginControlDrag() {
    for (Object* object = pressedControl ? &pressedControl->Owner() : nullptr; object; object = object->Parent()) {
        auto* control = object->Find<Control>();
        if (!control || !control->IsRunning() || !control->TakesDrag(raw.state.position - pressPosition)) continue;
        draggedControl = control;
        // The pressed control is let go without a click before the drag starts, even when it is
        // the one that takes the drag.
        Notify(std::exchange(pressedControl, nullptr), [](Control& pressed) { pressed.OnRelease(false); });
        // The drag begins at the press position, so the distance spent on the threshold is not
        // lost.
        const Vec2 start = Camera::Main().ScreenToWorld(pressPosition);
        Notify(draggedControl, [&](Control& dragged) { dragged.OnDragBegin(start); });
        return;
    }
}

}  // namespace zendalo
