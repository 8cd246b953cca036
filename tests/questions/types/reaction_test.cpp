/*
 * Hunts moving or appearing targets by tag and checks how the others react to a catch, what a slip
 * costs and what happens when a wanted one escapes. The hunting itself comes from the shared
 * helper, which also serves as the player. Each test plays one recipe with its own rules, so a
 * slip ends the attempt in some and only costs a marker in another.
 */
#include "questions/types/reaction.h"

#include "support/hunter.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

const PlayerOf<ReactionQManager> player(PlayHunt<ReactionQManager>);

ReactionQManager& WaitForManager(Harness& app) { return dynamic_cast<ReactionQManager&>(WaitForQuestion(app)); }

TEST(Reaction, ACaughtTargetMovesNoOtherAndStaysAwayAfterAWrongAnswer) {
    Playing app("{recipe: pop_the_bubbles, theme: fruit, still: true}");
    ReactionQManager& manager = WaitForManager(app);
    const Vec3 otherPlace = app.Piece("False").Position();
    Hunt(app, manager, "True");
    // In this recipe the targets stand still, so a catch must leave the others where they are.
    EXPECT_EQ(app.Piece("False").Position(), otherPlace);
    Hunt(app, manager, "False");
    WaitForQuestion(app);
    // Of three wanted targets, the one caught before the mistake does not come back, which leaves
    // two to hunt.
    EXPECT_EQ(std::ranges::count_if(Pieces(manager, "True"), &Object::IsActive), 2);

    Hunt(app, manager, "True");
    // One wanted target is still free, so the step must not be solved yet.
    EXPECT_TRUE(manager.AcceptsInput());
    Hunt(app, manager, "True");
    ASSERT_EQ(app.StoredSteps().size(), 1);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
}

TEST(Reaction, EveryTargetJumpsAtACatchAndStaysOnTheField) {
    Playing app("{recipe: chase_it, theme: farm}", "C");
    const ReactionQManager& manager = WaitForManager(app);
    // Grown by a hair so that rounding does not put a target at the edge outside.
    const Rect field = manager.reactionQObjectMoveArea.at(0)->WorldRect().Grown(0.001f);
    const Vec3 otherPlace = app.Piece("False").Position();
    Hunt(app, manager, "True");
    EXPECT_NE(app.Piece("False").Position(), otherPlace);
    // The overlap with the field equals the target's own rectangle only when the whole target lies
    // inside.
    for (const auto& target : manager.reactionQObjects)
        EXPECT_EQ(field.Intersection(target->Owner().WorldRect()), target->Owner().WorldRect());
    FinishQuestion(app, true);
}

TEST(Reaction, ASlipCostsAMarkerAndWithNoneLeftOnlySounds) {
    Playing app("{recipe: now_you_see_it, theme: sea}");
    ReactionQManager& manager = WaitForManager(app);
    // Right catch: the one marker stays. First slip: 1 becomes 0. Second slip: it stays at 0, and
    // the attempt goes on all the same.
    for (const auto& [tag, markers] : {std::pair{"True", 1}, {"False", 0}, {"False", 0}}) {
        Hunt(app, manager, tag);
        EXPECT_EQ(manager.reactionQSubManager->currentAnswerCount, markers);
        EXPECT_TRUE(manager.AcceptsInput());
    }
    FinishQuestion(app, false);
    // Two slips but one mistake, as only the slip that took a marker counts.
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

TEST(Reaction, AWantedTravellerThatGetsAwayIsOneMissAndCallsAllBack) {
    for (const char* level : {"A", "C"}) {  // Alone, and on carriers.
        Playing app("{recipe: catch_the_parade, theme: toys}", level);
        const ReactionQManager& manager = WaitForManager(app);
        // Nothing is tapped, so the attempt ends when the first wanted traveller leaves.
        app.WaitUntil("one gets away", [&] { return !manager.AcceptsInput(); });
        const auto& travellers = manager.reactionQMovingObjects;
        for (const auto& traveller : travellers) EXPECT_FALSE(traveller->isMove) << level;
        // Called back, each waits in the queue of those that come back, as if it had come back by itself.
        std::vector<const ReactionQMovingObject*> queued;
        for (const auto& traveller : manager.reactionQSubManager->RelaunchQueue()) queued.push_back(traveller.Get());
        // At least once rather than exactly once, since a traveller may already have been queued
        // when all were called back.
        for (const auto& traveller : travellers) EXPECT_GE(std::ranges::count(queued, traveller.Get()), 1) << level;
        FinishQuestion(app, false);
        EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1) << level;
        EXPECT_EQ(app.StoredSteps().at(1).incorrectAnswerCount, 0) << level;
    }
}

}  // namespace
}  // namespace zendalo::testing
