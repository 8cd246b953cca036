#pragma once

#include "runtime/camera.h"
#include "runtime/physics.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class GoalKeeperArteEQBall;
class GoalKeeperArteEQObject;

/// Arte keeps goal. Three series of five balls are kicked at the goal, faster and more aslant with the level and
/// the series, and the child drags Arte sideways to stop them. A row of five markers shows each ball that was
/// stopped or let in, and each series is graded by the goals let in.
///
/// The whole game is one routine, started when the manager is enabled; the base never sets up a question. Its
/// pieces are the five balls and the goalkeeper, whose collider's object is named "Arte". The field is enclosed
/// by triggers named "GoalWall" (the goal line), "Wall" (the sides) and "ResetWall (1)" (where a ball that was
/// stopped leaves).
class GoalKeeperArteEQManager final : public WeekendQManager {
public:
    static constexpr float openingSeconds = 3.8f, tutorialSeconds = 6.2f, tutorialVoiceSeconds = 2.5f,
                           beforeFirstSeries = 3;
    static constexpr float kickOffSoundSeconds = 0.8f, kickOffSeconds = 1.8f, afterKickOff = 1;
    static constexpr float afterLastBall = 1, afterPoint = 4, beforeScore = 0.5f, afterScore = 1.5f;

    static void Describe(Type<GoalKeeperArteEQManager>& type);

    /// By kick number.
    std::vector<Ref<GoalKeeperArteEQBall>> ball;
    /// Where balls are kicked from; a ball that is done waits on the first.
    std::vector<Ref<Object>> ballPos;
    /// The marks of a stopped ball and of a goal.
    std::vector<Asset<Sprite>> oxSprite;
    /// Its animator has the bool "Start".
    Ref<Object> openingAnim, tutorialAnim, kickOffAnim;
    /// The spectators, who cheer at the trigger "Goal" when a ball is stopped.
    std::vector<Ref<Animator>> cactusAnim;
    /// The markers of a series: shown by kick number, marked in the order in which the balls settle. Each has an
    /// image, and an image on its first child for the mark.
    std::vector<Ref<Object>> ballUI;

    Ref<AudioSource> kickOffSound, tutorial, PunchingSound, uiOnSound;
    std::string userLevel;
    int stepCount = 0;
    int ballCount = 5;
    /// The balls of the series that have been stopped or let in.
    int ballcheckCount = 0;
    float ballSpeed = 0;       ///< Units a second.
    float ballRegenSpeed = 0;  ///< Seconds after each kick.
    /// Goals let in during the current series.
    int incorrectCount = 0;
    std::array<float, 2> angleInt{}, hardAngleInt{};
    int angleNum = 0, angleRan = 0;

    /// Makes ball `ballNum` ready for its kick, on one of the kick positions.
    void BallShot(int ballNum);
    void ResetBallUI();
    void CactusAnim();
    void IncorrectGoal();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    Routine FirstStartCoroutine();
    Routine PlayBeginAnimation();
};

/// A ball, a trigger that moves along its direction. It settles once a kick, at the first of the goalkeeper or the
/// goal line that it meets.
class GoalKeeperArteEQBall final : public Component, public ContactListener {
public:
    static void Describe(Type<GoalKeeperArteEQBall>& type);

    Ref<GoalKeeperArteEQManager> gkManager;
    Ref<GoalKeeperArteEQObject> gkArte;
    float speed = 0;
    /// Not normalised: an aslant ball travels faster than its speed.
    Vec2 direction;
    /// To be parked at the next frame.
    bool resetBall = false;
    /// Stopped or let in since its last kick.
    bool isSettled = false;

    /// Parks the ball on the first kick position until its next kick.
    void ResetBall();

private:
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void Settle(bool isStopped);
};

/// Arte in the goal, who follows the pointer sideways while it is held.
class GoalKeeperArteEQObject final : public Component {
public:
    static constexpr float leftmost = -5, rightmost = 4.8f, line = -4;

    static void Describe(Type<GoalKeeperArteEQObject>& type);

    Ref<GoalKeeperArteEQManager> gkManager;
    /// With the bool "Tap" and the trigger "Hit".
    Ref<Animator> arteAnim;
    Ref<Camera> qCamera;
    /// "Tap" is raised at the next press.
    bool oneCall = false;
    float mouseXPOS = 0;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void DefenceAnim() { arteAnim->SetTrigger("Hit"); }
};

}  // namespace zendalo
