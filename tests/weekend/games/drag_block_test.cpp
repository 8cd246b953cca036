/*
 * Plays the block_builder recipe and checks placing, the animal and cover of each round, and the
 * choice of spare blocks. The first two tests drive a running PlayingGame by simulated drags and
 * fetch the round's manager from it. The third starts no PlayingGame: it builds the object tree
 * with BuildGame and compares the blocks' pixels.
 */
#include "weekend/games/drag_block.h"

#include "runtime/sprite.h"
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
    // The block already fills its gap, so this drag must neither move it nor count as a mistake.
    Misplace(app, game, block);

    EXPECT_LT(glm::distance(app.CentreOf(block.Owner()), app.CentreOf(*block.answerAreas.at(0))), 0.01);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

TEST(DragBlock, TheAnimalComesToEachFigureAndTheCoverOnlyToAFinishedOne) {
    PlayingGame app("{recipe: block_builder}", "C");
    // The stored points follow these flags: true, false, true gives 2, 0, 2, and the map still
    // shows three stars.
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

/// Where a block's picture is drawn, as a mask of its pixels.
std::vector<bool> Outline(Object& element, bool isMirrored) {
    const Picture picture = element.FindChild("Body")->Get<Image>().sprite->Pixels(0);
    std::vector<bool> mask;
    for (int y = 0; y < picture.height; ++y) {
        // Mirroring reads each row from its far end: in a picture 4 wide, x = 0 takes column 3. A
        // pixel is in the mask when its top byte exceeds 0x80, so 0x80 itself is out.
        for (int x = 0; x < picture.width; ++x)
            mask.push_back(picture.At(isMirrored ? picture.width - 1 - x : x, y) >> 24 > 0x80);
    }
    return mask;
}

/// A block cannot be turned over on the tray, so a spare block that is a needed one turned over would look to a
/// child like the needed one itself, and be refused.
TEST(DragBlock, NoSpareBlockIsANeededOneTurnedOver) {
    for (int seed = 0; seed < 8; ++seed) {
        Object root("game");
        BuildGame(root, "block_builder", "blocks " + std::to_string(seed));
        int spares = 0;
        const std::function<void(Object&)> check = [&](Object& object) {
            // Both lists belong to one call, so blocks are compared only with those under the same
            // parent.
            std::vector<Object*> needed, spare;
            for (Object* child : object.Children()) {
                check(*child);
                if (!child->Find<DragBlockEQObject>()) continue;
                (child->tag == "True" ? needed : spare).push_back(child);
            }
            spares += static_cast<int>(spare.size());
            for (Object* block : spare) {
                for (Object* wanted : needed) {
                    EXPECT_NE(Outline(*block, false), Outline(*wanted, true))
                        << "seed " << seed << ": " << block->name << " is " << wanted->name << " turned over";
                }
            }
        };
        check(root);
        // Without a spare block the loops above would compare nothing and the test would pass.
        EXPECT_GT(spares, 0);
    }
}

}  // namespace
}  // namespace zendalo::testing
