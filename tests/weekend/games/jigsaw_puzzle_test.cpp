/*
 * Plays jigsaw rounds by simulated drags and taps, then checks the shuffle, the list layout, the
 * dropping of pieces and the hint. Every helper starts from the game's own list of unplaced
 * pieces, which shrinks as pieces are accepted, so the list must have been filled, as WaitForList
 * ensures, before a piece is dragged. PlayJigsaw joins the helpers into a whole round and is
 * handed to GamePlayerOf, while the tests call the helpers singly to look at the state between two
 * gestures.
 */
#include "weekend/games/jigsaw_puzzle.h"

#include "runtime/audio.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Pieces = std::vector<Ref<JigsawPuzzleEQObject>>;

/// Waits until the question's pieces lie shuffled in the list, and they have grown to their size.
Pieces WaitForList(Harness& app, JigsawPuzzleEQManager& game) {
    // The hint button is inactive until the question can be solved, so its appearance marks the
    // end of the shuffle.
    app.WaitUntil("the pieces are in the list", [&] { return game.hintButton->IsActive(); });
    app.Wait(0.8);
    // The result is a copy of the list: it keeps its order and all its pieces while the game
    // removes placed ones from its own.
    return game.jigsawPuzzleEQObjects;
}

void PlacePiece(Harness& app, const JigsawPuzzleEQObject& piece) {
    app.Drag(app.CentreOf(piece.Owner()), app.CentreOf(*piece.answerArea));
}

/// Drops it on the place of another piece, or beside the picture when there is none.
void MisplacePiece(Harness& app, const JigsawPuzzleEQManager& game, const JigsawPuzzleEQObject& piece) {
    constexpr Vec2 besideThePicture{-7, 0};
    const auto& pieces = game.jigsawPuzzleEQObjects;
    // Pieces are compared by address, so the first one that is not this very piece lends its
    // place.
    const auto other = std::ranges::find_if(pieces, [&](const auto& another) { return another.Get() != &piece; });
    app.Drag(app.CentreOf(piece.Owner()),
             other == pieces.end() ? besideThePicture : app.CentreOf(*(*other)->answerArea));
}

int SlotIndex(const JigsawPuzzleEQObject& piece) { return piece.answerArea->SiblingIndex(); }

/// Takes the top piece of the list each time, as a child who does not scroll would.
void PlayJigsaw(Harness& app, JigsawPuzzleEQManager& game, bool errs, const Moment& onMoment) {
    WaitForList(app, game);
    onMoment("start");
    // A wrong drop sends the piece back to the list, so the front piece is there to be misplaced
    // each time.
    for (int i = 0; errs && i < WeekendQHandler::worstPoint; ++i)
        MisplacePiece(app, game, *game.jigsawPuzzleEQObjects.at(0));
    // The front is read afresh on each pass, because the game takes a piece off the list once it
    // lies in its place.
    while (!game.jigsawPuzzleEQObjects.empty()) {
        if (game.jigsawPuzzleEQObjects.size() == 1) onMoment("middle");
        PlacePiece(app, *game.jigsawPuzzleEQObjects.front());
        app.Wait(0.3);
    }
    app.Wait(0.5);
    onMoment("end");
}

const GamePlayerOf<JigsawPuzzleEQManager> player(PlayJigsaw);

TEST(JigsawPuzzle, ThePiecesAreShuffledSoThatNoneKeepsItsPlace) {
    for (const char* level : {"A", "C"}) {
        PlayingGame app("{recipe: jigsaw_puzzle}", level);
        const Pieces pieces = WaitForList(app, app.Round<JigsawPuzzleEQManager>());
        // The index in the list is compared with the index of the piece's place: the order 1, 0,
        // 3, 2 passes, while 0, 2, 3, 1 fails at its first piece.
        for (int place = 0; place < std::ssize(pieces); ++place) EXPECT_NE(SlotIndex(*pieces[place]), place);
    }
}

TEST(JigsawPuzzle, TheListMakesRoomByTheShapeOfEachPiece) {
    PlayingGame app("{recipe: jigsaw_puzzle}");
    auto& game = app.Round<JigsawPuzzleEQManager>();
    const Pieces pieces = WaitForList(app, game);
    ASSERT_EQ(pieces.size(), 4);
    for (int i = 0; const bool isVertical : {true, true, false, false}) pieces[i++]->isVerticalPiecs = isVertical;
    // Lays the list out again from the shapes just forced on the pieces, two vertical and then two
    // horizontal.
    game.JigsawPuzzleEQSetting();

    EXPECT_EQ(game.scrollViewContentHigth, 1496);
    EXPECT_EQ(game.scrollView->content->Size().y, 1496);
    // A vertical piece lies 370 below the one before it (230 to 600) and a horizontal one 330 (600
    // to 930, 930 to 1260). Below the last centre 236 remain, which makes the height of 1496.
    for (int i = 0; const float y : {-230.f, -600.f, -930.f, -1260.f}) {
        EXPECT_EQ(pieces[i]->Owner().LocalPosition(), Vec3(JigsawPuzzleEQManager::listX, y, 0)) << i;
        ++i;
    }
}

TEST(JigsawPuzzle, AWrongDropGoesBackToTheListAndARightOneClosesTheList) {
    PlayingGame app("{recipe: jigsaw_puzzle}", "B");
    auto& game = app.Round<JigsawPuzzleEQManager>();
    const Pieces pieces = WaitForList(app, game);
    const JigsawPuzzleEQObject& first = *pieces[0];
    const Vec2 home = app.CentreOf(first.Owner());
    // Held and pulled down the list, it follows the finger and the list stays where it is.
    const Vec2 listAt = app.CentreOf(*game.scrollView->content);
    // Press, move and release are separate here, so that the piece can be checked while it is
    // still held.
    app.Press(home);
    app.MoveTo(home + Vec2(0, -2));
    EXPECT_LT(glm::distance(app.CentreOf(first.Owner()), home + Vec2(0, -2)), 0.05);
    EXPECT_EQ(app.CentreOf(*game.scrollView->content), listAt);
    app.MoveTo(home + Vec2(0.2f, 0.1f));
    app.Release();
    app.Step();
    EXPECT_LT(glm::distance(app.CentreOf(first.Owner()), home), 0.01);
    EXPECT_TRUE(game.scrollView->vertical);

    MisplacePiece(app, game, first);
    EXPECT_LT(glm::distance(app.CentreOf(first.Owner()), home), 0.01);
    EXPECT_TRUE(game.incorrectAudio->IsPlaying());
    // A wrong drop is heard but not counted as a mistake.
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);

    const JigsawPuzzleEQObject& second = *pieces[1];
    // Dropped off centre on purpose: the piece must move the rest of the way to the middle of its
    // place by itself.
    app.Drag(app.CentreOf(second.Owner()), app.CentreOf(*second.answerArea) + Vec2(0.3f, -0.2f));
    app.Wait(0.2);
    EXPECT_EQ(second.Owner().Parent(), second.answerArea.Get());
    EXPECT_LT(glm::distance(app.CentreOf(second.Owner()), app.CentreOf(*second.answerArea)), 0.01);
    EXPECT_FALSE(second.answerArea->Get<Collider>().IsEnabled());
    Pieces rest = pieces;
    // Without the second piece, the others must stay in the list in their old order.
    rest.erase(rest.begin() + 1);
    EXPECT_EQ(game.jigsawPuzzleEQObjects, rest);
    EXPECT_EQ(first.Owner().LocalPosition().y, -JigsawPuzzleEQManager::firstVerticalDrop);
    EXPECT_TRUE(game.correctAudio->IsPlaying());
    // This sound belongs to the whole question, which still has unplaced pieces, and for the same
    // reason no point is stored yet.
    EXPECT_FALSE(game.questionCorrectAudio->IsPlaying());
    EXPECT_TRUE(StoredPoints(app).empty());
}

TEST(JigsawPuzzle, TheHintShowsThePictureOnlyWhileAQuestionIsBeingSolved) {
    PlayingGame app("{recipe: jigsaw_puzzle}");
    auto& game = app.Round<JigsawPuzzleEQManager>();
    EXPECT_FALSE(game.hintButton->IsActive());
    WaitForList(app, game);
    app.Tap(*game.hintButton);
    EXPECT_TRUE(game.hintPanelObject->IsActive());
    app.Tap(*game.hintPanelObject);
    EXPECT_FALSE(game.hintPanelObject->IsActive());

    // The hint is opened again and not closed by a tap, so the loop below ends only if pieces can
    // still be placed after that.
    app.Tap(*game.hintButton);
    while (!game.jigsawPuzzleEQObjects.empty()) PlacePiece(app, *game.jigsawPuzzleEQObjects.front());
    EXPECT_TRUE(game.questionCorrectAudio->IsPlaying());
    app.Step();
    EXPECT_FALSE(game.hintButton->IsActive());
    app.WaitUntil("the next question", [&] { return game.hintButton->IsActive(); });
    EXPECT_EQ(game.hintButton->Get<Image>().color, white);
}

TEST(JigsawPuzzle, NoWrongDropCostsAStar) { ExpectNoMistakeCounts("{recipe: jigsaw_puzzle}", "C"); }

}  // namespace
}  // namespace zendalo::testing
