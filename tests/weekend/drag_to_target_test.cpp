/*
 * Plays two rounds-only recipes and a shuffled third on level B, once without mistakes and once
 * with a mistake in each round. The stored points must then match round by round, and the map must
 * show three stars or one.
 */
#include "weekend/drag_to_target.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

TEST(DragToTarget, AFaultlessAndAPoorPlayStoreTheirPointsAndTheMapShowsTheBest) {
    struct Case {
        std::string game;
        // One flag per round, so its length sets how many rounds are played and must equal that of
        // points.
        std::vector<bool> errs;
        std::vector<int> points;
        int stars;
    };
    for (const Case& play : {
             Case{"{recipe: bone_museum}", {false, false, false}, {0, 0, 0}, 3},
             Case{"{recipe: bone_museum}", {true, true, true}, {2, 2, 2}, 1},
             Case{"{recipe: feed_the_dishes}", {false, false, false}, {0, 0, 0}, 3},
             Case{"{recipe: feed_the_dishes}", {true, true, true}, {2, 2, 2}, 1},
             Case{"{recipe: tangram_figures, shuffled: true}", {false, false, false}, {0, 0, 0}, 3},
             Case{"{recipe: tangram_figures, shuffled: true}", {true, true, true}, {2, 2, 2}, 1},
         }) {
        SCOPED_TRACE(play.game);
        PlayingGame app(play.game, "B");
        for (const bool errs : play.errs) FinishRound(app, errs);
        FinishGame(app, false);
        EXPECT_EQ(StoredPoints(app), play.points);
        EXPECT_EQ(StarsOnMap(), play.stars);
    }
}

}  // namespace
}  // namespace zendalo::testing
