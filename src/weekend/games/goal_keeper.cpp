/*
 * Plays a goalkeeping game as one long routine, while the balls and the goalkeeper move by
 * themselves in their own updates. The routine looks up the speed and slant of a kick by level and
 * series, sends the balls off and waits for them to report back. A ball reports by settling, which
 * marks the next marker and raises the shared ballcheckCount. That count lets a series end, so a
 * kicked ball has to settle exactly once. Goals are tallied apart and handed to the handler when
 * the series is over.
 */
#include "weekend/games/goal_keeper.h"

#include <fmt/core.h>

#include "data/contents_data_manager.h"
#include "runtime/input.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr Color blue{0, 0, 1, 1}, red{1, 0, 0, 1}, clear{0, 0, 0, 0};

/// How fast the balls of a series fly, how long the game waits after each kick, and which sideways parts their
/// directions may take.
struct Kicks {
    float speed, pauseSeconds;
    enum Angle { Straight, Slight, Steep } angle;
    /// The slanted picks of the middle series of C are kept apart from those of the others.
    bool keepsPickInAngleNum = false;
};

// The key is the level followed by the series counted from 0, as BallShot builds it: level "B" in
// its second series finds "B1".
const std::map<std::string, Kicks, std::less<>> kickTable{
    {"A0", {4.5f, 3, Kicks::Straight}},    {"A1", {4.5f, 3, Kicks::Straight}},     {"A2", {4.5f, 3, Kicks::Straight}},
    {"B0", {4.5f, 1.5f, Kicks::Straight}}, {"B1", {3.8f, 3, Kicks::Slight}},       {"B2", {3.8f, 1.5f, Kicks::Slight}},
    {"C0", {8, 1, Kicks::Straight}},       {"C1", {7.5f, 1, Kicks::Slight, true}}, {"C2", {6, 1, Kicks::Steep}},
};

}  // namespace

void GoalKeeperArteEQManager::Describe(Type<GoalKeeperArteEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("ball", &GoalKeeperArteEQManager::ball);
    type.Field("ballPos", &GoalKeeperArteEQManager::ballPos);
    type.Field("oxSprite", &GoalKeeperArteEQManager::oxSprite);
    type.Field("openingAnim", &GoalKeeperArteEQManager::openingAnim);
    type.Field("tutorialAnim", &GoalKeeperArteEQManager::tutorialAnim);
    type.Field("kickOffAnim", &GoalKeeperArteEQManager::kickOffAnim);
    type.Field("cactusAnim", &GoalKeeperArteEQManager::cactusAnim);
    type.Field("ballUI", &GoalKeeperArteEQManager::ballUI);
}

void GoalKeeperArteEQManager::OnCreate() {
    userLevel = ContentsDataManager::Record().level;
    // Sideways parts to go with a downward part of 1, one to either side: 0.5 leans about 27
    // degrees off the vertical, and 1 in the steep pair leans 45.
    angleInt = {0.5f, -0.5f};
    hardAngleInt = {1, -1};
    WeekendQManager::OnCreate();
    incorrectAudio = AudioAt(0);
    kickOffSound = AudioAt(1);
    tutorial = AudioAt(2);
    PunchingSound = AudioAt(3);
    uiOnSound = AudioAt(4);
}

void GoalKeeperArteEQManager::OnEnable() { StartRoutine(FirstStartCoroutine(), "FirstStartCoroutine"); }

// The game runs its own sequence, so the base question step is left out.
void GoalKeeperArteEQManager::OnUpdate() {
    if (isAnimEnd) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
}

// Does no more than lower the flag that OnUpdate looks at; the opening is played by
// FirstStartCoroutine.
Routine GoalKeeperArteEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    co_await NextFrame();
}

Routine GoalKeeperArteEQManager::FirstStartCoroutine() {
    co_await Seconds(openingSeconds);
    openingAnim->Get<Animator>().SetBool("Start", true);
    co_await Seconds(tutorialSeconds);
    tutorialAnim->SetActive(true);
    co_await Seconds(tutorialVoiceSeconds);
    tutorial->Play();
    co_await Seconds(beforeFirstSeries);
    constexpr int seriesCount = 3;
    // stepCount is also part of the key into kickTable, so it may rise only when the series is
    // over.
    while (stepCount < seriesCount) {
        kickOffAnim->SetActive(true);
        co_await Seconds(kickOffSoundSeconds);
        kickOffSound->Play();
        co_await Seconds(kickOffSeconds);
        kickOffAnim->SetActive(false);
        co_await Seconds(afterKickOff);
        for (int kick = 0; kick < ballCount; ++kick) {
            BallShot(kick);
            ballUI.at(kick)->SetActive(true);
            // Read after BallShot, which has just set it from the table, so the pause already fits
            // the current series.
            co_await Seconds(ballRegenSpeed);
        }
        // A short pause can end before the last ball has arrived, so the series is totalled once all have settled.
        co_await Until([this] { return ballcheckCount >= ballCount; });
        // Assigned, not added, so a series is graded by its own goals. The tally can be cleared at
        // once because the balls have settled and no further goal can come in.
        eqHandler->incorrectAnswerCount = std::min(incorrectCount, WeekendQHandler::worstPoint);
        incorrectCount = 0;
        co_await Seconds(afterLastBall);
        // Also the index of the next marker to be marked, so the next series begins again at
        // marker 0.
        ballcheckCount = 0;
        eqHandler->PlayPointAnim();
        co_await Seconds(afterPoint);
        // Tested before the increment: stepCount is 2 in the last of three series.
        if (stepCount == seriesCount - 1) {
            openingAndExitGO->SetActive(true);
            openingAndExitAnimator->SetBool("isEnd", true);
            co_await Seconds(beforeScore);
            eqHandler->SetScore();
            co_await Seconds(afterScore);
            co_await NextFrame();
        }
        ++stepCount;
        ResetBallUI();
    }
}

void GoalKeeperArteEQManager::BallShot(int ballNum) {
    GoalKeeperArteEQBall& kicked = *ball.at(ballNum);
    const auto found = kickTable.find(fmt::format("{}{}", userLevel, stepCount));
    // A key outside the table leaves the ball's flight and the pause as they were; the ball is
    // then merely placed.
    if (found != kickTable.end()) {
        const Kicks& kicks = found->second;
        ballSpeed = kicks.speed;
        ballRegenSpeed = kicks.pauseSeconds;
        float sideways = 0;
        if (kicks.angle != Kicks::Straight) {
            int& pick = kicks.keepsPickInAngleNum ? angleNum : angleRan;
            // The pick is an index into the pair of slants, so it has to stay 0 or 1.
            pick = Dice().Int(0, 1);
            sideways = (kicks.angle == Kicks::Slight ? angleInt : hardAngleInt).at(pick);
        }
        // The downward part is the same for every slant. In "C1" a pick of 0 gives {0.5, -1},
        // which at speed 7.5 is 7.5 units a second down and 3.75 sideways.
        kicked.direction = {sideways, -1};
        kicked.speed = ballSpeed;
        // The flag is still set from the ball's last kick. Left so, this kick would not be counted
        // and the series would go on waiting.
        kicked.isSettled = false;
    }
    const Object& from = *Dice().Pick(ballPos);
    // Only x and y come from the kick position; the ball keeps its own depth.
    kicked.Owner().SetPosition(Vec3(Vec2(from.Position()), kicked.Owner().Position().z));
}

// Blanks the row for the next series. The mark is made transparent rather than switched off,
// because Settle brings it back by giving it a colour.
void GoalKeeperArteEQManager::ResetBallUI() {
    for (const Ref<Object>& marker : ballUI) {
        marker->Get<Image>().color = white;
        marker->Child(0).Get<Image>().color = clear;
        marker->SetActive(false);
    }
}

void GoalKeeperArteEQManager::CactusAnim() {
    for (const Ref<Animator>& spectator : cactusAnim) spectator->SetTrigger("Goal");
}

void GoalKeeperArteEQManager::IncorrectGoal() {
    incorrectAudio->Play();
    ++incorrectCount;
}

void GoalKeeperArteEQBall::Describe(Type<GoalKeeperArteEQBall>& type) {
    type.Field("gkManager", &GoalKeeperArteEQBall::gkManager);
    type.Field("gkArte", &GoalKeeperArteEQBall::gkArte);
}

void GoalKeeperArteEQBall::OnUpdate() {
    Object& owner = Owner();
    owner.SetPosition(owner.Position() + Vec3(direction * speed * DeltaTime(), 0));
    // A parking asked for during a contact is carried out here, after the move. Taking and
    // clearing the flag in one step parks the ball once for each request.
    if (std::exchange(resetBall, false)) ResetBall();
}

void GoalKeeperArteEQBall::ResetBall() {
    Object& owner = Owner();
    owner.SetPosition(Vec3(Vec2(gkManager->ballPos.at(0)->Position()), owner.Position().z));
    // Without a direction the ball stays where it is parked, whatever its speed, until BallShot
    // gives it a new one.
    direction = {};
    speed = gkManager->ballSpeed;
}

void GoalKeeperArteEQBall::OnTriggerEnter(Collider& other) {
    const std::string& name = other.Owner().name;
    if (name == "Wall") {
        // Mirrors the sideways part alone, so {0.5, -1} goes on as {-0.5, -1}.
        direction.x = -direction.x;
    } else if (name == "ResetWall (1)") {
        resetBall = true;
    } else if (!isSettled && (name == "Arte" || name == "GoalWall")) {
        // Only the first of the two counts: a ball that was stopped may brush Arte again on its way out.
        Settle(name == "Arte");
    }
}

void GoalKeeperArteEQBall::Settle(bool isStopped) {
    isSettled = true;
    GoalKeeperArteEQManager& manager = *gkManager;
    // The count before it is raised picks the marker: the second ball to settle marks marker 1,
    // even if it was kicked third.
    Image& mark = manager.ballUI.at(manager.ballcheckCount)->Child(0).Get<Image>();
    mark.sprite = manager.oxSprite.at(isStopped ? 0 : 1);
    mark.color = isStopped ? blue : red;
    if (isStopped) {
        gkArte->arteAnim->SetTrigger("Hit");
        manager.CactusAnim();
        // Sends the ball back up the field, {0.5, -1} becoming {0.5, 1}. It is not parked here,
        // unlike a goal, but when it meets "ResetWall (1)".
        direction.y = -direction.y;
        manager.PunchingSound->Play();
        manager.uiOnSound->Play();
    } else {
        manager.IncorrectGoal();
        resetBall = true;
    }
    // Raised last, since the marker above is chosen by the old value. The fifth settled ball
    // brings it to ballCount and releases the waiting routine.
    ++manager.ballcheckCount;
}

void GoalKeeperArteEQObject::Describe(Type<GoalKeeperArteEQObject>& type) {
    type.Field("gkManager", &GoalKeeperArteEQObject::gkManager);
    type.Field("arteAnim", &GoalKeeperArteEQObject::arteAnim);
    type.Method("DefenceAnim", &GoalKeeperArteEQObject::DefenceAnim);
}

// Looks for the camera that turns the pointer's place into the field's. Without a tagged object
// qCamera stays empty and OnUpdate falls back on the main camera.
void GoalKeeperArteEQObject::OnCreate() {
    if (Object* tagged = FindObjectTagged("QuestionCamera")) qCamera = tagged->Find<Camera>();
}

void GoalKeeperArteEQObject::OnUpdate() {
    const PointerState& pointer = Pointer();
    if (pointer.isHeld) {
        // oneCall is spent in the frame that raises "Tap", so a long hold raises it once; the
        // release below arms it again.
        if (std::exchange(oneCall, false)) arteAnim->SetBool("Tap", true);
        const Camera& camera = qCamera ? *qCamera : Camera::Main();
        // Only x follows the pointer, within the goal: a pointer at x 7 puts Arte at 4.8, and one
        // at -9 puts him at -5.
        mouseXPOS = std::clamp(camera.ScreenToWorld(pointer.position).x, leftmost, rightmost);
        Owner().SetPosition({mouseXPOS, line, Owner().Position().z});
    }
    if (pointer.isUp && !oneCall) {
        arteAnim->SetBool("Tap", false);
        oneCall = true;
    }
}

}  // namespace zendalo
