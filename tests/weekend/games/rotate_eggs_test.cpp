#include "weekend/games/rotate_eggs.h"

#include <fmt/core.h>

#include "runtime/world.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Ring = RotateEggsEQObject;

/// A child takes this long to see what to do next.
constexpr double reaction = 0.5;

/// How far the ring is from upright, in (-180, 180].
float Tilt(const Ring& ring) {
    const float angle = ring.Owner().LocalAngle();
    return angle > 180 ? angle - 360 : angle;
}

double RadiusOf(const Ring& ring) { return ring.col->radius / Canvas::unitsPerWorldUnit; }

/// Where a press lands on the ring and on none of the smaller rings above it.
double GripRadius(const RotateEggsEQManager& game, const Ring& ring) {
    double inner = 0;
    for (const Ref<Ring>& other : game.eqObjects) {
        if (RadiusOf(*other) < RadiusOf(ring)) inner = std::max(inner, RadiusOf(*other));
    }
    return (RadiusOf(ring) + inner) / 2;
}

Vec2 OnCircle(const Ring& ring, double radius, float degrees) {
    return Vec2(ring.Owner().Position()) + Direction(degrees) * static_cast<float>(radius);
}

/// Holds the ring at its grip and circles the pointer around its centre, by small moves, until `isFar` says to stop
/// or the pointer has gone round once. `onHalf` is told once, halfway. Then lets go.
void Circle(
    Harness& app, const RotateEggsEQManager& game, const Ring& ring, bool isCounterClockwise,
    const std::function<bool()>& isFar, const std::function<void()>& onHalf = [] {}) {
    const double grip = GripRadius(game, ring);
    float at = 60;
    app.Press(OnCircle(ring, grip, at));
    app.Step();
    for (int move = 0; move < 90 && !isFar(); ++move) {
        at += isCounterClockwise ? 4.f : -4.f;
        app.MoveTo(OnCircle(ring, grip, at), 0.05);
        if (move == 6) onHalf();
    }
    app.Release();
    app.Step();
}

/// Turns the ring to within a few degrees of upright and lets it snap and lock. `onMoment` is told of the
/// "middle" while the first ring is held halfway.
void TurnUpright(Harness& app, const RotateEggsEQManager& game, const Ring& ring, const Moment& onMoment) {
    bool isToldHalf = &ring != &*game.eqObjects.front();
    for (int attempt = 0; !ring.isAnswered && attempt < 3; ++attempt) {
        app.Wait(reaction);
        Circle(
            app, game, ring, Tilt(ring) < 0, [&] { return std::abs(Tilt(ring)) < 8; },
            [&] {
                if (!std::exchange(isToldHalf, true)) onMoment("middle");
            });
        app.WaitUntil("the ring comes to rest", [&] { return ring.isRotationSet || ring.isAnswered; });
        app.Step();
    }
    if (!ring.isAnswered) throw std::runtime_error("a ring would not lock upright");
}

/// Until the scrambled rings rest and the stopwatch has started.
void WaitUntilReady(Harness& app, const RotateEggsEQManager& game) {
    app.WaitUntil("the scrambled rings rest", [&] { return game.isQuestionReady; });
    app.Step();
}

void PlayEggs(Harness& app, RotateEggsEQManager& game, bool errs, const Moment& onMoment) {
    WaitUntilReady(app, game);
    onMoment("start");
    // Poorly: turns the rings further away until a star is lost, then mends them.
    while (errs && game.duration <= game.timeLimitForPoint.at(1) + 1) {
        app.Wait(reaction);
        const Ring& ring = *game.eqObjects.at(0);
        const float from = Tilt(ring);
        Circle(app, game, ring, from > 0, [&] { return std::abs(Tilt(ring) - from) > 50; });
        app.WaitUntil("the ring comes to rest", [&] { return ring.isRotationSet || ring.isAnswered; });
    }
    std::vector<Ring*> rings;
    for (const Ref<Ring>& ring : game.eqObjects) rings.push_back(&*ring);
    for (Ring* ring : rings) TurnUpright(app, game, *ring, onMoment);
    app.Wait(1);
    onMoment("end");
}

const GamePlayerOf<RotateEggsEQManager> player(PlayEggs);

TEST(RotateEggs, ARingLetGoSnapsToTheNearestThirtyDegreesAndIsUprightOnlyAtNothing) {
    const struct {
        float released, snapped;
    } cases[] = {{14, 0}, {16, 30}, {15, 30}, {350, 360}, {44.9f, 30}, {45, 60}, {345, 360}, {60, 60}};
    for (const auto& [released, snapped] : cases) EXPECT_EQ(Ring::SnapAngle(released), snapped) << released;
    EXPECT_TRUE(Ring::IsUpright(NormalizeDegrees(360)));
    EXPECT_TRUE(Ring::IsUpright(0.6f));
    EXPECT_TRUE(Ring::IsUpright(359.9999f));
    EXPECT_FALSE(Ring::IsUpright(359.5f));
    EXPECT_FALSE(Ring::IsUpright(30));
}

TEST(RotateEggs, TheRingsAreScrambledAwayFromUprightAndTheStopwatchWaitsForThemToRest) {
    PlayingGame app("{recipe: hatch_the_eggs}", "C");
    auto& game = app.Round<RotateEggsEQManager>();
    app.WaitUntil("the scramble", [&] { return game.isBeginAnimEnd; });
    EXPECT_EQ(game.eqObjects.size(), 3);
    for (const Ref<Ring>& ring : game.eqObjects) {
        const float target = ring->targetRotation;
        EXPECT_TRUE(target >= 30 && target <= 330 && std::fmod(target, 30.f) == 0) << target;
    }
    EXPECT_EQ(game.stopWatchText->text, "0.0");
    WaitUntilReady(app, game);
    const double ready = Now();
    app.Wait(2);
    EXPECT_NEAR(game.duration, Now() - ready, 0.05);
    EXPECT_EQ(game.stopWatchText->text, fmt::format("{:.1f}", game.duration));

    // Letting go anywhere sets every ring turning to the step it is on, so none moves.
    std::vector<float> angles;
    for (const Ref<Ring>& ring : game.eqObjects) angles.push_back(ring->Owner().LocalAngle());
    app.Tap(Harness::CentreOf(game.fixedEgg->Owner()));
    app.Wait(0.2);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        EXPECT_TRUE(game.eqObjects[i]->isRotationSet);
        EXPECT_NEAR(game.eqObjects[i]->Owner().LocalAngle(), angles[i], 0.01);
    }

    // The stopwatch stops when the last ring locks, and the egg hatches.
    for (const Ref<Ring>& ring : game.eqObjects) TurnUpright(app, game, *ring, [](const std::string&) {});
    const float final = game.duration;
    EXPECT_TRUE(game.isCorrectAnswer);
    app.Wait(1);
    EXPECT_EQ(game.duration, final);
    EXPECT_TRUE(game.brokenEgg->Owner().IsActive());
    EXPECT_TRUE(game.reward->Owner().IsActive());
    EXPECT_FALSE(game.eqObjects[0]->Owner().IsActive());
}

TEST(RotateEggs, ATurnedRingIsHeldUntilLetGoAndLocksOnlyAtRestUpright) {
    PlayingGame app("{recipe: hatch_the_eggs}", "B");
    auto& game = app.Round<RotateEggsEQManager>();
    WaitUntilReady(app, game);
    // The outer ring, under the middle one, which is pressed first where both are.
    Ring& outer = *game.eqObjects.at(1);
    Ring& middle = *game.eqObjects.at(0);
    app.Press(Vec2(middle.Owner().Position()));
    app.Step();
    EXPECT_TRUE(middle.isSelected);
    EXPECT_FALSE(outer.isSelected);
    app.Release();
    app.Wait(0.5);

    const float from = Tilt(outer);
    bool passedUpright = false;
    Circle(app, game, outer, from < 0, [&] {
        passedUpright = passedUpright || std::abs(Tilt(outer)) < 5;
        return std::abs(Tilt(outer)) < 5;
    });
    EXPECT_TRUE(passedUpright);
    app.WaitUntil("the ring locks", [&] { return outer.isAnswered; });
    EXPECT_EQ(Tilt(outer), 0);
    EXPECT_FALSE(game.isCorrectAnswer);

    // A locked ring is not taken up again.
    const double grip = GripRadius(game, outer);
    app.Press(OnCircle(outer, grip, 10));
    app.Step();
    EXPECT_FALSE(outer.isSelected);
    app.Release();
}

TEST(RotateEggs, OneRingShowsTheMiddleOfItsEggAndNoEggOrHatchlingComesTwice) {
    PlayingGame app("{recipe: hatch_the_eggs}", "A");
    const std::vector<Asset<Sprite>> eggs = app.Round<RotateEggsEQManager>().eggs;
    std::set<const Sprite*> seenEggs, seenRewards;
    for (int question = 0; question < 3; ++question) {
        auto& game = app.Round<RotateEggsEQManager>();
        WaitUntilReady(app, game);
        const auto whole = std::ranges::find(eggs, game.fixedEgg->sprite);
        ASSERT_NE(whole, eggs.end());
        EXPECT_EQ(game.eqObjects.at(0)->Get<Image>().sprite, *(whole + 2));
        seenEggs.insert(game.fixedEgg->sprite.get());
        seenRewards.insert(game.reward->sprite.get());
        FinishRound(app, false);
    }
    EXPECT_EQ(seenEggs.size(), 3);
    EXPECT_EQ(seenRewards.size(), 3);
}

TEST(RotateEggs, TheTimeOfEachEggGivesItsPoint) { ExpectGradedByMistakes("{recipe: hatch_the_eggs}", "C"); }

TEST(RotateEggs, AnEggThatNobodyTouchesWaitsWithItsStopwatchRunning) {
    ExpectTheTimeRunsOnUntouched<RotateEggsEQManager>(
        "{recipe: hatch_the_eggs}", "A", WaitUntilReady,
        [](const auto& game) { return game.eqObjects.at(0)->isAnswered; });
}

}  // namespace
}  // namespace zendalo::testing
