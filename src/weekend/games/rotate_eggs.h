#pragma once

#include "runtime/physics.h"
#include "runtime/visuals.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class RotateEggsEQObject;

/// Eggs whose shell pieces are turned out of place: the child turns each back upright about its centre, and the egg
/// hatches. A piece let go snaps to the nearest 30 degrees and locks when it rests upright. Each question is timed
/// from the moment the scrambled pieces have come to rest.
///
/// A question's pieces are its children named with "Element", drawn in child order, each with a circle collider.
class RotateEggsEQManager final : public WeekendQManager {
public:
    static void Describe(Type<RotateEggsEQManager>& type);

    /// In groups of four: the whole egg, then its pieces.
    std::vector<Asset<Sprite>> eggs;
    /// An opened egg for each group, in the same order.
    std::vector<Asset<Sprite>> brokenEggs;
    std::vector<Asset<Sprite>> rewards;
    Ref<Image> fixedEgg, brokenEgg, reward;
    /// What the end animation shows, hidden while a question is played.
    Ref<Object> rewardLight, crackMask, lightPanel, stars;
    /// Shown once, on the first question's scrambled rings, before its stopwatch starts; a press ends it.
    Ref<Object> tutorialObject;
    bool isTutorialLoad = false;

    /// The groups still to be used.
    std::vector<std::vector<Asset<Sprite>>> eggLists;
    /// The pieces of the current question, the topmost first.
    std::vector<Ref<RotateEggsEQObject>> eqObjects;
    Ref<AudioSource> correctAudio, eggRotatingAudio, eggDraggingAudio;
    /// The pieces may turn.
    bool isBeginAnimEnd = false;
    /// The scramble has come to rest: the pointer is read and the stopwatch runs.
    bool isQuestionReady = false;
    bool isCorrectAnswer = false;
    /// The scrambled rings wait with the stopwatch for the tutorial to end.
    bool isShowingTutorial = false;

    /// Ends the question once every piece is upright.
    void ConfirmAnswer();

private:
    static constexpr float tutorialSeconds = 7.4f;

    void OnCreate() override;
    void OnUpdate() override;
    void DivideEggImagesToNestedList();
    void ReserQuestionWrapper() { StartRoutine(ResetQuestion(), "ResetQuestion"); }
    Routine ResetQuestion();
    void SetEggImages();
    Routine PlayBeginAnimation();
    void EndTutorial();
    void SelectEgg();
    void UnSelectEggs();
    void ShowTime();
};

/// A shell piece, turned by dragging the pointer around it.
class RotateEggsEQObject final : public Component {
public:
    static void Describe(Type<RotateEggsEQObject>&) {}

    /// Degrees a second at which a piece turns to its target.
    static constexpr float turnSpeed = 300;
    /// The step that a released piece snaps to.
    static constexpr float snapDegrees = 30;

    Ref<RotateEggsEQManager> eqManager;
    /// The angle, in degrees counter-clockwise, that the piece is turning to.
    float targetRotation = 0;
    Ref<CircleCollider> col;
    bool isRotationSet = false, isSelected = false, isAnswered = false;
    /// Screen pixels, from the bottom left.
    Vec3 lastMousePos, mouseOffset;
    /// Degrees of the current drag step, about z.
    Vec3 rotation;
    float directionX = 1, directionY = 1;
    /// The pointer from the piece, in world units.
    Vec3 coordinates;
    /// Degrees per pixel of pointer movement.
    float sensitivity = 0;

    /// The multiple of 30 degrees that a piece at that angle (0 to 360) snaps to; 360 is upright.
    static float SnapAngle(float degrees);
    /// Whether a piece at rest at that angle is upright.
    static bool IsUpright(float degrees);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Turn();
    void Drag();
    void Rest();
    void Snap();
};

/// On the end state of the question animator: leaving it stops the animator, which tells the next question that the
/// egg has been put away.
class EQRotateEggsEndAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override { animator.SetEnabled(false); }
};

}  // namespace zendalo
