#pragma once

#include "questions/question_manager.h"
#include "runtime/animator.h"
#include "runtime/input.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"

namespace zendalo {

class ReactionQSubManager;

/// Travels along the sub-manager's waypoints. It is a target itself, or a carrier whose children are targets.
class ReactionQMovingObject final : public Component {
public:
    bool isMove = false;

    /// Jumps back to the start, and queues for another launch.
    void MovingObjectMoveInOrderReset();

private:
    float moveSpeed = 0;
    std::size_t currentLocation = 0;
    bool isPackage = false;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void GoToStart();
};

/// A thing to tap if it is tagged "True", and to leave alone if "False".
class ReactionQObject final : public Component, public PointerListener {
public:
    static void Describe(Type<ReactionQObject>& type);

    float periodDuration = 1;  ///< How long the drift keeps one goal.
    float moveSpeed = 1000;    ///< In local units a second.
    bool isRandomAnimatorSpeed = false;
    float minAnimatorSpeed = 0.8f, maxAnimatorSpeed = 1.2f;

    bool isCorrectClicked = false;

    /// Takes a new place, and a new goal for the drift.
    void UpdateObjectPosition();
    /// Starts the animation again, from a new place.
    void MovingModeAnimatorRebind();
    void DisableWhackAMoleQObject() { Owner().SetActive(false); }

private:
    Rect moveBounds;
    Vec3 newPosition{0};
    float periodChangeTime = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnPress() override;
    Routine ReactionQObjectClickedCoroutine();
    void AreaSetting();
    Vec3 GetNewPosition() const;
    float Depth() const;
    void Tint(Color color);
};

/// A trigger that a "True" target must not reach.
class ReactionQHitObject final : public Component, public ContactListener {
    void OnTriggerEnter(Collider& other) override;
};

class ReactionQObjectAnimationStateMechine final : public StateBehaviour {
    void OnStateExit(Animator& animator) override { animator.Get<ReactionQObject>().MovingModeAnimatorRebind(); }
};

/// Tap the right targets while they stand, jump, drift, come and go, or pass by.
class ReactionQManager final : public QuestionManager {
public:
    enum class ReactionCorrectCountMode { DefaultCount, Stack };
    enum class ReactionQObjectResetPositionMode { SelectObjectResetPosition, AllResetPosition };
    enum class ReactionQObjectIncorrectMode { Default, Sound };
    enum class ReactionQObjectMovingMode { DefaultFixed, RandomFixed, RandomMoving, Animating, MoveInOrder };

    static void Describe(Type<ReactionQManager>& type);

    static inline Singleton<ReactionQManager> Instance;

    /// A caught target stays away, and every "True" one must be caught.
    bool isElementDisable = false;
    ReactionCorrectCountMode CorrectCountMode{};
    ReactionQObjectResetPositionMode ResetObjectPositionMode{};
    ReactionQObjectIncorrectMode IncorrectMode{};
    ReactionQObjectMovingMode MovingMode{};

    /// One for all steps, or one for each.
    std::vector<Ref<Object>> reactionQObjectMoveArea;
    // Those of the running step.
    std::vector<Ref<ReactionQObject>> reactionQObjects;
    std::vector<Ref<ReactionQMovingObject>> reactionQMovingObjects;
    Ref<ReactionQSubManager> reactionQSubManager;

    bool ResetsAll() const { return ResetObjectPositionMode == ReactionQObjectResetPositionMode::AllResetPosition; }
    /// What the moving mode does with a target that has been judged.
    void MoveAfterAnswer(ReactionQObject& target, bool isRight);
    void ReactionQManagerIncorrectAnswer();
    void ReactionQObjectsAllOnEnable();

private:
    void OnCreate() override;
    void ResetAfterWrongAnswer() override;
};

/// Counts a step's catches, and starts its travellers or animations in turn. Its first child holds the waypoints and
/// its last child the markers, in the modes that have them.
class ReactionQSubManager final : public Component {
public:
    static void Describe(Type<ReactionQSubManager>& type);

    int answerCount = 3;  ///< The catches still needed, unless markers count them.
    bool isListRandom = false;
    float reactionQMovingObjectMoveInOrderMoveSpeed = 3;  ///< In world units a second.
    float reactionQMovingObjectMoveInOrderStartDelay = 1, reactionQMovingObjectMoveInOrderDelay = 2;
    bool isAllStart = false;
    float reactionQMovingObjectAnimatingStartDelay = 0.1f, reactionQMovingObjectAnimatingDelay = 0.3f;

    int currentAnswerCount = 0;  ///< The markers that show.
    std::vector<Ref<Object>> reactionQMovingObjectMovePosition;

    void ConfirmAnswer(ReactionQObject& target);
    void InCorrectConfirmAnswer(ReactionQObject& target);
    void QueueForRelaunch(ReactionQMovingObject& traveller);
    /// Calls every traveller back, and launches them afresh.
    void RestartTravellers();
    /// The travellers that came back, in the order in which they leave again.
    const std::vector<Ref<ReactionQMovingObject>>& RelaunchQueue() const { return reactionQMovingObjectSet; }

private:
    std::vector<Ref<Object>> presets;
    std::vector<Ref<ReactionQMovingObject>> reactionQMovingObjectSet;
    bool isAllMove = false;
    float readyTime = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void StartLaunchPass();
    Routine WaitForStart(float secondsWithoutTimer);
    Routine ReactionQMovingObjectCoroutine();
    Routine ReactionQObjectAnimatingCoroutine();
};

}  // namespace zendalo
