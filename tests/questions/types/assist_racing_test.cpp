/*
 * Plays a race in which boosters are dragged onto moving racers, and checks who wins, what counts
 * as a wrong answer, and that racers and boosters return to their places for a new try. Question()
 * waits until a step is open, Give() drops a booster on a racer, and Play() gives out the shown
 * boosters and waits for the race to end. The tests then compare positions, speeds and stored
 * steps before and after.
 */
#include "questions/types/assist_racing.h"

#include "base/files.h"
#include "data/drag_data_uploader.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

constexpr double reactionSeconds = 0.6, dragSeconds = 0.4;

std::vector<Object*> Boosters(const AssistRacingQManager& manager) {
    std::vector<Object*> shown;
    // A booster that has been taken is still among the pieces but inactive, so only the active
    // ones are returned.
    for (Object* booster : Pieces(manager, "QObject A")) {
        if (booster->IsActive()) shown.push_back(booster);
    }
    return shown;
}

const AssistRacingQExampleObject& Racer(const AssistRacingQManager& manager, std::string_view tag) {
    for (const auto& racer : manager.assistRacingQExampleObjects) {
        if (racer->Owner().tag == tag) return *racer;
    }
    throw std::logic_error("no racer is tagged so");
}

/// Watches the racer for a moment, and drops the booster where it will be.
void Give(Harness& app, const Object& booster, const AssistRacingQExampleObject& racer) {
    const Vec2 before = app.CentreOf(racer.Owner());
    app.Wait(reactionSeconds);
    const Vec2 velocity = (app.CentreOf(racer.Owner()) - before) / static_cast<float>(reactionSeconds);
    // The racer moves on during the drag, so the drop aims 0.4 + 0.05 s ahead. At 2 units per
    // second that is 0.9 units in front of where the racer is now.
    app.Drag(app.CentreOf(booster), app.CentreOf(racer.Owner()) + velocity * static_cast<float>(dragSeconds + 0.05),
             dragSeconds);
}

void Play(Harness& app, AssistRacingQManager& manager, bool errs) {
    const AssistRacingQExampleObject& racer = Racer(manager, errs ? "False" : "True");
    for (const Object* booster : Boosters(manager)) {
        // The race may end while boosters are still being handed out, and a drag after that would
        // do nothing.
        if (!manager.AcceptsInput()) return;
        Give(app, *booster, racer);
    }
    app.WaitUntil("the race is over", [&] { return !manager.AcceptsInput(); }, 30);
}

// Makes Play known as the way to play this manager type, in one step with the program's other
// globals.
const PlayerOf<AssistRacingQManager> player(Play);

// Casting to a reference throws if another type of question is open, so a test cannot go on with
// the wrong manager.
AssistRacingQManager& Question(Harness& app) { return dynamic_cast<AssistRacingQManager&>(WaitForQuestion(app)); }

TEST(AssistRacing, ABoostedWrongRacerWinsOnceAndEveryoneGoesBack) {
    Playing app("{recipe: help_it_win, theme: safari}", "B");
    AssistRacingQManager& manager = Question(app);
    std::vector<Vec3> starts;
    for (const auto& racer : manager.assistRacingQExampleObjects) starts.push_back(racer->Owner().LocalPosition());
    const AssistRacingQExampleObject& wrong = Racer(manager, "False");
    // A copy, because wrong refers to the live racer, whose speed the boosters are about to
    // change.
    const int speed = wrong.moveSpeed;
    const auto boosters = Boosters(manager);
    Give(app, *boosters.at(0), wrong);
    Give(app, *boosters.at(1), wrong);
    // Both boosters are taken, and both add up.
    EXPECT_TRUE(Boosters(manager).empty());
    EXPECT_EQ(wrong.moveSpeed, speed + 2 * boosters.at(0)->Get<AssistRacingQObject>().addSpeed);

    app.WaitUntil("a racer has won", [&] { return !manager.AcceptsInput(); }, 30);
    const Vec3 frozen = wrong.Owner().LocalPosition();
    app.Wait(0.3);
    // Once a racer has won the race stands still, so 0.3 s later its position is exactly the same.
    EXPECT_EQ(wrong.Owner().LocalPosition(), frozen);

    Question(app);
    // The positions have to match exactly: each racer is put back at its start, not just near it.
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(manager.assistRacingQExampleObjects[i]->Owner().LocalPosition(), starts[i]);
    EXPECT_EQ(wrong.moveSpeed, speed);
    EXPECT_EQ(Boosters(manager).size(), 2);
    Play(app, manager, false);
    FinishQuestion(app, false);

    ASSERT_EQ(app.StoredSteps().size(), 2);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
    // The type gives its strokes no outcome; the first try's strokes are kept, marked as not the final one.
    const auto [types, trace] = ReadTraces();
    EXPECT_EQ(types, std::set<std::string>{"AssistRacingQManager"});
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(std::ranges::all_of(trace, [](const DragData& sample) { return sample.category == DragData::notSet; }));
    EXPECT_TRUE(std::ranges::any_of(trace, [](const DragData& sample) { return !sample.isOnCorrectAnswer; }));
}

TEST(AssistRacing, ADropOnTheTrackIsWrongAtOnceAndADropAtHomeIsNothing) {
    Playing app("{recipe: help_it_win, theme: farm}");
    AssistRacingQManager& manager = Question(app);
    const Object& booster = *Boosters(manager).at(0);
    const Vec2 home = app.CentreOf(booster);
    app.Drag(home, home + Vec2(0.3f, 0.1f));
    EXPECT_TRUE(manager.AcceptsInput());
    EXPECT_EQ(app.CentreOf(booster), home);

    const auto& racers = manager.assistRacingQExampleObjects;
    // A point midway between two racers and 3 units further along is on the track but on neither
    // of them.
    const Vec2 between = (app.CentreOf(racers.at(0)->Owner()) + app.CentreOf(racers.at(1)->Owner())) / 2.f + Vec2(3, 0);
    app.Drag(home, between);
    EXPECT_FALSE(manager.AcceptsInput());
    EXPECT_EQ(app.CentreOf(booster), home);
    FinishQuestion(app, false);
    // Only the drop on the track counts; the short drag that ended at the booster's home added no
    // wrong answer.
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

TEST(AssistRacing, TheBoosterStaysUnderTheFingerAtEveryWindowSize) {
    for (const Vec2 window : {Vec2(1280, 720), Vec2(1000, 900), Vec2(2560, 1080)}) {
        SCOPED_TRACE(window.x);
        Playing app("{recipe: help_it_win, theme: farm}");
        app.window.size = window;
        const Object& booster = *Boosters(Question(app)).at(0);
        // The grip is off the booster's centre on purpose: the offset of 0.2 and -0.15 has to stay
        // the same while the finger moves.
        const Vec2 grip = app.CentreOf(booster) + Vec2(0.2f, -0.15f), to = grip + Vec2(1.5f, 1);
        app.Press(grip);
        app.MoveTo(to);
        EXPECT_LT(glm::distance(app.CentreOf(booster) + Vec2(0.2f, -0.15f), to), 0.02f);
        app.Release();
    }
}

TEST(AssistRacing, ATimeOutMidDragSendsTheBoosterHomeAndTheRacersBack) {
    Playing app("{recipe: help_it_win, theme: safari, seconds: 4}");
    AssistRacingQManager& manager = Question(app);
    const Object& booster = *Boosters(manager).at(0);
    const Vec2 home = app.CentreOf(booster);
    const Vec3 start = manager.assistRacingQExampleObjects.at(0)->Owner().LocalPosition();
    const int speed = Racer(manager, "True").moveSpeed;
    app.Press(home);
    app.MoveTo(home + Vec2(0, 2));
    // The first step's time allows for its hint as well.
    const double limit = manager.GetCurDerivedQuestion().timeDuration + 1;
    app.WaitUntil("the time runs out", [&] { return !manager.AcceptsInput(); }, limit);
    EXPECT_EQ(app.CentreOf(booster), home);
    EXPECT_EQ(manager.assistRacingQExampleObjects.at(0)->Owner().LocalPosition(), start);

    // The finger stays down while the step is hidden and shown again, and the hiding ended its drag.
    Question(app);
    EXPECT_EQ(app.CentreOf(booster), home);
    // Moves the finger that was never lifted onto the racer. The booster must not follow, and the
    // release there must add no speed; only a new press, as in Give below, moves it again.
    app.MoveTo(app.CentreOf(Racer(manager, "True").Owner()));
    EXPECT_EQ(app.CentreOf(booster), home);
    app.Release();
    EXPECT_EQ(Racer(manager, "True").moveSpeed, speed);

    Give(app, booster, Racer(manager, "True"));
    EXPECT_EQ(Racer(manager, "True").moveSpeed, speed + booster.Get<AssistRacingQObject>().addSpeed);
}

TEST(AssistRacing, ALateArrivalDuringTheOutcomeDelayRecordsNothingMore) {
    Playing app("{recipe: help_it_win, theme: farm}");
    AssistRacingQManager& manager = Question(app);
    // The cast is needed because ConfirmExampleElement takes a racer it may change, while Racer
    // hands out a const one.
    auto& late = const_cast<AssistRacingQExampleObject&>(Racer(manager, "False"));
    Play(app, manager, false);
    // Another crosses the line just after.
    manager.ConfirmExampleElement(late);
    app.WaitUntil("the step is recorded", [&] { return !app.StoredSteps().empty(); });
    // Leaves time for a second record to arrive, so the size of 1 below shows that the late racer
    // added none.
    app.Wait(2);
    ASSERT_EQ(app.StoredSteps().size(), 1);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 0);
}

}  // namespace
}  // namespace zendalo::testing
