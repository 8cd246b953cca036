/*
 * Plays tangram_figures and checks the pieces, the end of a question and the scene that follows a
 * finished figure. A question's first child holds the picture with its face, outline and creature,
 * and its second child holds the pieces. The last test steps the game frame by frame after the
 * last piece is placed, since the figure and creature move and a look at the end alone could miss
 * an overlap.
 */
#include "weekend/games/drag_tangram.h"

#include "kit/ui.h"
#include "media/art.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragTangramEQManager> player(PlayDragToTarget);

TEST(DragTangram, AllSevenPiecesLieInTheSecondChildAndEachFitsOnlyItsOwnPlace) {
    PlayingGame app("{recipe: tangram_figures}", "C");
    auto& game = app.Round<DragTangramEQManager>();
    const std::vector<DraggableObject*> pieces = WaitForPieces(app, game);
    EXPECT_EQ(pieces.size(), 7);
    for (const DraggableObject* piece : pieces) {
        EXPECT_EQ(piece->Owner().Parent(), &game.curLevelQuestion->Child(1));
        EXPECT_EQ(piece->answerAreas.size(), 1);
    }
    const Vec2 home = app.CentreOf(pieces[0]->Owner());
    // Piece 0 is dropped on the place of piece 1, so it must go home and cost one mistake.
    app.Drag(home, app.CentreOf(*pieces[1]->answerAreas[0]));
    EXPECT_LT(glm::distance(app.CentreOf(pieces[0]->Owner()), home), 0.01);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);
}

TEST(DragTangram, AFinishedFigureSmilesAndItsQuestionIsLeftAloneOnceDestroyed) {
    PlayingGame app("{recipe: tangram_figures, shuffled: true}");
    auto& game = app.Round<DragTangramEQManager>();
    // Held as references, because the question is destroyed during the test and the wait below
    // ends when this one turns false.
    const Ref<Object> question = game.curLevelQuestion;
    const Ref<Object> face = question->Child(0).Child(1);
    // The callback does nothing. The round is played directly so that the face can be looked at
    // while the question still exists.
    PlayDragToTarget(app, game, false, [](const std::string&) {});
    app.Wait(1);
    EXPECT_TRUE(face->IsActive());
    app.WaitUntil("the question has its point", [&] { return !question; });
    app.Wait(1);
    // A further second has passed since the question went, and its end must not have been set on
    // the animator in that time.
    EXPECT_FALSE(game.questionAnimator->GetBool("end"));
    EXPECT_EQ(StoredPoints(app), std::vector{0});
}

// A finished figure hops for joy and what it stands for comes beside it: the figure stays on its board, however tall
// it is, and the creature covers none of it.
TEST(DragTangram, AFinishedFigureHopsOnItsBoardAndItsCreatureComesBesideIt) {
    for (const char* game :
         {"{recipe: tangram_figures}", "{recipe: tangram_figures, figures: [rocket, tulip, bird]}"}) {
        PlayingGame app(game, "B");
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(fmt::format("{} round {}", game, round));
            auto& manager = app.Round<DragTangramEQManager>();
            const Ref<Object> question = manager.curLevelQuestion;
            Object& picture = question->Child(0);
            const Object& outline = *picture.FindChild("Outline");
            const Object& creature = *picture.FindChild("Creature");
            // The board of this game lies beside its rounds.
            const Object* board = nullptr;
            // Climbs from the round until an ancestor has a child named Board. At the top of the
            // tree the loop ends with a null board, which the assertion catches.
            for (Object* above = question->Parent(); above && !board; above = above->Parent())
                board = above->FindChild("Board");
            ASSERT_TRUE(board);
            const Rect card = board->WorldRect();
            constexpr float rounding = 0.001f;
            // The bottom edge is raised by the card's lip, converted from canvas to world units,
            // so a figure over the lip counts as off the board. Each edge is then let out by
            // 0.001, so that float error does not fail a figure that just touches it.
            const Rect face{card.min + Vec2(-rounding, content::cardLip / Canvas::unitsPerWorldUnit - rounding),
                            card.max + rounding};
            const std::vector<DraggableObject*> pieces = WaitForPieces(app, manager);
            app.Wait(1.6);
            for (const DraggableObject* piece : pieces) {
                Place(app, *piece);
                // There is no pause after the last piece: the frames watched below must begin at
                // once, or the first 0.3 seconds of the scene would go unchecked.
                if (piece != pieces.back()) app.Wait(0.3);
            }
            const Asset<Sprite>& sprite = outline.Get<Image>().sprite;
            // The share of the sprite that is drawn, for each axis. If 150 of 200 pixels are drawn
            // across, the share is 0.75, and an outline 4 units wide gives a drawn width of 3,
            // taken around its centre.
            const Vec2 drawnPart = content::DrawnSize(sprite) / sprite->Size();
            bool hasCome = false;
            for (int frame = 0; frame < 2.5 / Harness::frameSeconds; ++frame) {
                app.Step();
                const Rect drawn = Rect::Around(outline.WorldRect().Centre(), outline.WorldRect().Size() * drawnPart);
                EXPECT_TRUE(face.Contains(drawn.min) && face.Contains(drawn.max)) << "the figure leaves its board";
                // While the creature is still growing, below 0.9 of its size, it is not compared.
                // hasCome makes sure that the comparison ran at least once.
                if (!creature.IsActive() || creature.localScale.x < 0.9f) continue;
                hasCome = true;
                EXPECT_FALSE(creature.WorldRect().Overlaps(drawn)) << "the creature covers the figure";
            }
            EXPECT_TRUE(hasCome) << "the creature never came";
            // After the third round there is no next figure to wait for.
            if (round < 2) app.WaitUntil("the next figure", [&] { return manager.curLevelQuestion != question; });
        }
    }
}

}  // namespace
}  // namespace zendalo::testing
