/*
 * Checks balloons that fall, land away from their own characters, and are then dragged to them.
 * The tests record columns and landing places first, then act and compare, since a refused or
 * wrong drag must not carry a balloon off. WaitForLanding comes before any drag that is meant to
 * work.
 */
#include "weekend/games/drag_balloon.h"

#include <set>

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragBalloonEQManager> player(PlayLanded<DragBalloonEQManager>);

TEST(DragBalloon, EachColumnGetsOneBalloonNotOverItsFriendAndNoneCanBeTakenInTheAir) {
    PlayingGame app("{recipe: lost_balloons}", "C");
    auto& game = app.Round<DragBalloonEQManager>();
    const DragBalloonEQObject& first = *game.eqObjects.at(0);
    std::set<long> columns;
    std::vector<long> own;
    for (const Ref<DragBalloonEQObject>& balloon : game.eqObjects) {
        columns.insert(ColumnOf(balloon->Owner()));
        own.push_back(ColumnOf(balloon->Owner()));
    }

    app.WaitUntil("a balloon comes into sight", [&] { return first.isFlying && first.Owner().Position().y < 4.6f; });
    EXPECT_FALSE(game.isReady);
    const Vec2 falling = app.CentreOf(first.Owner());
    app.Drag(falling, falling + Vec2(1.5f, -3));

    WaitForLanding(app, game.eqObjects);
    // Only x is compared, since the balloon goes on falling; the drag pulled 1.5 to the side, so
    // an unchanged x shows that it was not taken.
    EXPECT_NEAR(first.Owner().Position().x, falling.x, 0.001);
    std::set<long> landed;
    for (std::size_t i = 0; const Ref<DragBalloonEQObject>& balloon : game.eqObjects) {
        const Vec3 at = balloon->Owner().Position();
        landed.insert(ColumnOf(balloon->Owner()));
        EXPECT_NE(ColumnOf(balloon->Owner()), own.at(i++)) << "a balloon came down over its own friend";
        EXPECT_GE(at.y, balloon->defaultPosY);
        EXPECT_LE(at.y, balloon->defaultPosY + balloon->cushionVal);
    }
    // Equal sets show that no column was missed: friends in 0, 1 and 2 with landings in 1, 2 and 1
    // pass the check for each balloon, yet give only 1 and 2 here.
    EXPECT_EQ(landed, columns);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

TEST(DragBalloon, ABalloonBelongsToItsOwnCharacterAndTheLastOneSolves) {
    PlayingGame app("{recipe: lost_balloons}", "B");
    auto& game = app.Round<DragBalloonEQManager>();
    const std::vector<DraggableObject*> balloons = WaitForLanding(app, game.eqObjects);
    const DraggableObject& first = *balloons.at(0);
    const Vec2 landing = app.CentreOf(first.Owner());

    app.Drag(landing, app.CentreOf(*balloons.at(1)->answerAreas.at(0)));
    EXPECT_EQ(app.CentreOf(first.Owner()), landing);
    app.Drag(landing, landing + Vec2(0.3f, 0));  // Back onto its own landing spot.
    EXPECT_EQ(app.CentreOf(first.Owner()), landing);
    // The drop on another balloon's character is the one mistake; the short drag back onto its own
    // spot adds none.
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);

    for (const DraggableObject* balloon : balloons) {
        // The last balloon is held back to show that no point comes before it.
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
