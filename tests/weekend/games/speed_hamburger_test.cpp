/*
 * Plays burger games through the harness and checks how the parts, buttons, stacked layers and
 * ending follow from taps and lost time. Play and the tests share one rhythm: WaitForPart blocks
 * until the clock of a part runs or an ending shows, Buttons sorts the answers into wanted and
 * wrong, and the taps or a time-out then stop the clock. That stop matters, because WaitForPart
 * looks at nothing but the running clock and the endings, and would return at once for a part that
 * is still open.
 */
#include "weekend/games/speed_hamburger.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

constexpr double reactionSeconds = 0.5;

bool IsOver(const SpeedHamburgerEQManager& game) {
    return std::ranges::any_of(game.clearAnim, [](const Ref<Object>& ending) { return ending->IsActive(); });
}

// The pointers are borrowed from the game's own button list and keep its order, so at(0) is the
// first match and back() the last. Fetch them again for each part instead of keeping them.
std::vector<const SpeedHamburgerEQButton*> Buttons(const SpeedHamburgerEQManager& game, bool wanted) {
    std::vector<const SpeedHamburgerEQButton*> found;
    for (const Ref<SpeedHamburgerEQButton>& button : game.selectButtonUI) {
        if (button->correctBool == wanted) found.push_back(&*button);
    }
    return found;
}

/// Waits until the part can be played, or the burger is done.
bool WaitForPart(Harness& app, const SpeedHamburgerEQManager& game) {
    app.WaitUntil("a part of the burger is ready", [&] { return game.timeStart || IsOver(game); }, 30);
    return !IsOver(game);
}

/// Taps the wanted buttons of every part like a child, a moment apart. A poor play taps a wrong button in each part
/// and lets the first parts run out of time.
void Play(Harness& app, SpeedHamburgerEQManager& game, bool errs, const Moment& onMoment) {
    // Ends when WaitForPart reports an ending, so the number of parts need not be known here and
    // differs by level.
    for (int part = 0; WaitForPart(app, game); ++part) {
        app.Wait(reactionSeconds);
        if (part == 0) onMoment("start");
        if (errs) {
            app.Tap(Buttons(game, false).at(0)->Owner());
            app.Wait(reactionSeconds);
        }
        if (errs && part < WeekendQHandler::worstPoint) {
            // Waits for the clock to stop before going round again. Otherwise WaitForPart would
            // take the part being lost for the next one and count it twice.
            app.WaitUntil("the part runs out of time", [&] { return !game.timeStart; });
            continue;
        }
        for (const SpeedHamburgerEQButton* button : Buttons(game, true)) {
            // Fires before the last wanted tap of the third part, while that part is still open
            // with its other wanted buttons ticked.
            if (part == 2 && button == Buttons(game, true).back()) onMoment("middle");
            app.Tap(button->Owner());
            app.Wait(reactionSeconds);
        }
    }
    app.Wait(1);
    onMoment("end");
}

const GamePlayerOf<SpeedHamburgerEQManager> player(Play);

TEST(SpeedHamburger, EachLevelAsksForItsLayersWithTheWantedLookOnTheRightButtons) {
    const struct {
        std::string level;
        std::vector<int> parts;
        int buttons, wanted;
    } levels[] = {{"A", {0, 1, 2, 4, 6}, 6, 2}, {"B", {0, 1, 2, 3, 4, 6}, 9, 5}, {"C", {0, 1, 2, 3, 4, 5, 6}, 12, 6}};
    // Level A, for example, leaves out parts 3 and 5 and shows 6 buttons with 2 wanted, while C
    // asks for all seven parts with 12 buttons and 6 wanted.
    for (const auto& [level, parts, buttons, wanted] : levels) {
        PlayingGame app("{recipe: burger_rush}", level);
        auto& game = app.Round<SpeedHamburgerEQManager>();
        EXPECT_EQ(game.spriteSettingNum, parts) << level;
        for (std::size_t part = 0; part < parts.size(); ++part) {
            ASSERT_TRUE(WaitForPart(app, game)) << level;
            const Asset<Sprite> wantedLook = game.selectSprite.at(0);
            EXPECT_EQ(game.exampleImage->sprite, wantedLook);
            EXPECT_EQ(std::ssize(game.selectButtonUI), buttons);
            const auto right = Buttons(game, true);
            ASSERT_EQ(std::ssize(right), wanted) << level;
            // A repeated entry in correctNumber would make the set smaller than the number of
            // right buttons.
            EXPECT_EQ(std::set(game.correctNumber.begin(), game.correctNumber.end()).size(), right.size());
            for (const Ref<SpeedHamburgerEQButton>& button : game.selectButtonUI) {
                // Checked in both directions: a right button has the wanted look, and a wrong one
                // must not have it, or a child could tap a matching picture and get nothing for
                // it.
                EXPECT_EQ(button->childrenImage->sprite == wantedLook, button->correctBool);
                EXPECT_NE(std::ranges::find(game.selectSprite, button->childrenImage->sprite), game.selectSprite.end());
            }
            for (const SpeedHamburgerEQButton* button : right) app.Tap(button->Owner());
        }
        app.WaitUntil("the burger is done", [&] { return IsOver(game); });
        EXPECT_EQ(game.burgerNum, std::ssize(parts));
    }
}

TEST(SpeedHamburger, ATickedButtonTakesNoSecondTapAndAWrongOneCountsNothing) {
    PlayingGame app("{recipe: burger_rush}", "B");
    auto& game = app.Round<SpeedHamburgerEQManager>();
    ASSERT_TRUE(WaitForPart(app, game));
    const SpeedHamburgerEQButton& right = *Buttons(game, true).at(0);
    app.Tap(right.Owner());
    app.Tap(right.Owner());
    app.Tap(Buttons(game, false).at(0)->Owner());
    // Three taps, one of them counted. Level B wants five buttons, so the part is still open and
    // its clock must still run.
    EXPECT_EQ(game.correctCount, 1);
    EXPECT_TRUE(right.selectImage->IsEnabled());
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
    EXPECT_TRUE(game.timeStart);
}

TEST(SpeedHamburger, ALostPartStacksNothingAndTheNextTakesItsPlace) {
    PlayingGame app("{recipe: burger_rush}");
    auto& game = app.Round<SpeedHamburgerEQManager>();
    ASSERT_TRUE(WaitForPart(app, game));
    app.WaitUntil("the first part runs out of time", [&] { return !game.timeStart; });
    EXPECT_EQ(game.burgerNum, 0);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);
    ASSERT_TRUE(WaitForPart(app, game));
    // stageNum moves on with a lost part while burgerNum does not. The second part therefore lands
    // in the first slot, burgerObject 0, but with its own picture, burgerSprites 1.
    EXPECT_EQ(game.stageNum, 2);
    for (const SpeedHamburgerEQButton* button : Buttons(game, true)) app.Tap(button->Owner());
    EXPECT_EQ(game.burgerNum, 1);
    EXPECT_EQ(game.burgerObject.at(0)->Get<Image>().sprite, game.burgerSprites.at(1));
}

TEST(SpeedHamburger, ASecondPartChangeReplacesTheOneStillRunning) {
    PlayingGame app("{recipe: burger_rush}");
    auto& game = app.Round<SpeedHamburgerEQManager>();
    ASSERT_TRUE(WaitForPart(app, game));
    for (const SpeedHamburgerEQButton* button : Buttons(game, true)) app.Tap(button->Owner());
    app.Wait(0.5);
    // Completing the part has already set off a change, and this call starts another half a second
    // later. If both ran to their end, stageNum would go from 1 to 3, which is why it is read
    // again after a further 1.5 seconds.
    game.Call("NextBurgerPartsCoroutine");
    WaitForPart(app, game);
    EXPECT_EQ(game.stageNum, 2);
    app.Wait(1.5);
    EXPECT_EQ(game.stageNum, 2) << "a part was skipped";
    EXPECT_TRUE(game.timeStart);
}

TEST(SpeedHamburger, TheEndingAndThePointFollowTheLostParts) {
    // The point doubles as the index of the ending in clearAnim. No lost part gives 0, the best,
    // one gives 1, and three give 2.
    for (const auto& [lost, point] : {std::pair(0, 0), std::pair(1, 1), std::pair(3, 2)}) {
        PlayingGame app("{recipe: burger_rush}");
        auto& game = app.Round<SpeedHamburgerEQManager>();
        for (int part = 0; WaitForPart(app, game); ++part) {
            if (part < lost) {
                app.WaitUntil("the part runs out of time", [&] { return !game.timeStart; });
                continue;
            }
            for (const SpeedHamburgerEQButton* button : Buttons(game, true)) app.Tap(button->Owner());
        }
        EXPECT_TRUE(game.clearAnim.at(point)->IsActive()) << lost;
        FinishGame(app, false);
        EXPECT_EQ(StoredPoints(app), std::vector{point}) << lost;
    }
}

TEST(SpeedHamburger, PlaysAreGradedAndANeglectedGameStillEnds) {
    ExpectGradedByMistakes("{recipe: burger_rush}", "C");
    ExpectUntouchedGameEnds("{recipe: burger_rush}", "B", 150);
}

}  // namespace
}  // namespace zendalo::testing
