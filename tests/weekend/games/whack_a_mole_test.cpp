/*
 * Plays the mole game by waiting for moles to come up and tapping them, and checks where they
 * appear, what a hit or a miss does, and how the question gets its point. The mole at index 0 is
 * the wanted one and index 1 serves as a decoy. Most taps go through TapWhenSeen, which steps the
 * game frame by frame and gives up once the question has its point or the mole is switched off.
 * Tests first wait for isBeginAnimEnd, after which the moles start to play.
 */
#include "weekend/games/whack_a_mole.h"

#include <set>

#include "runtime/world.h"
#include "sessions/contents_controller.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

constexpr double reactionSeconds = 0.5;

bool IsUp(const WhackAMoleEQObject& mole) { return mole.animator->IsIn("Up"); }

/// Waits until the mole has been in sight for as long as a child needs to react, and taps it. False if the question
/// has ended first.
bool TapWhenSeen(Harness& app, const WhackAMoleEQObject& mole) {
    // A negative value means that the mole is not in sight. It is set back whenever the mole goes
    // down, so the reaction time has to pass within one appearance.
    double seen = -1;
    // The question is open while there are as many points as questions before it. At index 0 the
    // list is empty, and the first point makes its size 1 and ends the loop.
    while (WeekendQHandler::Instance->pointList.size() ==
           static_cast<std::size_t>(ContentsController::Instance->questionIndex)) {
        if (!IsUp(mole)) {
            seen = -1;
        } else if (seen < 0) {
            seen = Now();
        } else if (Now() - seen >= reactionSeconds) {
            app.Tap(mole.Owner());
            return true;
        }
        app.Step();
        if (!mole.Owner().IsActive()) return false;
    }
    return false;
}

/// Hits the wanted mole three times; poorly, it only hits others and lets the time run out.
void PlayMoles(Harness& app, WhackAMoleEQManager& game, bool errs, const Moment& onMoment) {
    app.WaitUntil("the moles come out", [&] { return game.isBeginAnimEnd; });
    onMoment("start");
    if (errs) {
        // The result is ignored on purpose: a poor play goes on to the time limit whether or not
        // both decoys could be hit.
        for (int i = 0; i < 2; ++i) TapWhenSeen(app, *game.eqObjects.at(1));
        onMoment("middle");
        app.WaitUntil("the time is up", [&] { return game.isTimeOut; }, 120);
        onMoment("end");
        return;
    }
    const WhackAMoleEQObject& target = *game.eqObjects.at(0);
    for (int hit = 0; hit < WhackAMoleEQManager::hitsToWin; ++hit) {
        if (hit == 2) onMoment("middle");
        // A failed ASSERT leaves this function and not the test that called it, so the "end"
        // moment is then not reported.
        ASSERT_TRUE(TapWhenSeen(app, target));
        // Until the animation has left "Up", the mole would still count as seen and the next tap
        // could fall on a mole that is already hit.
        app.WaitUntil("the mole has been hit", [&] { return !IsUp(target); });
    }
    app.Wait(0.6);
    onMoment("end");
}

const GamePlayerOf<WhackAMoleEQManager> player(PlayMoles);

std::set<std::pair<long, long>> HolesOf(const WhackAMoleEQManager& game) {
    std::set<std::pair<long, long>> holes;
    // Rounded to whole units, so that positions can be compared exactly and kept in a set in spite
    // of small float differences.
    for (const Vec2 at : game.holePosition) holes.insert({std::lround(at.x), std::lround(at.y)});
    return holes;
}

TEST(WhackAMoleEQ, MolesPopFromFreeHolesOfTheLevelInFrontOfTheRowBehindAlsoAroundHits) {
    for (const auto& [level, holeCount] : {std::pair("A", 6), std::pair("C", 8)}) {
        PlayingGame app("{recipe: mole_patch}", level);
        auto& game = app.Round<WhackAMoleEQManager>();
        app.WaitUntil("the moles come out", [&] { return game.isBeginAnimEnd; });
        ASSERT_EQ(game.HoleCount(), holeCount);
        const auto holes = HolesOf(game);
        // Lies between the first and the last hole in height, which splits the holes into a back
        // row above it and a front row below.
        const float middle = (game.holePosition.front().y + game.holePosition.back().y) / 2;
        const WhackAMoleEQObject& target = *game.eqObjects.at(0);
        std::set<std::pair<long, long>> used;
        double targetSeen = -1;
        for (int frame = 0; frame < 1800 && !game.isTimeOut; ++frame) {
            std::set<std::pair<long, long>> taken;
            // The starting values let a row without moles pass: with nobody up at all, -1 is less
            // than 1000.
            int lastBehind = -1, firstInFront = 1000;
            for (const Ref<WhackAMoleEQObject>& mole : game.eqObjects) {
                if (!mole->animator->GetBool("begin")) continue;
                const Vec3 at = mole->Owner().LocalPosition();
                const std::pair hole{std::lround(at.x), std::lround(at.y)};
                EXPECT_TRUE(holes.contains(hole)) << level;
                EXPECT_TRUE(taken.insert(hole).second) << "two moles in one hole at " << level;
                used.insert(hole);
                // Later siblings are drawn over earlier ones. If the back row has orders 2 and 4,
                // the front row must start at 5 or higher.
                const int order = mole->Owner().SiblingIndex();
                if (at.y > middle) lastBehind = std::max(lastBehind, order);
                else firstInFront = std::min(firstInFront, order);
            }
            EXPECT_LT(lastBehind, firstInFront) << "a mole of the back row is drawn in front, at " << level;
            // Now and then the wanted one is hit, which freezes the others for a while.
            targetSeen = !IsUp(target) ? -1 : targetSeen < 0 ? Now() : targetSeen;
            // Stops after two hits, since a third would end the question and with it the watching
            // of the holes.
            if (targetSeen >= 0 && Now() - targetSeen > 0.8 && game.eqHandler->correctAnswerCount < 2) {
                app.Tap(target.Owner());
                targetSeen = -1;
                // Looked at before the next step, so the moles must be sent down by the tap
                // itself.
                for (const Ref<WhackAMoleEQObject>& mole : game.eqObjects)
                    EXPECT_FALSE(mole->animator->GetBool("begin")) << "a hit sends every mole down, at " << level;
            }
            app.Step();
        }
        EXPECT_EQ(game.eqHandler->correctAnswerCount, 2) << level;
        EXPECT_GT(used.size(), 3u) << level;
    }
}

TEST(WhackAMoleEQ, ADecoyOnlySpeedsUpAndEachHitLightsALight) {
    PlayingGame app("{recipe: mole_patch}", "B");
    auto& game = app.Round<WhackAMoleEQManager>();
    app.WaitUntil("the moles come out", [&] { return game.isBeginAnimEnd; });
    const WhackAMoleEQObject& decoy = *game.eqObjects.at(1);
    ASSERT_TRUE(TapWhenSeen(app, decoy));
    // A decoy answers with a faster animation and a sound. Just over a second later it is back at
    // normal speed, and neither answer count has changed.
    EXPECT_EQ(decoy.animator->speed, WhackAMoleEQObject::failSpeed);
    EXPECT_TRUE(game.incorrectAudio->IsPlaying());
    app.Wait(1.1);
    EXPECT_EQ(decoy.animator->speed, 1);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
    EXPECT_EQ(game.eqHandler->correctAnswerCount, 0);

    const WhackAMoleEQObject& target = *game.eqObjects.at(0);
    for (int hit = 1; hit <= 3; ++hit) {
        ASSERT_TRUE(TapWhenSeen(app, target));
        app.Step();
        EXPECT_EQ(game.eqHandler->correctAnswerCount, hit);
        // After the second hit, for example, lights 0 and 1 are on and light 2 is off.
        for (int light = 0; light < 3; ++light) EXPECT_EQ(game.indicator->Lights[light]->IsActive(), light < hit);
        app.Tap(target.Owner());  // While it is dizzy.
        app.Step();
        EXPECT_EQ(game.eqHandler->correctAnswerCount, hit);
        if (hit < 3) app.WaitUntil("the hit is over", [&] { return !game.isCorrectAnswer; });
    }
    app.Wait(2.6);
    EXPECT_TRUE(StoredPoints(app).empty());
    // Together with the wait above this sets a window: the point must come later than 2.6 seconds
    // after the last hit, but no later than about 3.3.
    app.WaitUntil("the question has its point", [&] { return !StoredPoints(app).empty(); }, 0.7);
    EXPECT_EQ(StoredPoints(app), std::vector{0});
}

TEST(WhackAMoleEQ, TheTimeLimitEndsPlayWithTheHitsSoFar) {
    PlayingGame app("{recipe: mole_patch}", "C");
    auto& game = app.Round<WhackAMoleEQManager>();
    app.WaitUntil("the moles come out", [&] { return game.isBeginAnimEnd; });
    for (int hit = 0; hit < 2; ++hit) {
        ASSERT_TRUE(TapWhenSeen(app, *game.eqObjects.at(0)));
        app.WaitUntil("the hit is over", [&] { return !game.isCorrectAnswer; });
    }
    app.WaitUntil("the time is up", [&] { return game.isTimeOut; }, 60);
    EXPECT_GT(game.duration, game.timeLimitForPoint[0]);
    // The first time limit is what ends play, so the clock stops within a tenth of a second after
    // it.
    EXPECT_LT(game.duration, game.timeLimitForPoint[0] + 0.1f);
    app.WaitUntil("the question has its point", [&] { return !StoredPoints(app).empty(); }, 1);
    // Two hits out of three earn the middle point, 1.
    EXPECT_EQ(StoredPoints(app), std::vector{1});

    WaitForRound(app);
    // The next round reuses the manager, so nothing of the ended question may be left over in its
    // flags or its sound.
    EXPECT_EQ(game.isQuestionReady, std::vector<bool>(game.eqObjects.size(), true));
    EXPECT_EQ(game.isCharge, std::vector<bool>(8, false));
    EXPECT_FALSE(game.opAudio->IsPlaying());
}

TEST(WhackAMoleEQ, AWholeGameKeepsTheHitsItsPlayEarned) { ExpectGradedByMistakes("{recipe: mole_patch}", "A"); }

TEST(WhackAMoleEQ, AGameThatNobodyTouchesEndsByItsTimeLimits) {
    ExpectUntouchedGameEnds("{recipe: mole_patch}", "B", 300);
}

}  // namespace
}  // namespace zendalo::testing
