#include "weekend/games/drag_tangram.h"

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
    app.Drag(home, app.CentreOf(*pieces[1]->answerAreas[0]));
    EXPECT_LT(glm::distance(app.CentreOf(pieces[0]->Owner()), home), 0.01);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);
}

TEST(DragTangram, AFinishedFigureSmilesAndItsQuestionIsLeftAloneOnceDestroyed) {
    PlayingGame app("{recipe: tangram_figures, shuffled: true}");
    auto& game = app.Round<DragTangramEQManager>();
    const Ref<Object> question = game.curLevelQuestion;
    const Ref<Object> face = question->Child(0).Child(1);
    PlayDragToTarget(app, game, false, [](const std::string&) {});
    app.Wait(1);
    EXPECT_TRUE(face->IsActive());
    app.WaitUntil("the question has its point", [&] { return !question; });
    app.Wait(1);
    EXPECT_FALSE(game.questionAnimator->GetBool("end"));
    EXPECT_EQ(StoredPoints(app), std::vector{0});
}

}  // namespace
}  // namespace zendalo::testing
