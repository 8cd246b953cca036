/*
 * Plays feed_the_dishes and checks when a food can be picked up, how many dishes and foods a round
 * has, and what becomes of the foods. A food's tag carries its state through these tests: True
 * while it waits to be fed to a dish, False once placed. Drags that are meant to work come after
 * WaitForPieces.
 */
#include "weekend/games/drag_food.h"

#include <set>

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragFoodEQManager> player(PlayDragToTarget);

TEST(DragFood, AFoodCannotBePickedUpBeforeItHasTakenItsPlaceOnTheTray) {
    PlayingGame app("{recipe: feed_the_dishes}");
    auto& game = app.Round<DragFoodEQManager>();
    const DraggableObject& food = *game.eqObjects.at(0);
    const Vec2 home = app.CentreOf(food.Owner());
    // WaitForPieces has not run yet, so this drag comes too early and must be ignored, not counted
    // as a mistake.
    app.Drag(home, app.CentreOf(*food.answerAreas.at(0)), 0.1);
    EXPECT_EQ(food.Owner().tag, "True");
    EXPECT_LT(glm::distance(app.CentreOf(food.Owner()), home), 0.01);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);

    WaitForPieces(app, game);
    Place(app, food);
    EXPECT_EQ(food.Owner().tag, "False");
}

TEST(DragFood, EachRoundHasAsManyDifferentDishesAsItsNameSaysAndOneFoodForAll) {
    PlayingGame app("{recipe: feed_the_dishes}", "C");
    for (const int dishes : {4, 5, 5}) {
        auto& game = app.Round<DragFoodEQManager>();
        // The name ends in the number as one digit: '0' + 4 is '4'. The comparison works for up to
        // nine dishes.
        EXPECT_EQ(game.curLevelQuestion->name.back(), '0' + dishes);
        // The sets hold sprite addresses, so two dishes that share a sprite count once and fall
        // short of the expected number.
        std::set<const Sprite*> dishPictures, foodPictures;
        for (const Object* dish : game.dishesHolder->Children()) {
            // A doomed dish can still be among the children, so it is left out.
            if (!dish->IsDoomed()) dishPictures.insert(&*dish->Get<Image>().sprite);
        }
        for (const Ref<DraggableObject>& food : game.eqObjects)
            foodPictures.insert(&*food->Owner().Child(0).Get<Image>().sprite);
        EXPECT_EQ(std::ssize(dishPictures), dishes);
        EXPECT_EQ(std::ssize(game.eqObjects), dishes);
        EXPECT_EQ(foodPictures.size(), 1);
        FinishRound(app, false);
    }
}

TEST(DragFood, ADishTakesOneFoodAndTheFoodsAreGoneOnceAllAreFed) {
    PlayingGame app("{recipe: feed_the_dishes}");
    auto& game = app.Round<DragFoodEQManager>();
    const std::vector<DraggableObject*> foods = WaitForPieces(app, game);
    Place(app, *foods.at(0));
    const Ref<Object> taken = game.eqObjects.at(0)->answerAreas.at(0);
    const Vec2 home = app.CentreOf(foods.at(1)->Owner());
    app.Drag(home, app.CentreOf(*taken));
    EXPECT_EQ(foods.at(1)->Owner().tag, "True");
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);

    // Taken while the foods exist, these references turn false once their objects are gone, which
    // the plain pointers in foods could not show.
    std::vector<Ref<Object>> pieces;
    for (const DraggableObject* food : foods) pieces.emplace_back(food->Owner());
    FinishRound(app, false);
    app.Wait(1);
    EXPECT_TRUE(std::ranges::none_of(pieces, [](const Ref<Object>& piece) { return static_cast<bool>(piece); }));
    EXPECT_EQ(StoredPoints(app), std::vector{1});
}

}  // namespace
}  // namespace zendalo::testing
