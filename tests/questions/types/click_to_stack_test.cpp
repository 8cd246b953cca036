/*
 * Plays steps in which taps on two numbered cards add up to a target, and checks the grid of
 * pictures and the counter that follow the sum. Play works from the manager's answerCount and
 * currentCount after each tap, so it can take over a sum already begun. It relies on the first
 * card having the smaller number.
 */
#include "questions/types/click_to_stack.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

int NumberOn(Object& card) { return std::stoi(card.FindAllBelow<Text>().at(0)->text); }

void Play(Harness& app, ClickToStackQManager& manager, bool errs) {
    const std::vector<Object*> cards = Pieces(manager, "True");
    const int small = NumberOn(*cards.at(0)), large = NumberOn(*cards.at(1));
    while (manager.AcceptsInput()) {
        const int left = manager.answerCount - manager.currentCount;
        // To hit the target, the large number is taken until the small one divides the rest: with
        // 2 and 3 and 7 left, the taps are 3, 2, 2. To miss it, the large one is taken unless it
        // would fit exactly: with 3 left, 2 and then 3 overshoot.
        const bool takesLarge = errs ? left != large : left % small != 0;
        app.Tap(*cards[takesLarge]);
        if (manager.AcceptsInput()) app.Wait(0.2);
    }
}

const PlayerOf<ClickToStackQManager> player(Play);

TEST(ClickToStack, PicturesDropIntoTheGridAndOneTooManyEmptiesIt) {
    Playing app("{recipe: fill_the_tray, theme: fruit}");
    auto& manager = *ClickToStackQManager::Instance;
    const Object& holder = manager.clickToStackQAnswerInfoHolder->Owner();
    const Object &first = holder.Child(1).Child(0), &third = holder.Child(1).Child(2);
    const float place = first.anchoredPosition.y;

    app.Tap(*Pieces(manager, "True").at(1));
    // Seen right after the tap, while the picture is still falling from above its place.
    EXPECT_GT(first.anchoredPosition.y, place + 100);
    app.Wait(1.1);
    EXPECT_EQ(first.anchoredPosition.y, place);
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(holder.Child(2).Get<Text>().text, "2");

    Play(app, manager, true);
    WaitForQuestion(app);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(holder.Child(2).Get<Text>().text, "0");

    Play(app, manager, false);
    app.Tap(app.Piece("True"));  // The grid is full, so this one is too late to be wrong.
    FinishQuestion(app, false);
    ASSERT_EQ(app.StoredSteps().size(), 2);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
    EXPECT_EQ(app.StoredSteps()[1].incorrectAnswerCount, 0);
}

}  // namespace
}  // namespace zendalo::testing
