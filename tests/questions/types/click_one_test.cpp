/*
 * Plays steps in which a tap is judged by itself, and checks what wrong, repeated, late and
 * dragged touches do to the stored result. Play makes its mistake with one tap on a wrong piece,
 * or else goes through the pieces tagged True. That tag is the state that matters between calls,
 * since a later call asks for the list anew.
 */
#include "questions/types/click_one.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

void Play(Harness& app, ClickOneQManager& manager, bool errs) {
    if (errs) return app.Tap(*Pieces(manager, "False").at(0));
    // The list is taken once, before the first tap, so what a tap does to a piece does not disturb
    // the loop.
    for (const Object* piece : Pieces(manager, "True")) {
        app.Tap(*piece);
        if (manager.AcceptsInput()) app.Wait(0.5);
    }
}

const PlayerOf<ClickOneQManager> player(Play);

TEST(ClickOne, AWrongTapCostsPointsButNotTheStep) {
    Playing app("{recipe: odd_one_out, theme: fruit}");
    app.Tap(app.Piece("False"));
    WaitForQuestion(app);
    app.Wait(4);
    app.Tap(app.Piece("True"));

    const auto step = app.StoredSteps().at(0);
    EXPECT_EQ(step.incorrectAnswerCount, 1);
    EXPECT_NEAR(step.point, 5.5, 0.01);
    EXPECT_EQ(step.categories, std::vector<std::string>{"Discrimination"});
}

TEST(ClickOne, TapsDuringTheCompletionChangeNothing) {
    Playing app("{recipe: whose_shadow, theme: farm}");
    Object &right = app.Piece("True"), &wrong = app.Piece("False");
    // The first tap solves the step; the second and the wrong one fall into its completion, so one
    // step without a mistake is stored.
    for (const Object* piece : {&right, &right, &wrong}) app.Tap(*piece);
    WaitForQuestion(app);

    ASSERT_EQ(app.StoredSteps().size(), 1);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 0);
    EXPECT_NE(&app.Piece("True"), &right) << "the next step should be showing";
}

TEST(ClickOne, CountedTapsSurviveATimeOut) {
    Playing app("{recipe: tap_them_all, theme: fruit}");
    Object& found = app.Piece("True");
    app.Tap(found);
    app.Tap(found);  // It has its tick, and takes no further tap.
    app.WaitUntil("time is up", [] { return !OpenQuestion(); });
    ClickOneQManager& manager = dynamic_cast<ClickOneQManager&>(WaitForQuestion(app));
    // The piece found before the time-out is not among these two, so Play need not tap it again.
    EXPECT_EQ(Pieces(manager, "True").size(), 2);
    Play(app, manager, false);

    // The time-out is the one mistake; the repeated tap on the found piece added none.
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

TEST(ClickOne, AColliderPieceCountsOnlyAReleaseInsideIt) {
    Playing app("{recipe: quick_find, theme: sea}");
    // Pressed on the right piece and let go on a wrong one, this is neither an answer nor a
    // mistake.
    app.Drag(app.CentreOf(app.Piece("True")), app.CentreOf(app.Piece("False")));
    EXPECT_TRUE(OpenQuestion());
    app.Tap(app.Piece("True"));
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 0);
}

}  // namespace
}  // namespace zendalo::testing
