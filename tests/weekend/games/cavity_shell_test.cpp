/*
 * Plays a shell game with teeth: a cavity goes into one of them, the teeth swap places, and the
 * child has to tap the one that hides it. PlayTeeth finds that tooth by its movement on the screen
 * through WatchTheCavity, while the tests look it up by its isAnswer flag. Both rest on
 * CanBeTapped, which marks the end of the swaps and of the block after a wrong tap. Watching has
 * to begin before the teeth can be tapped; a later start leaves PlayTeeth to try one tooth after
 * another.
 */
#include "weekend/games/cavity_shell.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Game = CavityShellEQManager;
using Tooth = CavityShellEQObject;

constexpr double reaction = 0.6;

// The check for an empty list matters because all_of is true of no teeth at all, so a wait on this
// would end before the teeth exist.
bool CanBeTapped(const Game& game) {
    return !game.eqObjects.empty() && std::ranges::all_of(game.eqObjects, [](const Ref<Tooth>& tooth) {
        return tooth->Get<Button>().interactable;
    });
}

const Tooth& Answer(const Game& game) {
    return **std::ranges::find_if(game.eqObjects, [](const Ref<Tooth>& tooth) { return tooth->isAnswer; });
}

// Counts only the wrong teeth, as skip-- runs after the isAnswer check: with the answer in place
// 0, a skip of 1 gives the tooth in place 2. Too large a skip gives the first tooth, answer or
// not.
const Tooth& WrongTooth(const Game& game, int skip) {
    for (const Ref<Tooth>& tooth : game.eqObjects) {
        if (!tooth->isAnswer && skip-- == 0) return *tooth;
    }
    return *game.eqObjects.at(0);
}

bool Shows(const Ref<Object>& part) { return part->IsActiveSelf(); }

Vec2 PlaceOf(const Tooth& tooth) { return Harness::CentreOf(tooth.Owner()); }

/// The tooth nearest to a place on the screen, if one is within `reach` of it.
const Tooth* ToothAt(const Game& game, Vec2 place, float reach = std::numeric_limits<float>::infinity()) {
    const Tooth* nearest = nullptr;
    for (const Ref<Tooth>& tooth : game.eqObjects) {
        const float distance = glm::distance(PlaceOf(*tooth), place);
        if (distance < reach && (!nearest || distance < glm::distance(PlaceOf(*nearest), place))) nearest = &*tooth;
    }
    return nearest;
}

/// The teeth look alike, so a child who wants the cavity must see which tooth it goes into and keep their eyes on
/// that tooth through every swap, frame by frame. Returns where the eyes are once the teeth can be tapped, or
/// nothing if the child came too late to see the cavity go in.
std::optional<Vec2> WatchTheCavity(Harness& app, Game& game, const Moment& onMoment) {
    const Object& cavity = *game.cavity->Children().at(0);
    // Waits for whichever comes first, so a round joined after the swaps does not hang here
    // waiting for a cavity to show.
    app.WaitUntil("the greeting", [&] { return cavity.IsActive() || CanBeTapped(game); });
    if (CanBeTapped(game)) return std::nullopt;
    std::optional<Vec2> eyes = PlaceOf(*ToothAt(game, Harness::CentreOf(cavity)));
    float gap = std::numeric_limits<float>::infinity();  // Between neighbours at rest.
    for (const Ref<Tooth>& tooth : game.eqObjects) {
        for (const Ref<Tooth>& other : game.eqObjects) {
            if (other != tooth) gap = std::min(gap, glm::distance(PlaceOf(*tooth), PlaceOf(*other)));
        }
    }
    app.Wait(0.5);
    onMoment("start");
    constexpr int framesIntoASwap = 15;
    Vec2 motion{0};
    int framesSwapped = 0;
    while (!CanBeTapped(game)) {
        app.Step();
        // The eyes follow the motion; a tooth that is not where the eyes expect it is not the one.
        if (const Tooth* followed = ToothAt(game, *eyes + motion, gap / 2)) {
            // Taken before the eyes move, as it is the step from their old place. Eyes that go
            // from 3.0 to 3.2 expect the tooth near 3.4 next, which tells it from one crossing the
            // other way. With none within half a gap, eyes and motion stay as they are.
            motion = PlaceOf(*followed) - *eyes;
            eyes = PlaceOf(*followed);
        }
        const bool isSwapping =
            std::ranges::any_of(game.eqObjects, [](const Ref<Tooth>& tooth) { return Shows(tooth->sweats.at(0)); });
        // Counts the first frame with sweat and each frame after it, sweating or not, so the count
        // equals 15 only once. The middle is not told if the teeth can be tapped sooner.
        if ((framesSwapped += framesSwapped > 0 || isSwapping) == framesIntoASwap) onMoment("middle");
    }
    return eyes;
}

/// Watches the greeting and the swaps, and taps the tooth that the cavity went into; played poorly, first two others.
/// A child who came too late to see it taps one tooth after another.
void PlayTeeth(Harness& app, Game& game, bool errs, const Moment& onMoment) {
    const std::optional<Vec2> eyes = WatchTheCavity(app, game, onMoment);
    app.WaitUntil("the teeth can be tapped", [&] { return CanBeTapped(game); });
    const int before = std::ssize(WeekendQHandler::Instance->pointList);
    // A handler that is gone counts as a point given, and is tested first so that its list is not
    // read through null.
    const auto isPointGiven = [&] {
        return !WeekendQHandler::Instance || std::ssize(WeekendQHandler::Instance->pointList) > before;
    };
    std::vector<const Tooth*> order;  // In the order that they are tapped.
    for (const Ref<Tooth>& tooth : game.eqObjects) order.push_back(&*tooth);
    // Null for a late child; no tooth in the order equals it, so the loop below goes on until a
    // point is given or the teeth run out.
    const Tooth* watched = eyes ? ToothAt(game, *eyes) : nullptr;
    if (watched) {
        std::erase(order, watched);
        // Capped at the number of other teeth so that the insertion stays inside the list: with
        // two others and two misses, the watched tooth goes third.
        const int misses = errs ? std::min<int>(WeekendQHandler::worstPoint, std::ssize(order)) : 0;
        order.insert(order.begin() + misses, watched);
    }
    for (const Tooth* tooth : order) {
        app.Wait(reaction);
        app.Tap(tooth->Owner());
        if (tooth == watched) break;
        // The right tooth leaves the teeth blocked until its point, so waiting for the teeth alone
        // could hang on a late child's lucky tap.
        app.WaitUntil("the teeth can be tapped again", [&] { return CanBeTapped(game) || isPointGiven(); });
        if (isPointGiven()) break;
    }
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
                // Each frame with movement counts as one swap, so this relies on "moving" being
                // nonzero for a single frame per swap.
                if (moving.empty()) continue;
                ASSERT_EQ(moving.size(), 2) << level;
                const auto [lo, left] = moving[0];
                const auto [hi, right] = moving[1];
                // The list is read in order, so lo comes before hi: a swap of places 0 and 2 gives
                // 22 to the first tooth and 12 to the second.
                EXPECT_EQ(left, 20 + hi - lo);
                EXPECT_EQ(right, 10 + hi - lo);
                // The cavity passes to the other tooth object of the swap. Without the else, the
                // second test would match the new value and hand it straight back.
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
    // One mistake gives a 1: the tap on the answer during the block added neither a point nor a
    // mistake.
    EXPECT_EQ(StoredPoints(app), std::vector{1});
}

TEST(CavityShell, AWholeGameIsGradedByItsMistakes) { ExpectGradedByMistakes("{recipe: cavity_shell}", "B"); }

TEST(CavityShell, EyesThatFollowTheSwapsEndOnTheCavityAndALateChildTriesToothAfterTooth) {
    for (const char* level : {"A", "B", "C"}) {
        PlayingGame app("{recipe: cavity_shell}", level);
        for (std::size_t question = 0; question < 4; ++question) {
            Game& game = app.Round<Game>();
            const std::optional<Vec2> eyes = WatchTheCavity(app, game, [](const std::string&) {});
            ASSERT_TRUE(eyes) << level;
            EXPECT_EQ(ToothAt(game, *eyes), &Answer(game)) << level << question;
            app.Tap(Answer(game).Owner());
            app.WaitUntil("the point", [&] { return StoredPoints(app).size() == question + 1; });
        }
        Game& game = app.Round<Game>();
        // Waiting first makes the child late: WatchTheCavity then returns nothing, and PlayTeeth
        // taps in list order until the fifth point.
        app.WaitUntil("the teeth can be tapped", [&] { return CanBeTapped(game); });
        PlayTeeth(app, game, false, [](const std::string&) {});
        app.WaitUntil("the point", [&] { return StoredPoints(app).size() == 5; });
    }
}

}  // namespace
}  // namespace zendalo::testing
