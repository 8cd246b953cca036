/*
 * Plays the dart game from the map screen through its small steps to the stored point, and checks
 * its clock, its time-outs and the boards it builds. A question runs in a fixed order: a map is
 * chosen by a tap or by the game itself, the boards bring out their targets, each wanted picture
 * is hit, the next small step follows, and after the last one the game waits for its reset. The
 * helpers read the manager's flags to find out where in that order the game is, so a test has to
 * wait for the right state before it taps. The last but one test needs no harness and inspects
 * built boards directly.
 */
#include "weekend/games/tube_dart.h"

#include <fmt/ranges.h>

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Game = TubeDartEQManager;

/// How long a child takes to see and hit a picture.
constexpr double reaction = 0.6;

// The button of a map that has been played is inactive, so at(0) is the first map still left and
// the size tells how many remain.
std::vector<Object*> MapButtons(const Game& game) {
    std::vector<Object*> buttons;
    for (Object* button : game.selectBoard->Child(0).Children()) {
        if (button->IsActive()) buttons.push_back(button);
    }
    return buttons;
}

/// Waits until the map screen is up and takes a choice.
void WaitForMaps(Harness& app, Game& game) {
    app.WaitUntil("the map screen", [&] {
        return !game.isWaitingForReset && !game.isSelectingMapEnd &&
               (game.boardAnim->IsIn("First") || game.boardAnim->IsIn("Up"));
    });
}

bool AreTargetsOut(const Game& game) {
    // The check for an empty list is needed because all_of is true for no boards at all. A miss
    // hides its decoy, so after one this stays false until the boards bring out their targets
    // again.
    return game.isSelectingMapEnd && !game.isQuestionReady && !game.isTimeOut && !game.eqSets.empty() &&
           std::ranges::all_of(game.eqSets, [](const Ref<TubeDartEQSets>& board) {
               return board->isAnswerAnimEnd && std::ranges::all_of(board->eqObjects, [](const auto& target) {
                          return target->Owner().IsActive();
                      });
           });
}

const Object& Wanted(const TubeDartEQSets& board) {
    for (const Ref<TubeDartEQObjects>& target : board.eqObjects) {
        if (target->Owner().tag == "True") return target->Owner();
    }
    throw std::logic_error("a board has no wanted picture");
}

const Object& Decoy(const TubeDartEQSets& board) {
    for (const Ref<TubeDartEQObjects>& target : board.eqObjects) {
        // Decoys already hit are hidden, so repeated calls move on to the next one and throw once
        // none is left.
        if (target->Owner().tag == "False" && target->Owner().IsActive()) return target->Owner();
    }
    throw std::logic_error("a board has no decoy left");
}

/// Hits the wanted picture of every board of the small step, one after another.
void ClearStep(Harness& app, Game& game) {
    // Goes through a copy, because the waits let the game run on, and a change to its own list
    // would break the loop.
    for (const Ref<TubeDartEQSets>& board : std::vector(game.eqSets)) {
        // A board that was cleared earlier in the step is hidden and needs no second hit.
        if (!board->Owner().IsActive()) continue;
        app.Wait(reaction);
        app.Tap(Wanted(*board));
    }
}

/// Whether a map has been chosen, by the child or by the game when nobody chose.
bool IsMapChosen(const Game& game) {
    // Between the choice and isSelectingMapEnd there is a stretch in which the chosen map's
    // isPlayEnd is false, so both have to be looked at.
    return game.isSelectingMapEnd ||
           std::ranges::any_of(game.eqMapObjects, [](const auto& map) { return !map->isPlayEnd; });
}

/// Chooses the first map left, unless one is chosen already, and clears the small steps that are left. Played
/// poorly, each small step first misses and runs out of time.
void PlayDarts(Harness& app, Game& game, bool errs, const Moment& onMoment) {
    // Unlike WaitForMaps, this also accepts a map that is already chosen, since the game picks one
    // itself when the child is slow. For the same reason the choice is checked again after the
    // reaction time below.
    app.WaitUntil("the map screen", [&] {
        return !game.isWaitingForReset &&
               (IsMapChosen(game) || game.boardAnim->IsIn("First") || game.boardAnim->IsIn("Up"));
    });
    app.Wait(reaction);
    onMoment("start");
    if (!IsMapChosen(game)) app.Tap(*MapButtons(game).at(0));
    for (int played = 0;; ++played) {
        app.WaitUntil("the targets", [&] { return AreTargetsOut(game) || game.isWaitingForReset; });
        if (game.isWaitingForReset) break;
        // Remembered before the boards are cleared, so that the wait at the end of the loop can
        // tell that the game has moved on.
        const int step = game.smallStep;
        app.Wait(reaction);
        // The first two steps are each failed once and then cleared on their second run, so a poor
        // play still reaches the end of the question.
        if (errs && played < 2) {
            app.Tap(Decoy(*game.eqSets.at(0)));
            app.WaitUntil("the time-out", [&] { return game.isTimeOut; });
            app.Wait(0.5);
            if (played == 0) onMoment("middle");
            app.WaitUntil("the targets again", [&] { return AreTargetsOut(game); });
        } else if (played == 0) {
            onMoment("middle");
        }
        ClearStep(app, game);
        // A time-out also ends this wait: if the last hit came too late, the step starts again and
        // the loop plays it once more instead of hanging here.
        app.WaitUntil("the small step's end",
                      [&] { return game.smallStep != step || game.isWaitingForReset || game.isTimeOut; });
    }
    onMoment("end");
}

const GamePlayerOf<Game> player(PlayDarts);

TEST(TubeDart, AGameThatNobodyTouchesChoosesAMapAndStartsItsBoardsAgainAndAgain) {
    PlayingGame app("{recipe: dart_board}");
    Game& game = app.Round<Game>();
    const double reset = game.eqHandler->startTime;
    app.WaitUntil("a map", [&] { return game.boardAnim->GetBool("select"); }, 30);
    // Measured from the handler's start time, not from the test's own start, so loading does not
    // count. The wait for a choice comes first, then the time the pick itself takes.
    EXPECT_NEAR(Now() - reset, Game::autoSelectSeconds + Game::mapPickSeconds, 0.1);
    EXPECT_EQ(game.curLevelQuestion, game.curLevelQuestions.at(0));  // The first button is Atto's.
    app.Wait(Game::mapInSeconds);
    EXPECT_EQ(MapButtons(game).size(), 3);

    int timeOuts = 0;
    // Counts the moments at which isTimeOut turns true, not the frames in which it is true. Three
    // time-outs in 90 seconds leave the game on its first step with no point stored.
    for (bool wasTimeOut = false; Now() - reset < 90; app.Step()) {
        if (game.isTimeOut && !wasTimeOut) ++timeOuts;
        wasTimeOut = game.isTimeOut;
    }
    EXPECT_EQ(timeOuts, 3);
    EXPECT_EQ(game.smallStep, 0);
    EXPECT_TRUE(StoredPoints(app).empty());
}

TEST(TubeDart, AChosenMapPlaysItsOwnQuestionOnceAndItsStepsInTurn) {
    PlayingGame app("{recipe: dart_board}", "C");
    Game& game = app.Round<Game>();
    WaitForMaps(app, game);
    app.Tap(*game.selectBoard->Child(0).FindChild("Titi"));
    app.WaitUntil("the targets", [&] { return AreTargetsOut(game); });
    EXPECT_EQ(game.curLevelQuestion, game.curLevelQuestions.at(2));
    EXPECT_EQ(game.eqSets.size(), 3);

    // A miss hides that decoy and costs nothing; the clock stops only for a hit.
    const Object& decoy = Decoy(*game.eqSets[0]);
    app.Wait(reaction);
    app.Tap(decoy);
    app.Wait(TubeDartEQSets::incorrectSeconds + 0.1);
    EXPECT_FALSE(decoy.IsActive());
    app.Tap(Wanted(*game.eqSets[0]));
    app.Step();
    const float atHit = game.duration;
    app.Wait(1);
    EXPECT_FLOAT_EQ(game.duration, atHit);
    app.Wait(TubeDartEQSets::correctSeconds);
    // Of the 1 + correctSeconds waited since the hit, the clock has counted one second: it stood
    // still for correctSeconds and then went on.
    EXPECT_NEAR(game.duration, atHit + 1, 0.1);

    ClearStep(app, game);
    app.WaitUntil("the second step", [&] { return game.smallStep == 1 && AreTargetsOut(game); });
    EXPECT_EQ(game.eqSets.size(), 2);
    // The object of the first small step is switched off once the second one plays.
    EXPECT_FALSE(game.curLevelQuestion->Child(0).IsActiveSelf());
    ClearStep(app, game);
    app.WaitUntil("the point", [&] { return StoredPoints(app).size() == 1; });
    // The point is 0, the best, in spite of the decoy hit in the first step.
    EXPECT_EQ(StoredPoints(app), std::vector{0});

    WaitForMaps(app, game);
    std::vector<std::string> left;
    for (const Object* button : MapButtons(game)) left.push_back(button->name);
    // Titi has been played, so its button is gone and the other three keep their order.
    EXPECT_EQ(left, (std::vector<std::string>{"Atto", "Dinong", "Hug"}));
}

TEST(TubeDart, ATimeOutFailsEveryBoardAndTheStepCountsOneMistakeHoweverOftenItRanOut) {
    PlayingGame app("{recipe: dart_board}", "B");
    Game& game = app.Round<Game>();
    WaitForMaps(app, game);
    app.Tap(*MapButtons(game).at(0));
    app.WaitUntil("the targets", [&] { return AreTargetsOut(game); });
    // The clock already runs while the targets come out, so the time of the opening is taken off
    // to read the bar at ten seconds.
    app.Wait(10 - TubeDartEQSets::beginDelaySeconds - TubeDartEQSets::beginSeconds);
    EXPECT_NEAR(game.timerBar->Child(1).Child(0).localScale.x, 0.34, 0.01);

    for (int timeOut = 0; timeOut < 2; ++timeOut) {
        app.WaitUntil("the time-out", [&] { return game.isTimeOut; });
        const TubeDartEQSets& board = *game.eqSets.at(0);
        EXPECT_FALSE(game.timerBar->IsActive());
        EXPECT_TRUE(board.CharacterAnim->GetBool("fail"));
        app.Wait(0.1);
        EXPECT_TRUE(
            std::ranges::none_of(board.eqObjects, [](const auto& target) { return target->Owner().IsActive(); }));
        app.WaitUntil("the targets again", [&] { return AreTargetsOut(game); });
        // The clock starts afresh after each time-out, so when the targets are back it shows no
        // more than the opening.
        EXPECT_LT(game.duration, TubeDartEQSets::beginDelaySeconds + TubeDartEQSets::beginSeconds + 0.1);
    }
    ClearStep(app, game);
    app.WaitUntil("the second step", [&] { return game.smallStep == 1 && AreTargetsOut(game); });
    // The step ran out of time twice but counts as a single mistake, and it is counted by the time
    // the second step is up.
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);

    // A board cleared before the time-out comes back, and no board takes a tap in the pause.
    app.Wait(reaction);
    app.Tap(Wanted(*game.eqSets.at(0)));
    app.WaitUntil("the time-out", [&] { return game.isTimeOut; });
    app.Step();
    for (const Ref<TubeDartEQSets>& board : game.eqSets) EXPECT_TRUE(board->Owner().IsActive());
    app.Tap(Wanted(*game.eqSets.at(0)));
    app.Step();
    // The one clear is the hit before the time-out. A tap accepted in the pause would make it 2
    // and set the character's "complete".
    EXPECT_EQ(game.clearCount, 1);
    EXPECT_FALSE(game.eqSets.at(0)->CharacterAnim->GetBool("complete"));
}

TEST(TubeDart, NoMapIsChosenBetweenAQuestionsEndAndTheNextOne) {
    PlayingGame app("{recipe: dart_board}");
    Game& game = app.Round<Game>();
    WaitForMaps(app, game);
    app.Tap(*MapButtons(game).at(0));
    app.WaitUntil("the targets", [&] { return AreTargetsOut(game); });
    ClearStep(app, game);
    app.WaitUntil("the second step", [&] { return game.smallStep == 1 && AreTargetsOut(game); });
    // Late, so that the clock passes the map screen's wait before the next question is set up.
    for (const Ref<TubeDartEQSets>& board : std::vector(game.eqSets)) {
        // Each hit waits for the animation of the one before and for a late clock. The duration
        // then passes autoSelectSeconds during the reset, which is when the game could wrongly
        // choose a map by itself.
        app.WaitUntil("late", [&] { return game.isCorrectAnimEnd && game.duration > 18.5; });
        app.Tap(Wanted(*board));
    }
    app.WaitUntil("the question's end", [&] { return game.isWaitingForReset; });
    const auto areChoosable = [&] {
        return std::ranges::all_of(game.eqMapObjects, [](const auto& map) { return map->isPlayEnd; });
    };
    // A tap in the pause must not choose a map either. The loop below checks in each frame until
    // the reset is over that no map has been taken.
    app.Tap(*MapButtons(game).at(0));
    bool wasPastWait = false;
    for (; game.isWaitingForReset; app.Step()) {
        wasPastWait = wasPastWait || game.duration > Game::autoSelectSeconds;
        ASSERT_TRUE(areChoosable());
    }
    // Proves that the dangerous moment did occur. Without it the test would also pass if the clock
    // never got past the wait.
    EXPECT_TRUE(wasPastWait);
    EXPECT_EQ(MapButtons(game).size(), 3);
    EXPECT_EQ(StoredPoints(app), std::vector{0});
    const double reset = game.eqHandler->startTime;
    app.WaitUntil("a map", [&] { return MapButtons(game).size() == 2; }, 30);
    // The wait starts anew at the reset. It is longer by mapInSeconds than the one measured for an
    // untouched game, because this one lasts until the chosen button has gone and not just until
    // "select" is set.
    EXPECT_NEAR(Now() - reset, Game::autoSelectSeconds + Game::mapPickSeconds + Game::mapInSeconds, 0.1);
}

/// Whatever the game picks from a decoy's set, no picture can show twice on a board, nor the wanted one among the
/// decoys, and the boards that are up together want different pictures. A set holds as many variants as the game
/// picks from, and some boards still have one.
TEST(TubeDart, NoBoardCanShowAPictureTwiceNorAskWhatItsNeighbourAsks) {
    int sets = 0;
    // Boards are drawn by seed, so several seeds are tried to meet different mixtures of pictures.
    for (int seed = 0; seed < 12; ++seed) {
        Object root("game");
        BuildGame(root, "dart_board", "dart " + std::to_string(seed));
        int boards = 0;
        std::map<const Object*, std::vector<std::string>> askedInStep;
        // A std::function, since the lambda has to call itself while it walks down the whole tree.
        const std::function<void(Object&)> check = [&](Object& object) {
            for (Object* child : object.Children()) check(*child);
            if (!object.Find<TubeDartEQSets>()) return;
            ++boards;
            std::vector<std::string> shown;
            for (Object* target : object.Child(0).Children()) {
                if (target->name.find("Element") == std::string::npos) continue;
                const Object& set = target->Child(0);
                const int variants = set.name == "extra" ? 1 : set.name == "hug" ? 5 : 4;
                EXPECT_EQ(set.ChildCount(), variants) << set.name;
                sets += variants > 1;
                // Collects all variants of a set, not just the one a game would pick. If the names
                // are unique across the board, no pick can clash: two sets of four, for example,
                // must give eight different names.
                for (const Object* picture : set.Children()) shown.push_back(picture->name);
                // Grouped by the board's parent, the small step, because boards of different steps
                // are not up together and may ask for the same picture.
                if (target->tag == "True") askedInStep[object.Parent()].push_back(set.Child(0).name);
            }
            EXPECT_EQ(std::set(shown.begin(), shown.end()).size(), shown.size())
                << fmt::format("seed {}: {}", seed, fmt::join(shown, ", "));
        };
        check(root);
        EXPECT_GT(boards, 0);
        for (const auto& [step, asked] : askedInStep) {
            EXPECT_EQ(std::set(asked.begin(), asked.end()).size(), asked.size())
                << fmt::format("seed {}: {}", seed, fmt::join(asked, ", "));
        }
    }
    // Makes sure that sets with several variants were met. Boards whose sets all hold a single
    // picture would pass the checks without testing any choice.
    EXPECT_GT(sets, 0);
}

TEST(TubeDart, AWholeGameIsGradedByItsMistakes) { ExpectGradedByMistakes("{recipe: dart_board}", "A"); }

}  // namespace
}  // namespace zendalo::testing
