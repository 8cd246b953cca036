/*
 * Taps the pieces of a click-in-order question by their answerIndex and checks what a wrong,
 * repeated or late tap does to the stored result. InOrder supplies the sequence both to Play and
 * to the tests.
 */
#include "questions/types/click_in_order.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

/// Those that are left.
std::vector<Object*> InOrder(const QuestionManager& manager) {
    std::vector<Object*> pieces = Pieces(manager, "True");
    std::ranges::sort(pieces, {}, [](const Object* piece) { return piece->Get<ClickInOrderQObject>().answerIndex; });
    return pieces;
}

void Play(Harness& app, ClickInOrderQManager& manager, bool errs) {
    // The last piece is a wrong tap only while at least two are left.
    if (errs) return app.Tap(*InOrder(manager).back());
    for (const Object* piece : InOrder(manager)) {
        app.Tap(*piece);
        if (manager.AcceptsInput()) app.Wait(0.5);
    }
}

const PlayerOf<ClickInOrderQManager> player(Play);

TEST(ClickInOrder, AWrongTapKeepsThePiecesThatAreDone) {
    Playing app("{recipe: small_to_large, theme: fruit}");
    // Kept from before the first tap, since InOrder leaves out pieces that are done and the
    // indexes would shift.
    const std::vector<Object*> pieces = InOrder(*OpenQuestion());
    app.Tap(*pieces.at(0));
    app.Tap(*pieces.at(0));  // Done already, so neither right nor wrong.
    app.Tap(*pieces.at(2));
    WaitForQuestion(app);
    // Goes on from the second piece; the first is not tapped again after the error.
    app.Tap(*pieces.at(1));
    app.Tap(*pieces.at(2));
    WaitForQuestion(app);

    ASSERT_EQ(app.StoredSteps().size(), 1);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
}

TEST(ClickInOrder, ADecoyTappedRightAfterTheLastPieceSpoilsNothing) {
    Playing app("{recipe: remember_the_order, theme: fruit}");
    // Looked up while the question is still open, so that its tap can follow the last piece
    // without a wait.
    Object& decoy = app.Piece("False");
    for (const Object* piece : InOrder(*OpenQuestion())) app.Tap(*piece);
    app.Tap(decoy);
    WaitForQuestion(app);

    ASSERT_EQ(app.StoredSteps().size(), 1);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 0);
}

}  // namespace
}  // namespace zendalo::testing
