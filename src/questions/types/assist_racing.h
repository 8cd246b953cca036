#pragma once

#include "frame/draggable_object.h"
#include "questions/question_manager.h"

namespace zendalo {

class AssistRacingQManager;

/// Which side a racer starts from: a `Left` one runs towards +x.
enum class OjbectDirection { Left, Right };

/// A racer that runs on its own after its start delay, along its own axis. The first to reach the object named
/// "Finish" decides the step: right when it is tagged "True". It carries a trigger collider, which is also where
/// boosters are dropped.
class AssistRacingQExampleObject final : public Component, public ContactListener {
public:
    static void Describe(Type<AssistRacingQExampleObject>& type);

    OjbectDirection directionState = OjbectDirection::Left;
    int startTime = 0;  ///< Seconds from its showing to its start.
    int moveSpeed = 0;  ///< Units of its parent a second; boosters raise it.
    /// Optional: shown while it runs faster than its own speed.
    Ref<Object> boostedMark;

    bool isExampleMove = false;
    Ref<Collider> thisCollider;
    Vec2 thisStartPosition;  ///< In its parent.
    Ref<AssistRacingQManager> assistRacingQManager;
    Vec2 movePosition;
    int defaultMoveSpeed = 0;
    bool isInitialized = false;

    void Init();
    /// Stops it at its start, at its own speed.
    void ResetExampleObject();

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    Routine WaitForStart();
};

/// A booster that the child drags onto a racer to make it faster. Dropped anywhere but on a racer or at home, it is
/// a wrong answer.
class AssistRacingQObject final : public DraggableObject {
public:
    static void Describe(Type<AssistRacingQObject>& type);

    int addSpeed = 0;

    Ref<AssistRacingQManager> assistRacingQManager;
    bool isInitialized = false;

    void Initialized();
    /// Puts it back at home, as it was before it was taken.
    void ResetPosition() override;

private:
    Vec3 defaultLocalPosition;
    bool isHeld = false;

    void OnEnable() override;
    void OnPress() override;
    void OnDrag() override;
    void OnRelease() override;
};

/// Help the racer tagged "True" to win the race.
class AssistRacingQManager final : public QuestionManager {
public:
    static void Describe(Type<AssistRacingQManager>& type);

    static inline Singleton<AssistRacingQManager> Instance;

    /// The racers and boosters of the step being played, in the order in which they were first shown.
    std::vector<Ref<AssistRacingQExampleObject>> assistRacingQExampleObjects;
    std::vector<Ref<AssistRacingQObject>> assistRacingQObjects;

    void ConfirmExampleElement(AssistRacingQExampleObject& racer);
    void OnIncorrectDrop();

private:
    static constexpr float outcomeDelay = 0.5f;

    void OnCreate() override { Instance = this; }
    /// The racers go back to their starts, and a booster in the hand goes home.
    void ResetAfterWrongAnswer() override;
    void StopRacers();
};

}  // namespace zendalo
