#include "weekend/games/goal_keeper.h"

#include <set>

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Ball = GoalKeeperArteEQBall;
using Keeper = GoalKeeperArteEQObject;

/// A child sees a kick about half a second after it, and drags no faster than this, in units a second.
constexpr int reactionFrames = 30;
constexpr float dragSpeed = 14;

/// What the player reads off the pitch to tell where a ball will cross the front of Arte.
struct Pitch {
    float contactY, left, right;

    explicit Pitch(const GoalKeeperArteEQManager& game) {
        const Ball& ball = *game.ball.at(0);
        const float radius = ball.Get<Collider>().WorldBounds().Size().y / 2;
        contactY = ball.gkArte->Get<Collider>().WorldBounds().max.y + radius;
        left = -1e9f, right = 1e9f;
        for (const Object* object : ball.Owner().Parent()->Children()) {
            if (object->name != "Wall") continue;
            const Rect wall = object->Get<Collider>().WorldBounds();
            if (wall.max.x < 0) left = wall.max.x + radius;
            else right = wall.min.x - radius;
        }
    }

    /// Where the ball will be when it reaches Arte's front, off the side walls.
    float Landing(const Ball& ball) const {
        const Vec2 at = ball.Owner().Position();
        float x = at.x + ball.direction.x * (at.y - contactY) / -ball.direction.y;
        const float span = right - left;
        float folded = std::fmod(x - left, 2 * span);
        if (folded < 0) folded += 2 * span;
        x = left + (folded > span ? 2 * span - folded : folded);
        return x;
    }
    float SecondsLeft(const Ball& ball) const {
        return (ball.Owner().Position().y - contactY) / (ball.speed * -ball.direction.y);
    }
};

bool IsComing(const Ball& ball) { return !ball.isSettled && ball.direction.y < 0 && ball.speed > 0; }

/// Keeps goal through one series, from before its kick-off until its last ball has settled, and lets in the kicks
/// for which `letsIn` holds. Arte is held under the pointer, which waits in the middle between balls.
void KeepSeries(Harness& app, GoalKeeperArteEQManager& game, const std::function<bool(int kick)>& letsIn,
                const Moment& onMoment) {
    const Pitch pitch(game);
    const float middle = (pitch.left + pitch.right) / 2;
    std::map<const Ball*, int> seen;  // Frames since each coming ball was kicked.
    bool isHeld = false;
    app.WaitUntil("the kick-off", [&] { return game.kickOffAnim->IsActive(); }, 60);
    app.Wait(1.2);
    onMoment("start");
    const long limit = std::lround(120 / Harness::frameSeconds);
    for (long frame = 0; game.ballcheckCount < game.ballCount; ++frame) {
        if (frame > limit) throw std::runtime_error("the series does not end");
        const Ball* next = nullptr;
        for (int kick = 0; kick < std::ssize(game.ball); ++kick) {
            const Ball& ball = *game.ball[kick];
            if (!IsComing(ball)) {
                seen.erase(&ball);
                continue;
            }
            if (!seen.contains(&ball) && kick == 2) onMoment("middle");
            if (++seen[&ball] > reactionFrames && (!next || pitch.SecondsLeft(ball) < pitch.SecondsLeft(*next)))
                next = &ball;
        }
        const Vec2 arte = game.ball.at(0)->gkArte->Owner().Position();
        if (!isHeld && !seen.empty()) {
            app.Press(arte);
            isHeld = true;
            continue;
        }
        if (!isHeld) {
            app.Step();
            continue;
        }
        float target = middle;
        if (next) {
            target = pitch.Landing(*next);
            const int kick =
                static_cast<int>(std::ranges::find(game.ball, next, &Ref<Ball>::operator->) - game.ball.begin());
            // Beyond Arte's reach, and that of the ball's slant on its way past Arte to the goal line.
            const float wide = 2.5f + 1.5f * std::abs(next->direction.x);
            if (letsIn(kick)) target += target > middle ? -wide : wide;
        }
        const float step =
            std::clamp(target - arte.x, -dragSpeed * Harness::frameSeconds, dragSpeed * Harness::frameSeconds);
        app.MoveTo({arte.x + step, arte.y}, Harness::frameSeconds);
    }
    if (isHeld) app.Release();
    onMoment("end");
}

void PlayGoalKeeper(Harness& app, GoalKeeperArteEQManager& game, bool errs, const Moment& onMoment) {
    KeepSeries(app, game, [errs](int kick) { return errs && kick < WeekendQHandler::worstPoint; }, onMoment);
}

const GamePlayerOf<GoalKeeperArteEQManager> player(PlayGoalKeeper);

TEST(GoalKeeper, KicksFollowTheLevelAndTheSeries) {
    PlayingGame app("{recipe: goal_keeper}", "A");
    auto& game = app.Round<GoalKeeperArteEQManager>();
    Ball& ball = *game.ball.at(0);
    const struct {
        std::string level;
        int series;
        float speed, pause;
        std::set<float> sideways;
    } table[] = {
        {"A", 0, 4.5f, 3, {0}},
        {"A", 2, 4.5f, 3, {0}},
        {"B", 0, 4.5f, 1.5f, {0}},
        {"B", 1, 3.8f, 3, {-0.5f, 0.5f}},
        {"B", 2, 3.8f, 1.5f, {-0.5f, 0.5f}},
        {"C", 0, 8, 1, {0}},
        {"C", 1, 7.5f, 1, {-0.5f, 0.5f}},
        {"C", 2, 6, 1, {-1, 1}},
        // An unknown level changes nothing: the ball keeps the last kick's direction.
        {"D", 0, 6, 1, {}},
    };
    const auto isOnASpot = [&](const Object& object) {
        return std::ranges::any_of(
            game.ballPos, [&](const Ref<Object>& spot) { return Vec2(spot->Position()) == Vec2(object.Position()); });
    };
    // No frame passes between these kicks, so the pitch is left as it was.
    for (const auto& [level, series, speed, pause, sideways] : table) {
        game.userLevel = level;
        game.stepCount = series;
        std::set<float> seen;
        for (int kick = 0; kick < 40; ++kick) {
            game.BallShot(0);
            seen.insert(ball.direction.x);
            EXPECT_EQ(ball.direction.y, -1);
            EXPECT_TRUE(isOnASpot(ball.Owner()));
        }
        EXPECT_EQ(seen.size(), sideways.empty() ? 1 : sideways.size()) << level << series;
        if (!sideways.empty()) EXPECT_EQ(seen, sideways) << level << series;
        EXPECT_EQ(ball.speed, speed) << level << series;
        EXPECT_EQ(game.ballRegenSpeed, pause) << level << series;
    }
    ball.ResetBall();
}

/// Sends a ball from `at` along `direction`, as a kick would.
void Kick(Ball& ball, Vec2 at, Vec2 direction) {
    ball.Owner().SetPosition(at);
    ball.direction = direction;
    ball.speed = 4.5f;
    ball.isSettled = false;
}

TEST(GoalKeeper, EachKickSettlesOnceInTheOrderOfArrival) {
    PlayingGame app("{recipe: goal_keeper}", "B");
    auto& game = app.Round<GoalKeeperArteEQManager>();
    const Vec2 arte = game.ball.at(0)->gkArte->Owner().Position();
    const Rect reach = game.ball.at(0)->gkArte->Get<Collider>().WorldBounds();
    Ball &late = *game.ball.at(1), &early = *game.ball.at(2), &both = *game.ball.at(3), &aslant = *game.ball.at(4);
    Kick(late, {arte.x + 4, arte.y + 1.5f}, {0, -1});
    Kick(early, {arte.x, reach.max.y + 0.5f}, {0, -1});
    app.Wait(1);
    EXPECT_EQ(game.ballcheckCount, 2);
    EXPECT_EQ(game.incorrectCount, 1);
    const Image &first = game.ballUI.at(0)->Child(0).Get<Image>(), &second = game.ballUI.at(1)->Child(0).Get<Image>();
    EXPECT_EQ(first.sprite, game.oxSprite.at(0));
    EXPECT_EQ(first.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(second.sprite, game.oxSprite.at(1));
    EXPECT_EQ(second.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(Vec2(late.Owner().Position()), Vec2(game.ballPos.at(0)->Position()));
    EXPECT_EQ(late.direction, Vec2());
    EXPECT_GT(early.direction.y, 0);  // Flying back out.

    // A ball that meets Arte and the goal line at once settles only once.
    Kick(both, {arte.x + 0.5f, reach.min.y}, {0, -1});
    app.Wait(0.5);
    EXPECT_EQ(game.ballcheckCount, 3);

    // A ball off the side wall keeps coming down, and a stopped one leaves at the top and waits on the first spot.
    Kick(aslant, {4.8f, 1}, {1, -1});
    app.Wait(0.4);
    EXPECT_EQ(aslant.direction, Vec2(-1, -1));
    app.WaitUntil("the stopped ball has left", [&] { return early.direction == Vec2(); });
    EXPECT_EQ(Vec2(early.Owner().Position()), Vec2(game.ballPos.at(0)->Position()));
    EXPECT_EQ(game.ballcheckCount, 3);
}

TEST(GoalKeeper, ArteFollowsThePointerAlongTheGoalOnly) {
    PlayingGame app("{recipe: goal_keeper}", "A");
    auto& game = app.Round<GoalKeeperArteEQManager>();
    const Object& arte = game.ball.at(0)->gkArte->Owner();
    Animator& looks = *game.ball.at(0)->gkArte->arteAnim;
    app.Press({-8, 3});
    EXPECT_EQ(Vec2(arte.Position()), Vec2(Keeper::leftmost, Keeper::line));
    EXPECT_FALSE(looks.GetBool("Tap"));  // Not at the first press.
    app.MoveTo({8, -1});
    EXPECT_EQ(Vec2(arte.Position()), Vec2(Keeper::rightmost, Keeper::line));
    app.MoveTo({1, 0});
    EXPECT_NEAR(arte.Position().x, 1, 1e-4);
    app.Release();
    app.Press({0, 0});
    EXPECT_TRUE(looks.GetBool("Tap"));
    app.Release();
    EXPECT_FALSE(looks.GetBool("Tap"));
}

TEST(GoalKeeper, EachSeriesIsGradedByItsGoalsAndTheMapShowsTheBest) {
    PlayingGame app("{recipe: goal_keeper}", "C");
    for (const bool errs : {true, false, true}) FinishRound(app, errs);
    FinishGame(app, false);
    EXPECT_EQ(StoredPoints(app), (std::vector{2, 0, 2}));
    EXPECT_EQ(StarsOnMap(), 3);
}

TEST(GoalKeeper, AWholeGameIsGradedByItsGoals) { ExpectGradedByMistakes("{recipe: goal_keeper}", "B"); }

TEST(GoalKeeper, TheLastBallOfASeriesCountsInItsOwnSeries) {
    // In B's last series the pause after a kick is shorter than the ball's way to the goal.
    PlayingGame app("{recipe: goal_keeper}", "B");
    FinishRound(app, false);
    FinishRound(app, false);
    KeepSeries(
        app, app.Round<GoalKeeperArteEQManager>(), [](int kick) { return kick == 4; }, [](const std::string&) {});
    app.WaitUntil("the last series has its point", [] { return WeekendQHandler::Instance->pointList.size() == 3; });
    FinishGame(app, false);
    EXPECT_EQ(StoredPoints(app), (std::vector{0, 0, 1}));
}

TEST(GoalKeeper, UntouchedEveryBallIsAGoalAndTheGameStillEnds) {
    PlayingGame app("{recipe: goal_keeper}", "C");
    app.WaitUntil(
        "the score is shown", [] { return WeekendQHandler::Instance->scoreTitleText->Owner().IsActive(); }, 200);
    WaitForHome(app);
    EXPECT_EQ(StoredPoints(app), (std::vector{2, 2, 2}));
    EXPECT_EQ(StarsOnMap(), 1);
}

}  // namespace
}  // namespace zendalo::testing
