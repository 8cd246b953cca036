#pragma once

#include "frame/draggable_object.h"
#include "weekend/scatter.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class DragCactusEQObject;

/// A robot runs through a row of cacti; each that it touches dives, and comes up again in a shuffled column. The
/// child puts every cactus back on the spot where it stood.
///
/// A question's children named "Element" are groups whose child 0 is a cactus. The question animator's "begin"
/// sends the robot, an object named "Dinong Robot" with a collider, through the row.
class DragCactusEQManager final : public WeekendQManager {
public:
    static constexpr float readySeconds = 1.5f, runSeconds = 4, celebrationSeconds = 0.6f;

    Ref<AudioSource> drobotAppearAudio, splashSound, answerSound, helpAudio;
    std::vector<Ref<DragCactusEQObject>> eqObjects;
    /// Below the stage, one for each cactus.
    ColumnMap divedPos;
    bool isHelpAudioPlayed = false;

    Routine OnCorrectAnswer(float correctAnimSeconds) override;
    /// Plays the help once a question, when it is not playing already.
    void PlayHelpAudio();

private:
    static constexpr float columnHeight = -10;

    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion();
    Routine PlayBeginAnimation();
};

/// A cactus, five levels below its manager. It is its own answer spot's owner: where it stood at first.
class DragCactusEQObject final : public DraggableObject, public ContactListener {
public:
    static void Describe(Type<DragCactusEQObject>& type);

    Ref<DragCactusEQManager> eqManager;
    /// The sway that it gets when it has come up.
    Asset<AnimatorController> rockingAnimatorCont;
    /// Rising towards the landing line.
    bool isDived = false;
    /// Landed: it may be picked up.
    bool isReady = false;
    /// Picked up while ready; only such a press may end in a drop.
    bool isClicked = false;
    float defaultPosY = -3.5f;
    Vec3 firstPos;
    float defaultPosZ = 0;
    /// Optional: shown when the cactus is back on its spot.
    Ref<Object> placedEffect;

    /// Where it comes up towards its landing line from.
    void StartRising(Vec2 column);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPress() override;
    void OnDrag() override;
    void OnRelease() override;
    void OnTriggerEnter(Collider& other) override;
    void Land();
    void CorrectAnswer();
    void IncorrectAnswer() { eqManager->OnIncorrectAnswer(); }
};

/// On the diving state of a cactus's animator: when the cactus has gone under, it goes to a free column.
class EQDragCactusObjectDivingAnimDetector final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
