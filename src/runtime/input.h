#pragma once

#include <deque>

#include "runtime/component.h"

namespace zendalo {

class Collider;
class Control;

/// The one pointer, touch or mouse. Constant through a frame; within a physics step, each press and release is
/// seen by exactly one step.
struct PointerState {
    Vec2 position;  ///< Screen pixels from the bottom left.
    Vec2 movement;  ///< Pixels since the last frame (or step); 0 at rest and on the frame of a press.
    bool isDown = false, isHeld = false, isUp = false;
    float pressure = -1;  ///< -1 when the device reports none.
};

const PointerState& Pointer();
/// Where the main camera sees the pointer.
Vec2 PointerInWorld();
bool IsBackKeyDown();

/// Implemented by a component that answers the pointer on its object's collider.
class PointerListener {
public:
    /// The object's collider was the nearest one under a press.
    virtual void OnPress() {}
    /// Every later frame of that press, moving or not, wherever the pointer is. Hiding the object ends the press.
    virtual void OnDrag() {}
    virtual void OnRelease() {}
    /// The pointer is no longer over the collider.
    virtual void OnPointerExit() {}

protected:
    ~PointerListener() = default;
};

/// A keyboard's or an input method's message to the text field in focus.
struct TextInput {
    enum class Kind { Insert, Compose, Erase, Finish };
    Kind kind;
    std::string text;
};

/// Takes raw events at any time and hands them out frame by frame on three channels that do not swallow one
/// another: polled state, collider callbacks and UI controls.
class Input {
public:
    void Press(Vec2 position, float pressure = -1);
    void Move(Vec2 position, float pressure = -1);
    /// Also for a cancelled touch.
    void Release();
    void PressBackKey() { isBackKeyQueued = true; }
    void Type(TextInput message) { typed.push_back(std::move(message)); }

    /// While this object is active, only the controls below it get any input at all.
    Ref<Object> modal;
    /// Raised in place of the back key while a modal object is active.
    Event<> OnModalBack;
    /// The control that gets typed text.
    Ref<Control> focus;

    /// The topmost control at a screen point, or null.
    Control* ControlAt(Vec2 screenPoint) const;

private:
    friend class World;
    friend const PointerState& Pointer();
    friend bool IsBackKeyDown();

    struct Sample {
        Vec2 position;
        float pressure = -1;
        bool isHeld = false;
    };

    /// Plays samples back with at most one edge at a time, so that a quick tap loses neither of its edges.
    struct Playback {
        std::deque<Sample> queue;
        PointerState state;
        int ticksHeld = 0;

        void Advance(int shortestPress);
    };

    Sample latest;
    Playback raw, physics;
    PointerState polled;
    bool isInPhysicsStep = false;
    bool isPressSwallowed = false;
    bool isBackKeyQueued = false, isBackKeyDown = false;
    std::vector<TextInput> typed;

    Ref<Object> pressedObject, hoveredObject;
    int pressedHideCount = 0;
    Ref<Control> pressedControl, draggedControl;
    Vec2 pressPosition;

    bool IsModal() const { return modal && modal->IsActive(); }
    void BeginFrame();
    void BeginPhysicsStep();
    void EndPhysicsStep() { isInPhysicsStep = false; }
    void Dispatch();
    void DispatchToColliders();
    void DispatchToControls();
    void BeginControlDrag();
};

}  // namespace zendalo
