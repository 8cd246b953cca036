/*
 * Loads goods in the moving puzzle by simulated drags, and checks when the stages arrive, when
 * they are graded and what a wrong load costs. A round is one stage: WaitForGoods waits for it and
 * collects its goods, and Load and Misload drag them to their own shadow or to another's. Play
 * does this for a whole stage and is handed to GamePlayerOf, so FinishRound and FinishGame can
 * follow steps made by hand.
 */
#include "weekend/games/moving_puzzle.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

/// Waits until the next stage is shown and its goods can be picked up.
std::vector<MovingPuzzleEQObject*> WaitForGoods(Harness& app, MovingPuzzleEQManager& game) {
    // Each graded stage has left one point, so the next stage is there once the step count exceeds
    // the points: after one point, at step 2.
    const int graded = static_cast<int>(WeekendQHandler::Instance->pointList.size());
    app.WaitUntil("the truck has stopped", [&] { return game.stepCount > graded; });
    // Collected only after the wait, when the current question is that of the new stage.
    std::vector<MovingPuzzleEQObject*> goods = game.curLevelQuestion->FindAllBelow<MovingPuzzleEQObject>();
    app.Wait(1);
    return goods;
}

void Load(Harness& app, const MovingPuzzleEQObject& goods) {
    app.Drag(Harness::CentreOf(goods.Owner()), goods.answerAreas.at(0)->Position());
}

/// Onto the shadow of other goods.
void Misload(Harness& app, const std::vector<MovingPuzzleEQObject*>& all, const MovingPuzzleEQObject& goods) {
    // Needs at least two goods in the stage, as there is no other place to fall back on.
    const auto other = std::ranges::find_if(all, [&](const MovingPuzzleEQObject* some) { return some != &goods; });
    app.Drag(Harness::CentreOf(goods.Owner()), (*other)->answerAreas.at(0)->Position());
}

void Play(Harness& app, MovingPuzzleEQManager& game, bool errs, const Moment& onMoment) {
    const std::vector<MovingPuzzleEQObject*> goods = WaitForGoods(app, game);
    onMoment("start");
    for (int i = 0; errs && i < WeekendQHandler::worstPoint; ++i) Misload(app, goods, *goods.at(0));
    for (const MovingPuzzleEQObject* some : goods) {
        if (some == goods.back()) onMoment("middle");
        Load(app, *some);
        app.Wait(0.3);
    }
    // The stage gets its point about a second after the last thing is loaded.
    app.Wait(1.2);
    onMoment("end");
}

const GamePlayerOf<MovingPuzzleEQManager> player(Play);

TEST(MovingPuzzle, TheTruckBringsEachStageOnCueAndEachStageHasItsOwnPoint) {
    PlayingGame app("{recipe: moving_puzzle}", "C");
    app.WaitUntil("the trip has begun", [] {
        return WeekendQHandler::Instance &&
               dynamic_cast<MovingPuzzleEQManager&>(*WeekendQHandler::Instance->eqManager).firstStart;
    });
    auto& game = dynamic_cast<MovingPuzzleEQManager&>(*WeekendQHandler::Instance->eqManager);
    EXPECT_FALSE(game.curLevelQuestions.at(0)->IsActiveSelf());
    // Level C is the third, so only the third camera is on.
    for (int level = 0; level < 3; ++level) EXPECT_EQ(game.miniCamera.at(level)->IsActiveSelf(), level == 2);
    // The first stage is due six seconds after the start: not yet at 5.9, but there at 6.1.
    app.Wait(5.9);
    EXPECT_EQ(game.stepCount, 0);
    app.Wait(0.2);
    EXPECT_EQ(game.stepCount, 1);
    EXPECT_TRUE(game.backGroundAnim.at(1)->IsIn("Loading 1"));
    FinishRound(app, true);

    WaitForRound(app);
    for (const MovingPuzzleEQObject* goods : WaitForGoods(app, game)) Load(app, *goods);
    // Brackets the grading in the same way, between 0.9 and 1.1 seconds after the last load.
    app.Wait(0.9);
    EXPECT_EQ(WeekendQHandler::Instance->pointList.size(), 1);
    app.Wait(0.2);
    EXPECT_EQ(WeekendQHandler::Instance->pointList.size(), 2);
    EXPECT_FALSE(game.backGroundAnim.at(0)->GetBool("SecondClear"));
    FinishGame(app, false);
    // Only the first stage was played poorly, and one 2 among three points still leaves three
    // stars.
    EXPECT_EQ(StoredPoints(app), (std::vector{2, 0, 0}));
    EXPECT_EQ(StarsOnMap(), 3);
}

TEST(MovingPuzzle, AMisloadedThingComesBackAndCounts) {
    for (const bool errs : {false, true}) {
        PlayingGame app("{recipe: moving_puzzle}", "A");
        if (errs) {
            auto& game = app.Round<MovingPuzzleEQManager>();
            const std::vector<MovingPuzzleEQObject*> goods = WaitForGoods(app, game);
            const Vec2 home = Harness::CentreOf(goods.at(0)->Owner());
            Misload(app, goods, *goods.at(0));
            EXPECT_LT(glm::distance(Harness::CentreOf(goods.at(0)->Owner()), home), 0.01);
            // The shadow that was wrongly dropped on must stay visible for its own goods.
            EXPECT_TRUE(goods.at(1)->thisDefaultImage->IsActive());
            EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);
            EXPECT_EQ(game.correctCount, std::ssize(goods));
        }
        FinishGame(app, errs);
        // Poor play in all three stages gives 2 each time, which leaves a single star.
        EXPECT_EQ(StoredPoints(app), std::vector<int>(3, errs ? 2 : 0));
        EXPECT_EQ(StarsOnMap(), errs ? 1 : 3);
    }
}

}  // namespace
}  // namespace zendalo::testing
