#include "weekend/games/drag_block.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragBlockEQManager> player(PlayDragToTarget);

TEST(DragBlock, APlacedBlockStaysInItsGap) {
    PlayingGame app("{recipe: block_builder}");
    auto& game = app.Round<DragBlockEQManager>();
    const DraggableObject& block = *WaitForPieces(app, game).at(0);
    app.Wait(1);
    Place(app, block);
    Misplace(app, game, block);

    EXPECT_LT(glm::distance(app.CentreOf(block.Owner()), app.CentreOf(*block.answerAreas.at(0))), 0.01);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

TEST(DragBlock, TheAnimalComesToEachFigureAndTheCoverOnlyToAFinishedOne) {
    PlayingGame app("{recipe: block_builder}", "C");
    for (const bool errs : {true, false, true}) {
        auto& game = app.Round<DragBlockEQManager>();
        app.Wait(3);
        EXPECT_TRUE(game.questionAnimator->IsIn("Watching"));
        EXPECT_FALSE(game.answerCover->IsActive());
        FinishRound(app, errs);
        EXPECT_TRUE(game.answerCover->IsActive());
    }
    FinishGame(app, false);
    EXPECT_EQ(StoredPoints(app), (std::vector{2, 0, 2}));
    EXPECT_EQ(StarsOnMap(), 3);
}

}  // namespace
}  // namespace zendalo::testing
