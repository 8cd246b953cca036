/*
 * Plays steps in which taps change or remove pieces, and checks that overshooting a tile is no
 * mistake and that a removal outlasts one. Play branches on the manager's mode: in Destroy it taps
 * the strays away, in the other modes it taps tiles until LooksRight holds. A tile is judged by
 * its look alone, so Play can resume from whatever state the tiles are in.
 */
#include "questions/types/diverse_click.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

// Covers both kinds of tile: a turned one fails on its angle, one with another picture on its
// sprite.
bool LooksRight(const Object& tile) {
    return tile.LocalAngle() == 0 && tile.Get<Image>().sprite == tile.Get<DiverseClickQObject>().sprites.at(0);
}

void Play(Harness& app, DiverseClickQManager& manager, bool errs) {
    if (manager.diverseClickMode == DiverseClickMode::Destroy) {
        if (errs) return app.Tap(*Pieces(manager, "False").at(0));
        for (const Object* stray : Pieces(manager, "True")) {
            // A stray removed in an earlier try is still listed but inactive, so it is skipped.
            if (stray->IsActive()) app.Tap(*stray);
        }
        return;
    }
    // Tapping a tile too far is not judged wrong, so failing here means letting the time run out.
    if (errs) return app.WaitUntil("time is up", [] { return !OpenQuestion(); }, 100);
    constexpr int mostTaps = 8;
    for (const Object* tile : Pieces(manager, "False")) {
        // The limit ends the loop for a tile that never comes right.
        for (int taps = 0; taps < mostTaps && !LooksRight(*tile); ++taps) app.Tap(*tile);
    }
}

const PlayerOf<DiverseClickQManager> player(Play);

TEST(DiverseClick, ATileThatIsTappedPastItsRightStateIsWrongAgain) {
    for (const char* question : {"{recipe: turn_the_tiles, theme: toys}", "{recipe: make_the_picture, theme: toys}"}) {
        SCOPED_TRACE(question);
        Playing app(question, "B");
        const std::vector<Object*> tiles = Pieces(*OpenQuestion(), "False");
        const std::size_t steps = DiverseClickQManager::Instance->bStep.size();
        ASSERT_GE(steps, 2u);
        for (const Object* tile : tiles) {
            ASSERT_FALSE(LooksRight(*tile));
            // Three taps are enough for a tile with four quarter turns, whichever wrong one it
            // starts from.
            for (int taps = 0; taps < 3 && !LooksRight(*tile); ++taps) app.Tap(*tile);
            ASSERT_TRUE(LooksRight(*tile));
            if (tile == tiles[0]) app.Tap(*tile);
        }
        ASSERT_TRUE(OpenQuestion());
        // One tap past 0 is a quarter turn, read as 270; in the other mode the picture changes and
        // the angle stays 0.
        EXPECT_EQ(tiles[0]->LocalAngle(),
                  DiverseClickQManager::Instance->diverseClickMode == DiverseClickMode::Square ? 270 : 0);
        FinishQuestion(app, false);
        ASSERT_EQ(app.StoredSteps().size(), steps);
        EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 0);
    }
}

TEST(DiverseClick, ARemovedPieceStaysRemovedAfterAWrongAnswer) {
    Playing app("{recipe: clear_the_strays}", "B");
    const std::vector<Object*> strays = Pieces(*OpenQuestion(), "True");
    app.Tap(*strays.at(0));
    app.Tap(app.Piece("False"));
    app.Tap(*strays.at(1));  // Just after the wrong one.
    WaitForQuestion(app);

    EXPECT_FALSE(strays[0]->IsActive());
    // The tap that followed the wrong one was not heard, so this stray is still there.
    EXPECT_TRUE(strays[1]->IsActive());
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

}  // namespace
}  // namespace zendalo::testing
