/*
 * Plays two games of defending hearts, one against sharks and one against webs, and checks their
 * attackers, hearts and grading. Both players run through Defend, which polls a list of current
 * attackers, taps those seen long enough and can let some through on purpose. Approaching and
 * Flying supply that list, LetsThrough decides on mistakes from the hearts lost, and MiddleOnce
 * reports the halfway moment. The tests either use these players or watch single attackers
 * directly.
 */
#include "weekend/games/heart_defence.h"

#include <set>

#include "runtime/world.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

/// How long a child takes to see an attacker and tap it.
constexpr double reactionSeconds = 0.5;
/// The right edge of the screen, in world units, for the narrowest window.
constexpr float screenRight = 8;

/// Taps each attacker `reactionSeconds` after it has come into sight, but lets through one at a time while
/// `letsThrough` says so. Stops when `isOver`.
template <class Attacker>
void Defend(Harness& app, const std::function<std::vector<Attacker*>()>& attackers,
            const std::function<bool()>& letsThrough, const std::function<bool()>& isOver,
            const std::function<void()>& onStep) {
    // Keyed by address, so entries must go as soon as their attacker leaves the list. Otherwise
    // one that returns, or a new one at the same address, would be tapped without any reaction
    // time.
    std::map<const Attacker*, double> seenAt;
    const Attacker* victim = nullptr;
    while (!isOver()) {
        const std::vector<Attacker*> now = attackers();
        std::erase_if(seenAt, [&](const auto& entry) { return std::ranges::find(now, entry.first) == now.end(); });
        // The victim is given up once it is no longer an attacker, which frees the place for the
        // next one.
        if (std::ranges::find(now, victim) == now.end()) victim = nullptr;
        for (const Attacker* attacker : now) {
            if (app.CentreOf(attacker->Owner()).x > screenRight) continue;
            // Keeps the time of the first sighting; later passes do not overwrite it.
            seenAt.try_emplace(attacker, Now());
            // Asked only while there is no victim, so the hearts are counted after the previous
            // victim's fate is settled and not while it is still on its way.
            if (!victim && letsThrough()) victim = attacker;
        }
        // The first due in the game's own order of its attackers, and never by where they lie in memory.
        const auto due = std::ranges::find_if(now, [&](const Attacker* attacker) {
            const auto seen = seenAt.find(attacker);
            // An attacker first seen at 10.0 is due from 10.5 on. The victim never is.
            return attacker != victim && seen != seenAt.end() && Now() - seen->second >= reactionSeconds;
        });
        if (due != now.end()) {
            app.Tap(app.CentreOf((*due)->Owner()));
            // If the tap missed, the attacker is still listed and gets a new sighting time on the
            // next pass, so it is tapped again only after another reaction time.
            seenAt.erase(*due);
        } else {
            app.Step();
        }
        // Runs after the tap or step, also on the pass that ends the fight, since isOver is asked
        // only at the top.
        onStep();
    }
}

std::vector<SharkPressEQObject*> Approaching(const SharkPressEQManager& game) {
    std::vector<SharkPressEQObject*> sharks;
    for (const Ref<SharkPressEQObject>& shark : game.sharkGenerator->seleteElemet) {
        // A chased shark has settingNum 1 and one that has bumped has 2. Both drop out of the list
        // until they come back with 0.
        if (shark->moveBool && !shark->touch && shark->settingNum == 0) sharks.push_back(&*shark);
    }
    return sharks;
}

std::vector<OopsSpiderEQSpiderWeb*> Flying(const OopsSpiderEQManager& game) {
    std::vector<OopsSpiderEQSpiderWeb*> webs;
    for (Object* web : game.opSpider->spiderWebPos->Children()) {
        // Children without a web component, and webs that are not running, are passed over.
        if (auto* flying = web->Find<OopsSpiderEQSpiderWeb>(); flying && flying->IsRunning()) webs.push_back(flying);
    }
    return webs;
}

/// Lets the worst point's worth of attackers through, one at a time, if it `errs`.
std::function<bool()> LetsThrough(const HeartDefenceEQManager& game, bool errs) {
    // Holds the game by reference, so the result must not outlive it. With 3 hearts and a worst
    // point of 2, it agrees at 3 and 2 hearts and refuses at 1.
    return [&game, errs] {
        return errs && static_cast<int>(game.heart.size()) - game.heartCount < WeekendQHandler::worstPoint;
    };
}

/// Once the bar is half empty, with an attacker in sight.
template <class Attacker>
std::function<void()> MiddleOnce(Harness& app, const HeartDefenceEQManager& game,
                                 const std::function<std::vector<Attacker*>()>& attackers, const Moment& onMoment) {
    // The flag lives inside the lambda, which is why it is mutable; each call of MiddleOnce starts
    // with a fresh one.
    return [&app, &game, attackers, onMoment, isSaid = false]() mutable {
        if (isSaid || game.timeSlider->value > game.timeSlider->maxValue / 2) return;
        const auto inSight = [&](const Attacker* attacker) { return app.CentreOf(attacker->Owner()).x < screenRight; };
        // With a full bar of 60, the moment waits from 30 downwards for an attacker in sight, but
        // from 15 on it is told without one, so it cannot be missed for lack of attackers.
        if (std::ranges::none_of(attackers(), inSight) && game.timeSlider->value > game.timeSlider->maxValue / 4)
            return;
        isSaid = true;
        onMoment("middle");
    };
}

void PlaySharks(Harness& app, SharkPressEQManager& game, bool errs, const Moment& onMoment) {
    if (!game.firstStart) {
        app.Wait(1.2);
        onMoment("intro");
    }
    app.WaitUntil("the sharks come", [&] { return game.timeStart; });
    onMoment("start");
    // Spelled out as std::function because MiddleOnce deduces its attacker type from it, which a
    // bare lambda would not allow.
    const std::function<std::vector<SharkPressEQObject*>()> sharks = [&] { return Approaching(game); };
    // Ends on clear and not on timeStart, because a lost attempt switches timeStart off too and
    // the game then begins again.
    Defend<SharkPressEQObject>(
        app, sharks, LetsThrough(game, errs), [&] { return game.clear; }, MiddleOnce(app, game, sharks, onMoment));
    onMoment("end");
}

/// The child may have let the spider win already, or lasted to the end: the ending then brings the point itself.
void PlaySpider(Harness& app, OopsSpiderEQManager& game, bool errs, const Moment& onMoment) {
    // Remembered at the start, so that a point added during this round can be told from those of
    // earlier rounds.
    const std::size_t points = game.eqHandler->pointList.size();
    const auto isOver = [&] { return game.die || game.eqHandler->pointList.size() > points; };
    if (!game.timeStart) {
        app.WaitUntil("the hand shows how",
                      [&] { return game.oopsSpiderTutorial->IsActive() || game.timeStart || isOver(); });
        if (game.oopsSpiderTutorial->IsActive()) {
            app.Wait(1);
            onMoment("intro");
        }
    }
    app.WaitUntil("the spider shoots", [&] { return game.timeStart || isOver(); }, 90);
    // The round ended before any shooting, so neither the start nor the end is told.
    if (!game.timeStart) return;
    onMoment("start");
    const std::function<std::vector<OopsSpiderEQSpiderWeb*>()> webs = [&] { return Flying(game); };
    Defend<OopsSpiderEQSpiderWeb>(
        app, webs, LetsThrough(game, errs), [&] { return !game.timeStart; }, MiddleOnce(app, game, webs, onMoment));
    onMoment("end");
}

const GamePlayerOf<SharkPressEQManager> sharkPlayer(PlaySharks);
const GamePlayerOf<OopsSpiderEQManager> spiderPlayer(PlaySpider);

// Signed mean speed along x, negative to the left: from 5.00 to 4.55 in 0.15 seconds is -3. The
// game runs on meanwhile, so the shark must not change its course within that time.
float SpeedOf(Harness& app, const Object& shark) {
    const float before = shark.Position().x;
    constexpr float seconds = 0.15f;
    app.Wait(seconds);
    return (shark.Position().x - before) / seconds;
}

TEST(SharkPress, EachReleaseDrawsTheLevelsSpeedsAndLooksAndAChasedSharkComesBackTurned) {
    PlayingGame app("{recipe: shark_chase}", "B");
    auto& game = app.Round<SharkPressEQManager>();
    const SharkPressEQGenerator& generator = *game.sharkGenerator;
    EXPECT_EQ(generator.ranShark, 4);
    EXPECT_EQ(generator.seleteElemet.size(), generator.bZElemet.size());
    const double opened = Now();
    app.WaitUntil("the friends are ready", [&] { return game.arteAnim->IsIn("Ready"); });
    EXPECT_NEAR(Now() - opened, SharkPressEQManager::openingSeconds + SharkPressEQManager::firstStartSeconds, 0.1);
    app.WaitUntil("the sharks are released", [&] { return generator.genStart; });
    std::set<float> speeds;
    for (const Ref<SharkPressEQObject>& shark : generator.seleteElemet) {
        speeds.insert(shark->firstSpeed);
        EXPECT_TRUE(std::ranges::find(generator.sharkBody, shark->body->sprite) != generator.sharkBody.end());
        const auto look = std::ranges::find(generator.sharkBody, shark->body->sprite) - generator.sharkBody.begin();
        // A tail must come from the same place in its list as the body does. For an unknown body
        // the index would be the list's size, and at() would throw.
        EXPECT_EQ(shark->tail->sprite, generator.sharkTail.at(look));
    }
    // The drawn speeds must lie within 3 and 4, but both need not turn up. The sets are sorted, as
    // includes requires.
    EXPECT_TRUE(std::ranges::includes(std::set<float>{3, 4}, speeds));

    SharkPressEQObject& shark = *generator.seleteElemet.at(0);
    // One unit further in than the edge, so that the shark is well on the screen when it is
    // tapped.
    app.WaitUntil("a shark is in sight", [&] { return app.CentreOf(shark.Owner()).x < screenRight - 1; });
    EXPECT_NEAR(SpeedOf(app, shark.Owner()), -shark.firstSpeed, 0.05);
    app.Tap(app.CentreOf(shark.Owner()));
    EXPECT_EQ(shark.settingNum, 1);
    EXPECT_LT(shark.Owner().localScale.x, 0);
    EXPECT_NEAR(SpeedOf(app, shark.Owner()), 20, 0.05);
    // A second tap on a shark already fleeing must change nothing.
    app.Tap(app.CentreOf(shark.Owner()));
    EXPECT_EQ(shark.settingNum, 1);

    app.WaitUntil("it turns far away", [&] { return shark.settingNum == 0; }, 5);
    EXPECT_GT(shark.Owner().localScale.x, 0);
    EXPECT_FALSE(shark.touch);
    EXPECT_NEAR(SpeedOf(app, shark.Owner()), -shark.firstSpeed, 0.05);
    // Either speed will do, as the shark may come back with another one than it had before.
    EXPECT_TRUE(shark.firstSpeed == 3 || shark.firstSpeed == 4);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

TEST(SharkPress, ABumpCostsAHeartAndTheSharkComesBackFromTheRightAtTheWallsHeight) {
    PlayingGame app("{recipe: shark_chase}", "A");
    auto& game = app.Round<SharkPressEQManager>();
    app.WaitUntil("a bump", [&] { return game.heartCount < 3; }, 30);
    EXPECT_EQ(game.heartCount, 2);
    // Hearts go out from the end of the list: at a count of 2, the one at index 2 is dark.
    EXPECT_FALSE(game.heart.at(2)->IsActiveSelf());
    EXPECT_TRUE(game.heart.at(1)->IsActiveSelf());
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);
    const auto bumped = std::ranges::find_if(
        game.sharkGenerator->seleteElemet, [](const Ref<SharkPressEQObject>& shark) { return shark->settingNum == 2; });
    // Stops the test here, since the next line dereferences the iterator.
    ASSERT_NE(bumped, game.sharkGenerator->seleteElemet.end());
    SharkPressEQObject& shark = **bumped;
    EXPECT_GT(shark.Owner().localScale.x, 0);  // Unturned.
    EXPECT_NEAR(SpeedOf(app, shark.Owner()), -20, 0.05);
    app.WaitUntil("it comes back", [&] { return shark.settingNum == 0; }, 5);
    Object& comeback = *FindObjectNamed("Wall 1");
    EXPECT_NEAR(shark.Owner().LocalPosition().y, comeback.LocalPosition().y, 0.01);
    // The shark is already swimming left again when this is read, so the bound leaves room below
    // its comeback place.
    EXPECT_GT(shark.Owner().LocalPosition().x, SharkPressEQWallCollider::comebackX - 50);
}

TEST(SharkPress, ALostAttemptStartsAgainUntouchedAndOnlyTheWinningOneIsGraded) {
    PlayingGame app("{recipe: shark_chase}", "C");
    auto& game = app.Round<SharkPressEQManager>();
    // Nobody touches the screen: three bumps lose the attempt.
    app.WaitUntil("the third bump", [&] { return game.heartCount == 0; }, 40);
    const double lost = Now();
    // The third bump wipes the mistakes of the lost attempt; a first bump alone leaves the count
    // at 1.
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
    game.Damage();  // As when another shark reaches the raft in the same step.
    EXPECT_EQ(game.heartCount, 0);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
    EXPECT_FALSE(game.timeStart);
    for (const Ref<SharkPressEQObject>& shark : game.sharkGenerator->seleteElemet) EXPECT_FALSE(shark->moveBool);
    app.WaitUntil("the friends are ready again", [&] { return game.arteAnim->IsIn("Ready"); }, 10);
    EXPECT_NEAR(Now() - lost, SharkPressEQManager::resetSeconds + SharkPressEQManager::laterStartSeconds, 0.1);
    EXPECT_EQ(game.heartCount, 3);
    EXPECT_EQ(game.timeSlider->value, game.timeSlider->maxValue);
    for (const Ref<Object>& heart : game.heart) EXPECT_TRUE(heart->IsActiveSelf());
    EXPECT_TRUE(StoredPoints(app).empty());

    FinishGame(app, false);
    // The three bumps of the lost attempt would have spoilt this point had they counted.
    EXPECT_EQ(StoredPoints(app), std::vector{0});
    EXPECT_EQ(StarsOnMap(), 3);
}

TEST(SharkPress, AWholeGameIsGradedByItsBumps) { ExpectGradedByMistakes("{recipe: shark_chase}", "B"); }

/// The velocity of each web just after it leaves, and the seconds between shots.
struct Shots {
    std::vector<Vec2> velocities;
    // The first web has no shot before it, so there is one gap fewer than webs seen.
    std::vector<double> gaps;
};

/// Clears each web, and notes how it left.
Shots WatchShots(Harness& app, const OopsSpiderEQManager& game, int count) {
    Shots shots;
    // Of the webs in the air; a new web may take the place of a cleared one in memory.
    std::set<const Object*> seen, measured;
    // Zero means that no web has been seen yet.
    double last = 0;
    const auto note = [&] {
        std::set<const Object*> now;
        for (const OopsSpiderEQSpiderWeb* web : Flying(game)) {
            const Object* object = &web->Owner();
            now.insert(object);
            // New means not in the air at the previous pass, as seen is replaced each time and
            // does not grow.
            if (!seen.contains(object)) {
                if (last > 0) shots.gaps.push_back(Now() - last);
                last = Now();
            }
            const Vec2 velocity = web->Get<RigidBody>().velocity;
            // A web may still stand when it first shows up. It is marked as measured only once it
            // moves, so its speed is taken on a later pass if need be.
            if (glm::length(velocity) > 0 && measured.insert(object).second) shots.velocities.push_back(velocity);
        }
        std::erase_if(measured, [&](const Object* object) { return !now.contains(object); });
        seen = std::move(now);
    };
    Defend<OopsSpiderEQSpiderWeb>(
        app, [&] { return Flying(game); }, [] { return false; },
        [&] { return static_cast<int>(shots.velocities.size()) >= count; }, note);
    return shots;
}

TEST(OopsSpider, EachLevelShootsItsWebKindsAtItsPace) {
    const struct {
        const char* level;
        double gap;
        int shots;
        std::set<int> kinds;
    } levels[] = {{"A", 3.5, 5, {0}}, {"C", 2, 8, {0, 1, 2}}};
    // Sideways over vertical speed, with the index as the kind: a velocity of (3, -5) gives -0.6,
    // kind 1.
    const std::array<float, 3> slopes{-0.38f, -0.6f, -1};
    for (const auto& [level, gap, count, kinds] : levels) {
        PlayingGame app("{recipe: oops_spider}", level);
        auto& game = app.Round<OopsSpiderEQManager>();
        const Shots shots = WatchShots(app, game, count);
        // A tap in progress may note a web a few frames late.
        for (const double each : shots.gaps) EXPECT_NEAR(each, gap, 0.1) << level;
        std::set<int> seenKinds;
        for (const Vec2 velocity : shots.velocities) {
            const float slope = velocity.x / velocity.y;
            // Picks the nearest slope: -0.55 is 0.17, 0.05 and 0.45 away, so it counts as -0.6.
            // The slopes lie at least 0.22 apart, so the tolerance of 0.1 fits one kind only.
            const auto kind = std::ranges::min_element(slopes, {}, [&](float s) { return std::abs(s - slope); });
            EXPECT_NEAR(*kind, slope, 0.1) << level;
            seenKinds.insert(static_cast<int>(kind - slopes.begin()));
        }
        EXPECT_TRUE(std::ranges::includes(kinds, seenKinds)) << level;
        // Not every kind has to come up in a few shots, but a level with several must show at
        // least two.
        EXPECT_EQ(seenKinds.size() > 1, kinds.size() > 1) << level;
        EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0) << level;
    }
}

TEST(OopsSpider, UntouchedTheFriendsAreCaughtAndTheGameStillEndsWithItsWorstPoint) {
    PlayingGame app("{recipe: oops_spider}", "B");
    auto& game = app.Round<OopsSpiderEQManager>();
    app.WaitUntil("the friends are caught", [&] { return game.die; }, 60);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 3);
    for (const Ref<Object>& heart : game.heart) EXPECT_FALSE(heart->IsActiveSelf());
    EXPECT_TRUE(game.oopsSpiderSpiderAnim->GetBool("Get"));
    app.Wait(3);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 3);  // Webs still in the air cost nothing more.
    FinishGame(app, false);
    EXPECT_EQ(StoredPoints(app), std::vector{WeekendQHandler::worstPoint});
    EXPECT_EQ(StarsOnMap(), 1);
}

TEST(OopsSpider, ATappedWebIsGoneAndTheEmptyBarWins) {
    PlayingGame app("{recipe: oops_spider}", "A");
    auto& game = app.Round<OopsSpiderEQManager>();
    app.WaitUntil("a web", [&] { return !Flying(game).empty(); }, 30);
    app.Wait(reactionSeconds);
    // Only good until the tap, which may remove the web; afterwards the list is asked anew.
    const Object& web = Flying(game).at(0)->Owner();
    app.Tap(app.CentreOf(web));
    EXPECT_TRUE(Flying(game).empty());
    EXPECT_TRUE(game.buttonClickSound->IsPlaying());
    EXPECT_EQ(game.heartCount, 3);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);

    FinishRound(app, false);
    // With the hit collider off after the win, a web still flying finds nothing there to hit.
    EXPECT_FALSE(game.hitCollider->IsRunning());
    EXPECT_EQ(game.eqHandler->pointList, std::vector{0});
    FinishGame(app, false);
}

TEST(OopsSpider, AWholeGameIsGradedByItsHits) { ExpectGradedByMistakes("{recipe: oops_spider}", "C"); }

}  // namespace
}  // namespace zendalo::testing
