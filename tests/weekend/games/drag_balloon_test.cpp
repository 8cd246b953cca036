#include "weekend/games/drag_balloon.h"

#include <set>

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

/// An object's x, in thousandths of a unit.
long Column(const Object& object) { return std::lround(object.Position().x * 1000); }

std::vector<DraggableObject*> Balloons(const DragBalloonEQManager& game) {
    std::vector<DraggableObject*> balloons;
    for (const Ref<DragBalloonEQObject>& balloon : game.eqObjects) balloons.push_back(&*balloon);
    return balloons;
}

/// Waits until every balloon has come down and has a target.
std::vector<DraggableObject*> WaitForLanding(Harness& app, const DragBalloonEQManager& game) {
    std::vector<DraggableObject*> balloons = Balloons(game);
    app.WaitUntil("the balloons have landed", [&] {
        return std::ranges::all_of(balloons, [](const DraggableObject* balloon) {
            return !balloon->answerAreas.empty() && balloon->Get<Collider>().IsRunning();
        });
    });
    return balloons;
}

void PlayBalloons(Harness& app, DragBalloonEQManager& game, bool errs, const Moment& onMoment) {
    const std::vector<DraggableObject*> balloons = WaitForLanding(app, game);
    app.Wait(0.5);
    PlayPieces(app, balloons, errs, onMoment);
}

const GamePlayerOf<DragBalloonEQManager> player(PlayBalloons);

TEST(DragBalloon, EachColumnGetsOneBalloonAndNoneCanBeTakenInTheAir) {
    PlayingGame app("{recipe: lost_balloons}", "C");
    auto& game = app.Round<DragBalloonEQManager>();
    const DragBalloonEQObject& first = *game.eqObjects.at(0);
    std::set<long> columns;
    for (const Ref<DragBalloonEQObject>& balloon : game.eqObjects) columns.insert(Column(balloon->Owner()));

    app.WaitUntil("a balloon comes into sight", [&] { return first.isFlying && first.Owner().Position().y < 4.6f; });
    EXPECT_FALSE(game.isReady);
    const Vec2 falling = app.CentreOf(first.Owner());
    app.Drag(falling, falling + Vec2(1.5f, -3));

    WaitForLanding(app, game);
    EXPECT_NEAR(first.Owner().Position().x, falling.x, 0.001);
    std::set<long> landed;
    for (const Ref<DragBalloonEQObject>& balloon : game.eqObjects) {
        const Vec3 at = balloon->Owner().Position();
        landed.insert(Column(balloon->Owner()));
        EXPECT_GE(at.y, balloon->defaultPosY);
        EXPECT_LE(at.y, balloon->defaultPosY + balloon->cushionVal);
    }
    EXPECT_EQ(landed, columns);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

TEST(DragBalloon, ABalloonBelongsToItsOwnCharacterAndTheLastOneSolves) {
    PlayingGame app("{recipe: lost_balloons}", "B");
    auto& game = app.Round<DragBalloonEQManager>();
    const std::vector<DraggableObject*> balloons = WaitForLanding(app, game);
    const DraggableObject& first = *balloons.at(0);
    const Vec2 landing = app.CentreOf(first.Owner());

    app.Drag(landing, app.CentreOf(*balloons.at(1)->answerAreas.at(0)));
    EXPECT_EQ(app.CentreOf(first.Owner()), landing);
    app.Drag(landing, landing + Vec2(0.3f, 0));  // Back onto its own landing spot.
    EXPECT_EQ(app.CentreOf(first.Owner()), landing);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);

    for (const DraggableObject* balloon : balloons) {
        if (balloon != balloons.back()) Place(app, *balloon);
    }
    app.Wait(3);
    EXPECT_TRUE(StoredPoints(app).empty());
    EXPECT_TRUE(game.charAnimators.at(0)->IsIn("Happy"));
    Place(app, *balloons.back());
    app.WaitUntil("the question has its point", [&] { return !StoredPoints(app).empty(); });
    EXPECT_EQ(StoredPoints(app), std::vector{1});
    for (const Ref<Animator>& character : game.charAnimators) EXPECT_TRUE(character->IsIn("Rope"));
}

TEST(DragBalloon, AWholeGameIsGradedByItsMistakes) { ExpectGradedByMistakes("{recipe: lost_balloons}", "A"); }

}  // namespace
}  // namespace zendalo::testing
