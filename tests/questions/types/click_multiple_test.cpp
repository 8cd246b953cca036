/*
 * Solves or fails steps in which several pieces are selected before the verdict falls, and checks
 * how a selection is made, taken back and cleared. The helper and the tests share the isSelected
 * flag that the pieces carry: Play reads it first, so it can start from a half-made selection as
 * well as from an empty one. The tests tap cards themselves, then read the flag, the card's look
 * and the mistakes stored for the step.
 */
#include "questions/types/click_multiple.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

bool IsSelected(const Object* piece) { return piece->Get<ClickMultipleQObject>().isSelected; }

/// Takes back the wrong pieces that the child may have selected, then selects the right ones still unselected.
void Play(Harness& app, ClickMultipleQManager& manager, bool errs) {
    std::vector<Object*> choice = Pieces(manager, "True"), wrong = Pieces(manager, "False");
    std::erase_if(choice, IsSelected);
    std::vector<Object*> taps;
    // Copied before the erase below, which leaves in wrong just the unselected pieces, the
    // candidates for a deliberate mistake.
    std::ranges::copy_if(wrong, std::back_inserter(taps), IsSelected);
    std::erase_if(wrong, IsSelected);
    // Swapping the last right piece for a wrong one keeps the number of taps, so the selection
    // still fills up: right pieces a and b become a and a wrong one.
    if (errs && !choice.empty() && !wrong.empty()) choice.back() = wrong.at(0);
    // The pieces to take back are tapped first; otherwise the selection could fill with a wrong
    // one still in it.
    taps.insert(taps.end(), choice.begin(), choice.end());
    for (const Object* piece : taps) {
        app.Tap(*piece);
        if (manager.AcceptsInput()) app.Wait(0.5);
    }
}

const PlayerOf<ClickMultipleQManager> player(Play);

TEST(ClickMultiple, AChoiceCanBeTakenBackUntilTheSelectionIsFull) {
    Playing app("{recipe: find_the_same, theme: sea}", "B");
    app.Tap(app.Piece("False"));
    app.Tap(app.Piece("False"));
    FinishQuestion(app, false);

    ASSERT_EQ(app.StoredSteps().size(), 3);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 0);
}

/// Until the verdict a picked card is only chosen, so a wrong one must not look right.
TEST(ClickMultiple, APickedCardIsMarkedAsChosenAndNotAsRight) {
    Playing app("{recipe: find_the_same, theme: sea}", "B");
    Object& wrong = app.Piece("False");
    app.Tap(wrong);
    ASSERT_TRUE(IsSelected(&wrong));
    const Object* chosen = wrong.FindChild("Chosen");
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->IsActive());
    const Object* tick = wrong.FindChild("Tick");
    // A card without a tick passes as well as one whose tick is hidden.
    EXPECT_TRUE(tick == nullptr || !tick->IsActive());
}

TEST(ClickMultiple, ATimeOutLeavesNothingSelected) {
    Playing app("{recipe: find_the_same, theme: sea, seconds: 3}");
    Object& chosen = app.Piece("True");
    app.Tap(chosen);
    ASSERT_TRUE(IsSelected(&chosen));
    app.WaitUntil("time is up", [] { return !OpenQuestion(); });
    WaitForQuestion(app);

    EXPECT_FALSE(IsSelected(&chosen));
    EXPECT_EQ(chosen.localScale, Vec3(1));
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

TEST(ClickMultiple, TimeCannotRunOutBetweenTheVerdictAndItsOutcome) {
    Playing app("{recipe: find_the_same, theme: sea, seconds: 3}");
    const QuestionManager& manager = *OpenQuestion();
    const std::vector<Object*> right = Pieces(manager, "True");
    app.Tap(*right.at(0));
    app.WaitUntil("the last block runs", [&] { return manager.GetCurTimer()->barPieces[1]->color.a == 0; });
    app.Wait(0.15);  // Of its 0.3 s.
    app.Tap(*right.at(1));
    // About 0.15 s were left at the second tap, so a clock that ran on would time out within this
    // second and make the count below 1.
    app.Wait(1);

    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 0);
}

}  // namespace
}  // namespace zendalo::testing
