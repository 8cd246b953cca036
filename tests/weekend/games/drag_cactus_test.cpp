/*
 * Plays cactus_dive, where the cacti move before they can be dragged, so the tests read positions
 * both before and after WaitForLanding. They check where the cacti come up, which releases count
 * as answers and how mistakes become points. The order of steps matters: a press made before the
 * landing must stay held until after it.
 */
#include "weekend/games/drag_cactus.h"

#include <set>

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragCactusEQManager> player(PlayLanded<DragCactusEQManager>);

TEST(DragCactus, TheRobotSendsEveryCactusIntoAColumnOfItsOwnAwayFromItsShadow) {
    PlayingGame app("{recipe: cactus_dive}", "C");
    auto& game = app.Round<DragCactusEQManager>();
    std::set<long> spots;
    for (const Ref<DragCactusEQObject>& cactus : game.eqObjects) spots.insert(ColumnOf(cactus->Owner()));

    WaitForLanding(app, game.eqObjects);
    std::set<long> columns;
    for (const Ref<DragCactusEQObject>& cactus : game.eqObjects) {
        const Vec3 at = cactus->Owner().Position();
        columns.insert(ColumnOf(cactus->Owner()));
        EXPECT_GE(at.y, cactus->defaultPosY);
        EXPECT_EQ(Vec2(cactus->answerAreas.at(0)->Position()), Vec2(cactus->firstPos));
        EXPECT_NE(ColumnOf(cactus->Owner()), ColumnOf(*cactus->answerAreas.at(0)))
            << "a cactus came up over its own shadow";
    }
    // The cacti share out the columns they started in: from columns 1, 2, 3, landing in 2, 3, 1
    // passes, while 2, 2, 1 fails because column 3 is left empty.
    EXPECT_EQ(columns, spots);
    EXPECT_TRUE(game.isHelpAudioPlayed);  // The instruction, said once they are up.
    EXPECT_TRUE(game.helpAudio->clip);
}

TEST(DragCactus, OnlyAReleaseAfterAnAcceptedPressCounts) {
    PlayingGame app("{recipe: cactus_dive}", "B");
    auto& game = app.Round<DragCactusEQManager>();
    const DragCactusEQObject& early = *game.eqObjects.at(0);
    app.Press(app.CentreOf(early.Owner()));  // Before the robot has come: the press is not taken.
    const std::vector<DraggableObject*> cacti = WaitForLanding(app, game.eqObjects);
    const Vec2 landing = app.CentreOf(early.Owner());
    // This ends the press that was not taken, so the cactus must stay at its landing place.
    app.Release();
    EXPECT_EQ(app.CentreOf(early.Owner()), landing);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);

    app.Drag(landing, landing + Vec2(0.2f, 0.1f));  // Back where it came up.
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
    // A drop over another cactus's shadow does count, unlike the short move above, and the cactus
    // goes back to where it landed.
    app.Drag(landing, app.CentreOf(*cacti.at(1)->answerAreas.at(0)));
    EXPECT_EQ(app.CentreOf(early.Owner()), landing);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);

    for (const DraggableObject* cactus : cacti) Place(app, *cactus);
    app.WaitUntil("the question has its point", [&] { return !StoredPoints(app).empty(); });
    EXPECT_EQ(StoredPoints(app), std::vector{1});
    // Once placed, the cactus stands over its own shadow, which the first test shows to lie at
    // firstPos.
    EXPECT_EQ(Vec2(early.Owner().Position()), Vec2(early.firstPos));
}

TEST(DragCactus, AWholeGameIsGradedByItsMistakes) { ExpectGradedByMistakes("{recipe: cactus_dive}", "A"); }

}  // namespace
}  // namespace zendalo::testing
