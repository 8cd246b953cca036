/*
 * Drags the animal pieces of a shadow puzzle and checks which drops count as mistakes, what a
 * placed piece shows, and that the instruction is spoken.
 */
#include "weekend/games/drag_anim_puzzle.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragAnimPuzzleEQManager> player(PlayDragToTarget);

TEST(DragAnimPuzzle, OnlyADropAwayFromTheTrayIsAMistake) {
    PlayingGame app("{recipe: shadow_friends}", "C");
    auto& game = app.Round<DragAnimPuzzleEQManager>();
    const DraggableObject& decoy =
        **std::ranges::find_if(game.eqObjects, [](const auto& piece) { return piece->Owner().tag == "False"; });
    // Taken before the first gesture, as both the place to pick the decoy up and the place it has
    // to return to.
    const Vec2 home = app.CentreOf(decoy.Owner());
    Misplace(app, game, decoy);  // It has not appeared yet.
    WaitForPieces(app, game);
    app.Tap(decoy.Owner());
    app.Drag(home, app.CentreOf(*decoy.defaultArea));
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);

    // The only drop here that counts: the early drag, the tap and the drop on its own tray left
    // the count at 0, so the stored point is 1.
    Misplace(app, game, decoy);
    EXPECT_LT(glm::distance(app.CentreOf(decoy.Owner()), home), 0.01);
    FinishRound(app, false);
    EXPECT_EQ(StoredPoints(app), std::vector{1});
}

TEST(DragAnimPuzzle, APieceFillsItsOwnHoleAndTheQuestionWaitsForTheRest) {
    PlayingGame app("{recipe: shadow_friends}");
    const auto pieces = WaitForPieces(app, app.Round<DragAnimPuzzleEQManager>());
    Place(app, *pieces.at(0));
    // Gives a question wrongly taken as solved time to store a point, which the last check would
    // catch.
    app.Wait(10);

    for (const DraggableObject* piece : pieces) {
        const auto& animal = piece->Get<DragAnimPuzzleEQObject>();
        const bool isPlaced = piece == pieces[0];
        EXPECT_EQ(animal.Owner().IsActive(), !isPlaced);
        EXPECT_EQ(animal.thisDefaultImage->IsActive(), !isPlaced);
        EXPECT_EQ(animal.placedEffect->IsActive(), isPlaced);
    }
    EXPECT_TRUE(StoredPoints(app).empty());
}

TEST(DragAnimPuzzle, TheInstructionIsSpoken) {
    PlayingGame app("{recipe: shadow_friends}");
    auto& game = app.Round<DragAnimPuzzleEQManager>();
    WaitForPieces(app, game);
    app.Wait(0.5);
    EXPECT_TRUE(game.curLevelQuestion->FindChild("Voice")->Get<AudioSource>().IsPlaying());
}

}  // namespace
}  // namespace zendalo::testing
