/*
 * Plays block-drop questions through taps and checks which figures are taken, which close the
 * board, and what a retry starts from. Fits works out from the cells' present state where a figure
 * would land, Candidate uses that to choose one, and Drop taps it and waits for the outcome.
 * Landed blocks change the answer, so Play chooses anew for each drop.
 */
#include "questions/types/block_drop.h"

#include "kit/drop_board.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

using Board = BlockDropQAnswerCoordinatesInfoHolder;

Board& BoardOf(const BlockDropQManager& manager) { return *manager.blockDropQAnswerCoordinatesInfoHolder; }

/// Every block of the figure would land on a cell that is marked for it.
bool Fits(const Board& board, const std::vector<std::string>& figure) {
    for (std::size_t column = 0; column < board.tileList.size(); ++column) {
        const auto& cells = board.tileList[column];
        // The empty cells are taken to come first in the column, so their count is one past the
        // cell where the next block rests: with two of them, the figure's lowest block is checked
        // against cell 1 and the next against cell 0.
        auto free = std::ranges::count(cells, TileState::Empty, &BlockDropQExampleTile::tileState);
        for (auto row = figure.rbegin(); row != figure.rend(); ++row) {
            const int kind = row->at(column) - '0';
            // A 0 is a gap and uses up no cell, so {"10", "02"} is checked just like {"12"}. A
            // block over a neutral cell, with stateIndex 0, counts as no fit here, although the
            // question itself accepts it.
            if (kind != 0 && cells.at(--free).stateIndex != kind) return false;
        }
    }
    return true;
}

// Takes the first match in list order and throws when there is none, so a test stops here and taps
// nothing.
Object& Candidate(const Board& board, bool fits) {
    for (const auto& candidate : board.blockDropQObjectInfoHolderList) {
        if (Fits(board, candidate->blockLocation) == fits) return candidate->Owner();
    }
    throw std::runtime_error("there is no such figure");
}

void Drop(Harness& app, const BlockDropQManager& manager, bool fits) {
    const Object& candidate = Candidate(BoardOf(manager), fits);
    app.Wait(0.5);
    app.Tap(candidate);
    // Input closes when the figure ends the attempt; otherwise the wait lasts until the button can
    // be pressed again.
    app.WaitUntil("the figure has landed",
                  [&] { return !manager.AcceptsInput() || candidate.Get<Button>().interactable; });
}

// With errs, the first wrong figure closes input, which ends the loop after one drop.
void Play(Harness& app, BlockDropQManager& manager, bool errs) {
    while (manager.AcceptsInput()) Drop(app, manager, !errs);
}

const PlayerOf<BlockDropQManager> player(Play);

BlockDropQManager& Question(Harness& app) { return dynamic_cast<BlockDropQManager&>(WaitForQuestion(app)); }

// The recipe keeps only a board that has one answer: the figures that it means fill the board in their turn, and any
// other is wrong the moment it lands.
TEST(BlockDrop, TheProofRefusesABoardWithNoAnswerOrTwo) {
    using content::DropPuzzle;
    // A board is written column by column and a figure row by row: {"1", "2"} is two columns of
    // one cell, which the single row {"12"} fills. The number after the figures is how many are to
    // be dropped in turn.
    const struct {
        const char* what;
        DropPuzzle puzzle;
        bool isFair;
    } cases[]{
        {"one figure of three fits", {{"1", "2"}, {{"12"}, {"21"}, {"11"}}}, true},
        {"two figures in turn", {{"12", "21"}, {{"12"}, {"21"}, {"22"}}, 2}, true},
        {"the figure meant does not fit", {{"1", "2"}, {{"11"}, {"22"}}}, false},
        {"a decoy is a part of the answer", {{"1", "2"}, {{"12"}, {"10"}}}, false},
        {"a decoy lands as the answer does", {{"1", "2"}, {{"10", "02"}, {"02", "10"}}}, false},
        {"the two figures fit either way round", {{"1", "2"}, {{"10"}, {"02"}}, 2}, false},
    };
    for (const auto& [what, puzzle, isFair] : cases) EXPECT_EQ(content::HasOneSolution(puzzle), isFair) << what;
}

TEST(BlockDrop, AWrongSecondFigureClearsTheBoardAndBothAreNeededAgain) {
    Playing app("{recipe: fill_the_crate, theme: fruit}", "C");
    BlockDropQManager& manager = Question(app);
    const Board& board = BoardOf(manager);
    // Counted before anything has dropped, so that an equal count after the retry shows that the
    // landed blocks are gone.
    const std::size_t blockTemplates = board.Owner().Child(2).Children().size();
    Drop(app, manager, true);
    Drop(app, manager, false);
    EXPECT_FALSE(manager.AcceptsInput());
    WaitForQuestion(app);
    EXPECT_EQ(board.Owner().Child(2).Children().size(), blockTemplates);

    // The board is empty again, so one right figure must leave input open and only the second
    // completes it.
    Drop(app, manager, true);
    EXPECT_TRUE(manager.AcceptsInput());
    Drop(app, manager, true);
    app.Wait(0.6);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

TEST(BlockDrop, BubblesBurstBlocksRestOnTheirCellsAndTapsDuringAFallAreIgnored) {
    Playing app("{recipe: fill_the_crate, theme: toys}", "C");
    BlockDropQManager& manager = Question(app);
    const Board& board = BoardOf(manager);
    // Both are chosen before the first tap, because Fits would judge by other cells once a block
    // has landed.
    const Object &right = Candidate(board, true), &wrong = Candidate(board, false);
    app.Tap(right);
    // No wait comes before this tap, so it falls within the first figure's drop; were it judged,
    // input would be closed below.
    app.Tap(wrong);
    app.Wait(3);

    ASSERT_TRUE(manager.AcceptsInput());
    // answerCount goes down by one for each block that lies on the board.
    EXPECT_EQ(board.InstansiateBlockDropQObejctsList.size(), manager.saveAnswerCount - manager.answerCount);
    for (const auto& block : board.InstansiateBlockDropQObejctsList) {
        const BlockDropQExampleTile& cell = board.tileList.at(block->tileListLine).at(block->currentTileIdex);
        EXPECT_EQ(cell.stateIndex, block->blockIndex);
        EXPECT_NEAR(block->Owner().Position().y, cell.tileTransform->Position().y, 0.01);
    }
}

TEST(BlockDrop, ABlockMayLieOnANeutralCellButNotAboveTheBoard) {
    Playing app("{recipe: fill_the_crate, theme: fruit}");
    BlockDropQManager& manager = Question(app);
    Board& board = BoardOf(manager);
    // No recipe offers a figure that misses the pattern, so the first column is made neutral by hand.
    for (BlockDropQExampleTile& cell : board.tileList.at(0)) cell.stateIndex = 0;
    BlockDropQObjectInfoHolder& candidate = *board.blockDropQObjectInfoHolderList.at(0);
    candidate.blockLocation = {"10"};
    // The figure puts one block in the first column each time. Two find a neutral cell, and the
    // third finds the column full, which closes input.
    for (const bool staysOpen : {true, true, false}) {
        app.Tap(candidate.Owner());
        app.Wait(0.7);
        EXPECT_EQ(manager.AcceptsInput(), staysOpen);
        app.Wait(0.6);
    }
}

TEST(BlockDrop, ATimeOutDuringAFallOffersTheFiguresAgain) {
    Playing app("{recipe: fill_the_crate, theme: fruit, seconds: 5}", "B");
    BlockDropQManager& manager = Question(app);
    // The first step's time allows for its hint as well.
    app.Wait(manager.GetCurDerivedQuestion().timeDuration - 0.4);
    // With 0.4 seconds left, the time runs out while the figure is still falling.
    app.Tap(Candidate(BoardOf(manager), true));
    app.WaitUntil("time is up", [] { return !OpenQuestion(); });
    Play(app, Question(app), false);
    app.Wait(0.6);
    // The time-out is the one error; the interrupted figure adds none.
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

}  // namespace
}  // namespace zendalo::testing
