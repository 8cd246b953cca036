#include "weekend/games/cavity_shell.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Game = CavityShellEQManager;
using Tooth = CavityShellEQObject;

constexpr double reaction = 0.6;

bool CanBeTapped(const Game& game) {
    return !game.eqObjects.empty() && std::ranges::all_of(game.eqObjects, [](const Ref<Tooth>& tooth) {
        return tooth->Get<Button>().interactable;
    });
}

const Tooth& Answer(const Game& game) {
    return **std::ranges::find_if(game.eqObjects, [](const Ref<Tooth>& tooth) { return tooth->isAnswer; });
}

const Tooth& WrongTooth(const Game& game, int skip) {
    for (const Ref<Tooth>& tooth : game.eqObjects) {
        if (!tooth->isAnswer && skip-- == 0) return *tooth;
    }
    return *game.eqObjects.at(0);
}

bool Shows(const Ref<Object>& part) { return part->IsActiveSelf(); }

/// Watches the greeting and the swaps, and taps the tooth that hides the cavity; played poorly, first two others.
/// The child may have watched them already.
void PlayTeeth(Harness& app, Game& game, bool errs, const Moment& onMoment) {
    app.WaitUntil("the greeting", [&] { return game.cavityAnim->GetBool("in") || CanBeTapped(game); });
    app.Wait(0.5);
    onMoment("start");
    app.WaitUntil("a swap", [&] {
        return CanBeTapped(game) ||
               std::ranges::any_of(game.eqObjects, [](const Ref<Tooth>& tooth) { return Shows(tooth->sweats.at(0)); });
    });
    app.Wait(0.25);
    onMoment("middle");
    app.WaitUntil("the teeth can be tapped", [&] { return CanBeTapped(game); });
    for (int miss = 0; errs && miss < WeekendQHandler::worstPoint; ++miss) {
        app.Wait(reaction);
        app.Tap(WrongTooth(game, miss).Owner());
        app.WaitUntil("the teeth can be tapped again", [&] { return CanBeTapped(game); });
    }
    app.Wait(reaction);
    app.Tap(Answer(game).Owner());
    app.Wait(1);
    onMoment("end");
}

const GamePlayerOf<Game> player(PlayTeeth);

TEST(CavityShell, TheTeethSwapAsOftenAsTheLevelSaysAndTheCavityGoesWithItsTooth) {
    const struct {
        const char* level;
        std::vector<int> swaps;
    } levels[] = {{"A", {3, 3, 3, 4, 4}}, {"C", {5, 5, 5, 5, 5}}};
    for (const auto& [level, swaps] : levels) {
        PlayingGame app("{recipe: cavity_shell}", level);
        for (std::size_t question = 0; question < swaps.size(); ++question) {
            const int expected = swaps[question];
            Game& game = app.Round<Game>();
            app.WaitUntil("the cavity goes in", [&] { return game.cavityAnim->GetBool("in"); });
            const Tooth* followed = &Answer(game);
            int count = 0;
            while (!CanBeTapped(game)) {
                app.Step();
                std::vector<std::pair<int, int>> moving;  // Place in the row, and "moving".
                for (int i = 0; i < std::ssize(game.eqObjects); ++i) {
                    const int value = game.eqObjects[i]->Get<Animator>().GetInteger("moving");
                    if (value != 0) moving.emplace_back(i, value);
                }
                if (moving.empty()) continue;
                ASSERT_EQ(moving.size(), 2) << level;
                const auto [lo, left] = moving[0];
                const auto [hi, right] = moving[1];
                EXPECT_EQ(left, 20 + hi - lo);
                EXPECT_EQ(right, 10 + hi - lo);
                if (followed == game.eqObjects[lo].Get()) followed = game.eqObjects[hi].Get();
                else if (followed == game.eqObjects[hi].Get()) followed = game.eqObjects[lo].Get();
                ++count;
            }
            EXPECT_EQ(count, expected) << level;
            EXPECT_EQ(std::ranges::count_if(game.eqObjects, [](const Ref<Tooth>& tooth) { return tooth->isAnswer; }),
                      1);
            EXPECT_EQ(&Answer(game), followed);
            EXPECT_EQ(game.cavity->Parent(), &followed->Owner());
            EXPECT_FLOAT_EQ(game.cavity->LocalPosition().x, game.posX);
            app.Tap(followed->Owner());
            app.WaitUntil("the point", [&] { return StoredPoints(app).size() == question + 1; });
        }
    }
}

TEST(CavityShell, AWrongTapBlocksTheTeethForASecondAndTheRightOneCelebratesBeforeThePoint) {
    PlayingGame app("{recipe: cavity_shell}", "B");
    Game& game = app.Round<Game>();
    app.WaitUntil("the teeth can be tapped", [&] { return CanBeTapped(game); });
    const Tooth& wrong = WrongTooth(game, 0);
    app.Tap(wrong.Owner());
    EXPECT_TRUE(Shows(wrong.faces.at(3)));
    EXPECT_FALSE(CanBeTapped(game));
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);
    app.Tap(Answer(game).Owner());  // Not delivered.
    EXPECT_TRUE(StoredPoints(app).empty());
    app.WaitUntil("the teeth can be tapped again", [&] { return CanBeTapped(game); });
    EXPECT_TRUE(Shows(wrong.faces.at(1)));

    app.Tap(Answer(game).Owner());
    const double tapped = Now();
    EXPECT_TRUE(game.cavityAnim->GetBool("out"));
    EXPECT_TRUE(std::ranges::all_of(game.eqObjects, [](const Ref<Tooth>& tooth) { return Shows(tooth->faces.at(0)); }));
    EXPECT_FALSE(CanBeTapped(game));
    app.WaitUntil("the point", [&] { return !StoredPoints(app).empty(); });
    EXPECT_NEAR(Now() - tapped, 2, 0.1);
    EXPECT_EQ(StoredPoints(app), std::vector{1});
}

TEST(CavityShell, AWholeGameIsGradedByItsMistakes) { ExpectGradedByMistakes("{recipe: cavity_shell}", "B"); }

}  // namespace
}  // namespace zendalo::testing
