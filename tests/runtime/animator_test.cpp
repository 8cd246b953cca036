/*
 * Checks when an animator changes state, and what hiding, disabling or losing its controller does
 * to it. Watch, attached to "Busy" alone, writes each entry and exit to the log, and its onExit
 * hook lets a test act from within the exit. The tests set "go", step some frames and compare the
 * log.
 */
#include "runtime/animator.h"

#include "runtime/stage.h"

namespace zendalo::testing {
namespace {

class Watch final : public StateBehaviour {
public:
    // Static because the Watch objects are made by the factory registered below, so a test holds
    // none of them.
    static inline Static<std::function<void(Animator&)>> onExit;

private:
    void OnStateEnter(Animator&) override { Probe::log.emplace_back("enter"); }
    void OnStateExit(Animator& animator) override {
        Probe::log.emplace_back("exit");
        if (onExit) onExit(animator);
    }
};

/// "Idle" leads by "go" to "Busy", which slides the object for 0.09 s and ends by itself.
class Animators : public Stage {
protected:
    Animator& animator = world->Root().AddChild("thing").Add<Animator>();

    Animators() {
        StateBehaviour::Register("Watch",
                                 []() -> std::unique_ptr<StateBehaviour> { return std::make_unique<Watch>(); });
        AnimatorState idle{"Idle"}, busy{"Busy", Clip().Animate("", Property::X, {{0, 0}, {0.09f, 9, Ease::Linear}})};
        animator.controller =
            std::make_shared<AnimatorController>(std::vector{idle.When("go", "Busy"), busy.With<Watch>().Then("Idle")});
    }
};

TEST_F(Animators, AnExitRunsBeforeReentryIsTested) {
    Watch::onExit = [](Animator& own) { own.SetBool("go", false); };
    animator.SetBool("go", true);
    // Setting a value changes no state by itself; that waits for a step.
    EXPECT_THAT(TakeLog(), IsEmpty());
    Step(20);
    // Were "go" tested before the exit clears it, a second "enter" would follow.
    EXPECT_THAT(TakeLog(), ElementsAre("enter", "exit"));
    EXPECT_EQ(animator.Owner().anchoredPosition.x, 9);
}

TEST_F(Animators, ATriggerWaitsUntilItIsConsumedOnce) {
    animator.SetTrigger("go");
    Step(2);
    // Set while "Busy" still runs, it is kept until "Idle" can use it, which makes the second
    // pair.
    animator.SetTrigger("go");
    Step(30);
    EXPECT_THAT(TakeLog(), ElementsAre("enter", "exit", "enter", "exit"));
}

TEST_F(Animators, AValueThatHeldOnlyAcrossAFramesEndIsSeen) {
    Step();
    animator.SetBool("go", true);
    AddShown("clearer").on["update"] = [&] { animator.SetBool("go", false); };
    Step();
    EXPECT_TRUE(animator.IsIn("Busy"));
}

TEST_F(Animators, HidingResetsWithoutAnExitAndWhatIsSetAfterShowingHolds) {
    animator.SetBool("go", true);
    Step(2);
    animator.Owner().SetActive(false);
    animator.Owner().SetActive(true);
    Step(20);
    // A lone "enter" shows that hiding cleared "go" too, or "Idle" would have led to "Busy" again.
    EXPECT_THAT(TakeLog(), ElementsAre("enter"));

    animator.Owner().SetActive(false);
    animator.Owner().SetActive(true);
    animator.SetBool("go", true);
    Step();
    EXPECT_TRUE(animator.IsIn("Busy"));
}

TEST_F(Animators, ADisabledOneLetsCodeMoveTheObjectAndAnExitMayDropTheController) {
    Watch::onExit = [](Animator& own) { own.controller = nullptr; };
    animator.SetBool("go", true);
    Step(2);
    animator.SetEnabled(false);
    animator.Owner().anchoredPosition.x = 100;
    Step(20);
    EXPECT_EQ(animator.Owner().anchoredPosition.x, 100);
    animator.SetEnabled(true);
    Step(20);
    // "go" is still true, but with the controller dropped during the exit nothing is entered
    // again.
    EXPECT_THAT(TakeLog(), ElementsAre("enter", "exit"));
}

}  // namespace
}  // namespace zendalo::testing
