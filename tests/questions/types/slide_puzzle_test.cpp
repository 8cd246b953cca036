/*
 * Plays and checks a puzzle whose pieces slide from tile to tile. Read turns the grid on screen
 * into a SlideBoard, whose Route works out the moves that Play then swipes. Places are listed in
 * the order of slidePuzzleQObjects, so the piece number in a move is an index into that list.
 */
#include "questions/types/slide_puzzle.h"

#include "kit/slide_board.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

using content::SlideBoard;

SlideBoard Read(const SlidePuzzleQExampleGrid& grid) {
    SlideBoard board{grid.column};
    for (const std::string& row : grid.stateIndicesString) board.digits += row;
    for (const auto& piece : grid.slidePuzzleQObjects) board.places.push_back(piece->currentTileIndex);
    return board;
}

void Swipe(Harness& app, const SlidePuzzleQObject& piece, Vec2 to) {
    app.Drag(app.CentreOf(piece.Owner()), to, 0.2);
    app.Wait(0.3);
}

void Play(Harness& app, SlidePuzzleQManager& manager, bool errs) {
    const SlidePuzzleQExampleGrid& grid = *manager.slidePuzzleQExampleGrid;
    // Without a route value() throws, so an unsolvable board ends the play here instead of swiping
    // at nothing.
    const auto route = Read(grid).Route(!errs).value();
    for (const auto& [piece, to] : route)
        Swipe(app, *grid.slidePuzzleQObjects.at(piece), app.CentreOf(*grid.tileList.at(to).tileTransform));
}

const PlayerOf<SlidePuzzleQManager> player(Play);

TEST(SlidePuzzle, TheProofRefusesWallsPassingAndWrapping) {
    EXPECT_EQ((SlideBoard{3, "001", {0}}).Route(true).value().size(), 2);
    EXPECT_FALSE((SlideBoard{3, "091", {0}}).Route(true));
    EXPECT_FALSE((SlideBoard{4, "0021", {0, 1}}).Route(true));
    // Index 2 ends the first row of three and index 3 begins the second: neighbours in the string,
    // but not on the board.
    EXPECT_FALSE((SlideBoard{3, "090199", {2}}).Route(true));
}

TEST(SlidePuzzle, AWrongHomeCountsOnceAndSendsEveryPieceBack) {
    Playing app("{recipe: slide_home, theme: farm}", "C");
    auto& manager = dynamic_cast<SlidePuzzleQManager&>(WaitForQuestion(app));
    const SlidePuzzleQExampleGrid& grid = *manager.slidePuzzleQExampleGrid;
    const SlideBoard start = Read(grid);
    Play(app, manager, true);
    WaitForQuestion(app);
    EXPECT_EQ(Read(grid).places, start.places);
    // Being back is not enough: the tile beneath must count as filled, as filled tiles are what
    // stops other pieces.
    for (const auto& piece : grid.slidePuzzleQObjects) EXPECT_EQ(piece->Tile().tileState, SlideTileState::Filled);
    FinishQuestion(app, false);

    ASSERT_EQ(app.StoredSteps().size(), 2);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
}

TEST(SlidePuzzle, EdgesWallsAndPiecesStopASwipe) {
    Playing app("{recipe: slide_home, theme: farm}", "C");
    const auto& grid = *dynamic_cast<SlidePuzzleQManager&>(WaitForQuestion(app)).slidePuzzleQExampleGrid;
    const SlideBoard start = Read(grid);
    int blockedSwipes = 0;
    for (const auto& piece : grid.slidePuzzleQObjects) {
        for (const Vec2 way : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
            const auto next =
                std::ranges::find(grid.tileList, piece->elementTileGrid + way, &SlidePuzzleQExampleTile::tileGrid);
            // Only blocked ways are swiped: no tile lies there, or a filled one does.
            if (next != grid.tileList.end() && next->tileState != SlideTileState::Filled) continue;
            // Grid y grows against world y, so the way (0, 1) is swiped as (0, -1).
            Swipe(app, *piece, app.CentreOf(piece->Owner()) + way * Vec2(1, -1));
            ASSERT_EQ(Read(grid).places, start.places);
            ++blockedSwipes;
        }
    }
    // Keeps the test from passing on a board where hardly any swipe was blocked.
    EXPECT_GT(blockedSwipes, 2);
}

}  // namespace
}  // namespace zendalo::testing
