/*
 * Guards a gate as a child would, opening it for vehicles with a chosen tag, and checks what
 * counts as a mistake and what a time-out resets. The button's collider is on only during a
 * vehicle's turn, so the tests watch it to know when to act and when the next turn may begin. The
 * manager stops accepting input once an attempt is over, which ends the guarding loop.
 */
#include "questions/types/gate_barrier.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

constexpr double reactionSeconds = 0.6;

bool IsButtonOn(const GateBarrierQManager& manager) { return manager.gateBarrierButton->Get<Collider>().IsEnabled(); }

/// Deals with vehicles until the attempt is over. The gate is opened, after `delay`, for those with that tag.
void Guard(Harness& app, const GateBarrierQManager& manager, std::string_view tag, double delay = reactionSeconds) {
    while (true) {
        // The wait must also end when the attempt does, or it would go on for a vehicle that never
        // comes. The next line tells the two apart.
        app.WaitUntil("a vehicle comes", [&] { return !manager.AcceptsInput() || IsButtonOn(manager); });
        if (!manager.AcceptsInput()) return;
        if (manager.waitGateBarrierObject->Owner().tag == tag) {
            app.Wait(delay);
            app.Tap(manager.gateBarrierButton->Owner());
        }
        // Without this wait the loop would find the button still on and deal with the same vehicle
        // twice.
        app.WaitUntil("its turn is over", [&] { return !IsButtonOn(manager); });
    }
}

// An erring play opens for unwelcome vehicles and leaves the wanted ones waiting. Either one is a
// mistake, so the order they come in does not matter.
void Play(Harness& app, GateBarrierQManager& manager, bool errs) { Guard(app, manager, errs ? "False" : "True"); }

const PlayerOf<GateBarrierQManager> player(Play);

GateBarrierQManager& Question(Harness& app) { return dynamic_cast<GateBarrierQManager&>(WaitForQuestion(app)); }

TEST(GateBarrier, TheGateMayBeOpenedOnTheWayOrAtTheStopButNotLeftShut) {
    Playing app("{recipe: open_the_gate, theme: farm}", "B");
    // No vehicle has this tag, so the gate stays shut and the first wanted vehicle turned away
    // ends the attempt, with no step stored yet.
    Guard(app, Question(app), "nobody");
    EXPECT_TRUE(app.StoredSteps().empty());
    // With 4.5 seconds instead of 0.6 the gate opens late, when the vehicle already stands at the
    // stop. That still counts as right.
    Guard(app, Question(app), "True", 4.5);
    Guard(app, Question(app), "True");

    ASSERT_EQ(app.StoredSteps().size(), 2);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
    EXPECT_EQ(app.StoredSteps()[1].incorrectAnswerCount, 0);
}

TEST(GateBarrier, OpeningForAnUnwelcomeVehicleIsWrongAtOnce) {
    Playing app("{recipe: open_the_gate, theme: fruit}", "C");
    GateBarrierQManager& manager = Question(app);
    app.Tap(manager.gateBarrierButton->Owner());  // It is off, with nobody coming.
    while (manager.AcceptsInput()) {
        app.WaitUntil("a vehicle comes", [&] { return IsButtonOn(manager); });
        const bool mayPass = manager.waitGateBarrierObject->Owner().tag == "True";
        app.Tap(manager.gateBarrierButton->Owner());
        // A wanted vehicle leaves the attempt open and the loop goes on. The first unwelcome one
        // closes it, which also ends the loop.
        ASSERT_EQ(manager.AcceptsInput(), mayPass);
    }
    Guard(app, Question(app), "True");
    // Only the unwelcome vehicle counts: the tap on the button while it was off adds nothing.
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

TEST(GateBarrier, ATimeOutStopsEveryVehicleAndTheTurnsStartAgain) {
    Playing app("{recipe: open_the_gate, theme: fruit, seconds: 12}");
    GateBarrierQManager& manager = Question(app);
    const Vec3 start = manager.gateBarrierQObjects.at(0)->Owner().LocalPosition();
    Guard(app, manager, "True");
    // Every answer was right, but the 12 seconds ran out before the step was solved.
    ASSERT_TRUE(app.StoredSteps().empty());
    WaitForQuestion(app);
    app.Wait(1);

    // All vehicles share one starting place, so each is compared with where the first one stood.
    for (const auto& vehicle : manager.gateBarrierQObjects) EXPECT_EQ(vehicle->Owner().LocalPosition(), start);
    EXPECT_TRUE(manager.gateBarrier->IsIn("Shut"));
    app.WaitUntil("a vehicle comes", [&] { return IsButtonOn(manager); });
    EXPECT_EQ(manager.waitGateBarrierObject, manager.gateBarrierQObjects.at(0));
}

}  // namespace
}  // namespace zendalo::testing
