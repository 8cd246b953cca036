/*
 * Pins down when a World calls the hooks of its components and how long routines, delayed calls
 * and references live. Most tests build a few Probes, hang actions on their hooks, step the frames
 * and compare the log as a whole, so an extra or misplaced hook fails as surely as one left out.
 * Creating and enabling happen within SetActive, starting waits for a frame, and destruction waits
 * for the end of one. Timings count in frames of 0.02 seconds.
 */
#include "runtime/stage.h"

namespace zendalo::testing {
namespace {

using Lifecycle = Stage;
using Routines = Stage;

TEST_F(Lifecycle, ParentsComeFirstAndAllCreationsPrecedeTheFirstFrame) {
    Probe& parent = AddHidden("parent");
    AddHidden("child", &parent.Owner());
    Probe& spared = AddHidden("spared", &parent.Owner());
    // The parent's create runs before its children are visited, so the spared one is hidden in
    // time and never appears in the log.
    parent.on["create"] = [&] { spared.Owner().SetActive(false); };
    parent.Owner().SetActive(true);
    Step(2);
    EXPECT_THAT(TakeLog(), ElementsAre("parent create", "parent enable", "child create", "child enable", "parent start",
                                       "child start"));

    // Showing again enables again, but create and start come once in an object's life.
    parent.Owner().SetActive(false);
    parent.Owner().SetActive(true);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("parent disable", "child disable", "parent enable", "child enable"));
}

TEST_F(Lifecycle, ActivationIsReentrant) {
    Probe& parent = AddHidden("parent");
    Probe& first = AddHidden("first", &parent.Owner());
    AddHidden("second", &parent.Owner());
    // The inner activation goes on to the children before the parent's own enable is reached. When
    // the first child then hides the parent, the parent has no enable to undo, and the second
    // child is not created at all.
    parent.on["create"] = [&] {
        parent.Owner().SetActive(false);
        parent.Owner().SetActive(true);
    };
    first.on["enable"] = [&] { parent.Owner().SetActive(false); };
    parent.Owner().SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("parent create", "first create", "first enable", "first disable"));

    // The parent's action can stay, as its create will not run again.
    first.on.clear();
    parent.Owner().SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("parent enable", "first enable", "second create", "second enable"));
}

TEST_F(Lifecycle, ADoomedObjectGetsOnlyDisableAndDestroyAtTheFramesEnd) {
    Probe& killer = AddShown("killer");
    const Ref<Probe> victim = AddShown("victim");
    Step();
    TakeLog();
    // A Probe notes updates only when something hangs on them; without this the missing "victim
    // update" would prove nothing.
    victim->on["update"] = [] {};
    killer.on["update"] = [&] {
        victim->Owner().Destroy();
        // Destroy only marks the object, so references hold until the frame ends; after that they
        // are false, and following one throws.
        EXPECT_TRUE(victim);
    };
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("killer update", "victim disable", "victim destroy"));
    EXPECT_FALSE(victim);
    EXPECT_THROW(victim->Ring(), AbsentError);
}

TEST_F(Lifecycle, AnExceptionEndsOnlyItsOwnHook) {
    AddShown("broken").on["update"] = [] { throw std::runtime_error("boom"); };
    AddShown("sound").on["update"] = [] {};
    Step();
    EXPECT_EQ(TakeLog().back(), "sound update");
    // Taking the errors out keeps the fixture from failing the test over them.
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre("Probe on broken: boom"));
}

TEST_F(Lifecycle, ASceneCanUnloadItselfAndTellsInALaterFrame) {
    std::vector<std::string> unloaded;
    world->OnSceneUnloaded.Listen(nullptr, [&](const std::string& name) { unloaded.push_back(name); });
    world->LoadScene("Scene");
    // Loading waits for the next frame.
    EXPECT_FALSE(FindObjectNamed("Scene"));
    Step();
    auto& probe = FindObjectNamed("Scene")->Get<Probe>();
    // This call is due at once, but it goes with the scene: no ring follows in the log.
    probe.Invoke("Ring", 0);
    probe.on["update"] = [&] { world->UnloadScene("Scene"); };
    TakeLog();
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Scene update", "Scene disable", "Scene destroy"));
    EXPECT_THAT(unloaded, IsEmpty());
    Step();
    EXPECT_THAT(unloaded, ElementsAre("Scene"));
}

TEST_F(Lifecycle, AnEventRunsASnapshotAndSkipsTheDestroyed) {
    Probe &first = AddShown("first"), &second = AddShown("second"), &third = AddShown("third");
    Event<> event;
    for (Probe* probe : {&first, &second, &third}) event.Add(probe, &Probe::Ring);
    // The first raise has already fixed whom it calls, so the second probe still rings once; the
    // next raise leaves it out.
    first.on["ring"] = [&] { event.Remove(&second, &Probe::Ring); };
    third.Destroy();
    Step();
    TakeLog();
    event.Raise();
    event.Raise();
    EXPECT_THAT(TakeLog(), ElementsAre("first ring", "second ring", "first ring"));
}

TEST_F(Lifecycle, ACloneRemapsInnerReferencesAndKeepsOuterOnes) {
    Probe& outside = AddShown("outside");
    Probe& parent = AddHidden("parent");
    Probe& child = AddHidden("child", &parent.Owner());
    // The child lies within the copied tree, so the copy must point to its own child; the outside
    // object has no copy and stays the target.
    parent.other = child.Owner();
    child.other = outside.Owner();
    Object& copy = Instantiate(parent.Owner());
    EXPECT_EQ(copy.Get<Probe>().other.Get(), &copy.Child(0));
    EXPECT_EQ(copy.Child(0).Get<Probe>().other.Get(), &outside.Owner());
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Object &frame = world->Root().AddChild("frame"), &piece = world->Root().AddChild("piece");
    // The scale is 0 in z and cannot be inverted there, yet the piece must keep its place in the
    // plane. A world scale of 1 under a frame of 2 makes its local scale 0.5.
    frame.localScale = {2, 2, 0};
    frame.SetLocalAngle(-90);
    piece.SetPosition(Vec2(3, 4));
    piece.SetParent(frame, Object::Keep::World);
    EXPECT_EQ(frame.Angle(), 270);
    EXPECT_EQ(piece.Angle(), 0);
    EXPECT_LT(glm::distance(Vec2(piece.Position()), Vec2(3, 4)), 1e-5);
    EXPECT_NEAR(piece.localScale.x, 0.5, 1e-5);
}

// Never ends by itself. The counter must outlive the routine's last step, while the function is
// taken by value, so a lambda made for the call lives on in the coroutine.
Routine Count(int& ticks, std::function<void()> each = {}) {
    for (;;) {
        if (each) each();
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(Routines, HidingEndsARoutineForGoodButLetsItFinishItsStep) {
    Probe& probe = AddShown("probe");
    int ticks = 0;
    // Starting runs the first step at once, giving 1. The second frame finds 2 and hides the
    // object, but that step still counts to 3; showing the object later revives nothing.
    const RoutineHandle handle = probe.StartRoutine(Count(ticks, [&] { probe.Owner().SetActive(ticks < 2); }));
    EXPECT_EQ(ticks, 1);
    Step(5);
    probe.Owner().SetActive(true);
    Step(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StoppingByNameEndsAllOfThatNameAndSparesALaterStart) {
    Probe& probe = AddShown("probe");
    int old = 0, fresh = 0;
    // Both routines raise the same counter, to 2 by the time they have started. In the first frame
    // one of them stops the name, itself included, starts the fresh one and finishes its step at
    // 3. The fresh routine, at 1 from its start, gets the two frames left.
    probe.StartRoutine(Count(old,
                             [&] {
                                 if (old < 2) return;
                                 probe.StopRoutines("count");
                                 probe.StartRoutine(Count(fresh), "count");
                             }),
                       "count");
    probe.StartRoutine(Count(old), "count");
    Step(3);
    EXPECT_EQ(old, 3);
    EXPECT_EQ(fresh, 3);
}

Task<int> Answer(bool fails) {
    co_await Seconds(0.1f);
    if (fails) throw std::runtime_error("no answer");
    co_return 42;
}

Routine Ask(int& answer) {
    answer = co_await Answer(false);
    // The exception passes out of the await and ends this routine.
    answer = co_await Answer(true);
}

TEST_F(Routines, AnAwaitedRoutineGivesItsResultOrItsErrorInTheFrameItEnds) {
    int answer = 0;
    const RoutineHandle handle = AddShown("probe").StartRoutine(Ask(answer));
    // Four frames make 0.08 of the 0.1 seconds; the fifth must deliver the answer itself, not a
    // frame later.
    Step(4);
    EXPECT_EQ(answer, 0);
    Step();
    EXPECT_EQ(answer, 42);
    Step(5);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("no answer")));
}

TEST_F(Routines, DelayedCallsStackAndCountWhileHiddenButNotWhilePaused) {
    Probe &hidden = AddShown("hidden"), &cancelled = AddShown("cancelled");
    // The hidden probe is listed twice: equal calls do not replace each other, and both must ring.
    for (Probe* probe : {&hidden, &hidden, &cancelled}) probe->Invoke("Ring", 0.1f);
    hidden.Owner().SetActive(false);
    cancelled.CancelInvoke("Ring");
    world->SetPaused(true);
    // A whole second passes while paused and uses up none of the 0.1.
    Step(50);
    world->SetPaused(false);
    Step();
    TakeLog();
    EXPECT_TRUE(hidden.IsInvoking("Ring"));
    Step(4);
    EXPECT_THAT(TakeLog(), ElementsAre("hidden ring", "hidden ring"));
    EXPECT_THROW(hidden.Invoke("Misspelt", 1), std::invalid_argument);
}

TEST_F(Routines, ASoundPlaysByTheGameClockWithoutADevice) {
    auto& source = world->Root().AddChild("sound").Add<AudioSource>();
    source.PlayClip(std::make_shared<AudioClip>(0.09f, ""));
    // The clip lasts 0.09 seconds: after 0.08 it still plays, after 0.1 it is over.
    Step(4);
    EXPECT_TRUE(source.IsPlaying());
    Step();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace zendalo::testing
