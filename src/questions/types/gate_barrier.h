#pragma once

#include "questions/question_manager.h"
#include "runtime/animator.h"
#include "runtime/input.h"
#include "runtime/physics.h"

namespace zendalo {

enum class GateState { Default, ApproachZone, ObjectStop, Open, Close };

/// A vehicle, tagged "True" if it may pass. Along its road it meets triggers named "ApproachZone", "StopZone" and
/// then "Destination", or "BackWall" when it has turned back.
class GateBarrierQObject final : public Component, public ContactListener {
public:
    static void Describe(Type<GateBarrierQObject>& type);

    float moveSpeed = 0;         ///< In world units a second, along its own x axis.
    float gatePassAddSpeed = 3;  ///< How much faster it leaves the gate than it came.

    bool isElementMove = false;

    /// Starts the wait after which it drives up, if it is its turn.
    void StartDriving();
    void Halt();
    void ReturnToStart();

private:
    Vec3 defaultPosition, defaultScale;
    float defaultSpeed = 0;
    bool isInitialized = false;

    void OnEnable() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& zone) override;
    Routine Drive();
};

/// The button that opens the gate. It is on only while a vehicle comes or waits.
class GateBarrierQSpriteButton final : public Component, public PointerListener {
public:
    static void Describe(Type<GateBarrierQSpriteButton>& type) {
        type.Field("gateBarrierButtonSpirte", &GateBarrierQSpriteButton::gateBarrierButtonSpirte);
    }

    std::vector<Asset<Sprite>> gateBarrierButtonSpirte;  ///< Off, then on.

    void EnableButton() { Switch(true); }
    void DisabledButton() { Switch(false); }

private:
    void OnCreate() override { DisabledButton(); }
    void OnEnable() override;
    void OnPress() override;
    void Switch(bool isOn);
};

/// Open the gate for each vehicle that may pass, and leave it shut for the others.
class GateBarrierQManager final : public QuestionManager {
public:
    static void Describe(Type<GateBarrierQManager>& type);

    static inline Singleton<GateBarrierQManager> Instance;

    Ref<Animator> gateBarrier;  ///< Has the bool "GateOpen".
    float gateAnimTime = 1;
    float cycleTime = 3;    ///< How long a vehicle waits before it drives up.
    float waitingTime = 3;  ///< How long it waits at the gate.

    Ref<GateBarrierQSpriteButton> gateBarrierButton;
    /// The step's vehicles, in the order in which they drive.
    std::vector<Ref<GateBarrierQObject>> gateBarrierQObjects;
    /// How many have reached the stop zone, and so whose turn is next.
    int gateBarrierQObjectsIndices = 0;
    Ref<GateBarrierQObject> waitGateBarrierObject;
    GateState gateState = GateState::Default;

    void GateBarrierOpenButton();
    /// A vehicle has been dealt with: the next one starts, or the step is solved.
    void EndTurn();
    void IncorrectResetElement() { Fail(); }

private:
    void OnCreate() override { Instance = this; }
    void ResetAfterWrongAnswer() override;
    void OnCorrectAnswer();
    Routine OpenAndCloseGate();
};

}  // namespace zendalo
