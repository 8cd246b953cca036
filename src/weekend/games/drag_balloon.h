#pragma once

#include "frame/draggable_object.h"
#include "weekend/scatter.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class DragBalloonEQObject;

/// Characters hold balloons; a robot comes by, the balloons fly away and come down in shuffled columns, and the
/// child gives each balloon back to its own character.
///
/// A question's children named "Element" are groups: child 0 is a character, whose last child is the drop target
/// of its balloon, and child 1 is the balloon.
class DragBalloonEQManager final : public WeekendQManager {
public:
    static constexpr float awakeSeconds = 2.5f, robotSeconds = 2.5f, sadSeconds = 3.5f, solvedSeconds = 2;

    /// The cues of the begin sequence. Each balloon reacts once to each.
    Event<> OnBeginAwake, OnBeginStart, OnBeginEnd, OnReady;

    Ref<AudioSource> drobotAppearAudio, answerSound, jollySound, astonishmentSound, flySound, helpSound;
    std::vector<Ref<Animator>> charAnimators;
    std::vector<Ref<DragBalloonEQObject>> eqObjects;
    /// Above the stage, one for each balloon.
    ColumnMap flyingPos;
    /// Some balloon has landed, so balloons may be picked up.
    bool isReady = false;
    /// The question is solved: every balloon floats back over its character.
    bool isAnswer = false;

    Routine OnCorrectAnswer(float correctAnimSeconds) override;

private:
    static constexpr float columnHeight = 9;

    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion();
    Routine PlayBeginAnimation();
};

/// A balloon, five levels below its manager. It can be picked up once it has landed.
class DragBalloonEQObject final : public DraggableObject {
public:
    static void Describe(Type<DragBalloonEQObject>& type);

    Ref<DragBalloonEQManager> eqManager;
    /// The sway that it gets when it has landed.
    Asset<AnimatorController> rockingAnimatorCont;
    /// Falling towards the landing line.
    bool isFlying = false;
    float defaultPosY = 3;
    float cushionVal = 0.1f;
    Ref<Animator> charAnimator;
    Vec3 firstPos;

    /// Where it comes down to its landing line from.
    void StartFalling(Vec2 column);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPress() override;
    void Land();
    void CorrectAnswer();
    void IncorrectAnswer() { eqManager->OnIncorrectAnswer(); }
    void PlayJollyAnim();
    void PlaySurprisedAnim();
    void PlayDisappointedAnim();
    void PlayFlyAnim();
};

/// On the flying state of a balloon's own animator: when the balloon has flown off, it goes to a free column.
class EQDragBalloonObjectFlyingAnimDetection final : public StateBehaviour {
public:
    Ref<DragBalloonEQObject> eqObject;

    void OnStateEnter(Animator& animator) override;
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
