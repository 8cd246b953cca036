#include "weekend/games/catcher_shell.h"

#include "runtime/world.h"
#include "sessions/contents_controller.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

constexpr double reactionSeconds = 0.5;

bool IsGraded() {
    return WeekendQHandler::Instance->pointList.size() >
           static_cast<std::size_t>(ContentsController::Instance->questionIndex);
}

/// The wanted thing that is in the middle of the open shell, as a child sees it.
const Object* ThingInside(const CatcherShellEQObject& catcher) {
    for (const Ref<Object>& thing : catcher.correctItems) {
        if (thing && thing->IsActive() && catcher.answerAreaCollider->Contains(Harness::CentreOf(*thing)))
            return &*thing;
    }
    return nullptr;
}

/// Whether a wanted thing touches the open shell, or nearly.
bool IsAnyNear(const CatcherShellEQObject& catcher) {
    const Rect shell = catcher.Owner().WorldRect();
    return std::ranges::any_of(catcher.correctItems, [&](const Ref<Object>& thing) {
        return thing && thing->IsActive() &&
               std::abs(Harness::CentreOf(*thing).x - shell.Centre().x) < shell.Size().x * 0.45f;
    });
}

/// Waits until a wanted thing has been inside for as long as a child needs to react, and the shell is open, and taps
/// it. Returns the thing, or none if the question ended first.
const Object* CatchNext(Harness& app, const CatcherShellEQObject& catcher) {
    const Object* seen = nullptr;
    double since = 0;
    while (!IsGraded()) {
        const Object* inside = ThingInside(catcher);
        if (inside != seen) {
            seen = inside;
            since = Now();
        } else if (seen && catcher.isCorrectAnimEnd && Now() - since >= reactionSeconds) {
            app.Tap(catcher.Owner());
            return seen;
        }
        app.Step();
    }
    return nullptr;
}

void WaitForPlay(Harness& app, CatcherShellEQManager& game) {
    app.WaitUntil("the things swim", [&] { return game.isBeginAnimEnd; }, 40);
}

/// Catches every wanted thing; poorly, it only taps while none is near.
void PlayClam(Harness& app, CatcherShellEQManager& game, bool errs, const Moment& onMoment) {
    WaitForPlay(app, game);
    const CatcherShellEQObject& catcher = *game.eqObjects;
    onMoment("start");
    const int wanted = static_cast<int>(catcher.correctItems.size());
    for (int caught = 0; caught < (errs ? 0 : wanted); ++caught) {
        if (caught == wanted / 2) onMoment("middle");
        if (!CatchNext(app, catcher)) return;
    }
    for (int miss = 0; errs && miss < 3; ++miss) {
        app.WaitUntil("the shell is clear",
                      [&] { return IsGraded() || (!IsAnyNear(catcher) && catcher.isCorrectAnimEnd); });
        if (IsGraded()) return;
        app.Tap(catcher.Owner());
        app.Wait(0.4);
        if (miss == 1) onMoment("middle");
    }
    app.Wait(1.3);
    onMoment("end");
}

const GamePlayerOf<CatcherShellEQManager> player(PlayClam);

TEST(CatcherShellEQ, ACatchHidesTheThingThatIsInsideAlsoOnItsNextRound) {
    PlayingGame app("{recipe: clam_catch}", "B");
    auto& game = app.Round<CatcherShellEQManager>();
    WaitForPlay(app, game);
    const CatcherShellEQObject& catcher = *game.eqObjects;
    const auto& pieces = game.eqComplete->completeItems;
    // A whole round goes by, so that every wanted thing has come in once already.
    app.Wait(8);
    for (int caught = 1; caught <= 2; ++caught) {
        const Object* thing = CatchNext(app, catcher);
        ASSERT_TRUE(thing);
        app.Step();
        EXPECT_EQ(game.eqHandler->correctAnswerCount, caught);
        EXPECT_FALSE(thing->IsActive());
        const int place = catcher.itemCount;
        EXPECT_EQ(&*catcher.correctItems.at(place), thing);
        const Object& piece = *pieces.at(place);
        EXPECT_EQ(piece.SiblingIndex(), piece.Parent()->ChildCount() - 1) << "its piece takes its colour";
        app.Tap(catcher.Owner());  // While it is shut.
        app.WaitUntil("the shell opens again", [&] { return catcher.isCorrectAnimEnd; });
    }
    EXPECT_EQ(std::ranges::count_if(catcher.correctItems, [](const Ref<Object>& thing) { return !thing->IsActive(); }),
              2);
    app.Tap(catcher.Owner());  // The caught one has gone: a miss, unless another has just come in.
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

TEST(CatcherShellEQ, AMissOnlyTwitchesAndTheQuestionLastsItsTimeLimit) {
    PlayingGame app("{recipe: clam_catch}", "A");
    auto& game = app.Round<CatcherShellEQManager>();
    WaitForPlay(app, game);
    const double began = Now();
    const CatcherShellEQObject& catcher = *game.eqObjects;
    app.WaitUntil("the shell is clear", [&] { return !IsAnyNear(catcher); });
    app.Tap(catcher.Owner());
    app.Step();
    EXPECT_TRUE(game.catcherAnim->IsIn("Twitch"));
    EXPECT_EQ(game.eqHandler->correctAnswerCount, 0);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);

    for (std::size_t i = 0; i < catcher.correctItems.size(); ++i) ASSERT_TRUE(CatchNext(app, catcher));
    app.Wait(game.timeLimitForPoint[0] - (Now() - began) - 0.2);
    EXPECT_TRUE(StoredPoints(app).empty()) << "catches do not shorten it";
    app.WaitUntil("the question has its point", [&] { return !StoredPoints(app).empty(); }, 0.4);
    EXPECT_EQ(StoredPoints(app), std::vector{0});
}

TEST(CatcherShellEQ, AWholeGameKeepsTheCatchesItsPlayEarned) { ExpectGradedByMistakes("{recipe: clam_catch}", "C"); }

TEST(CatcherShellEQ, AGameThatNobodyTouchesEndsByItsTimeLimits) {
    ExpectUntouchedGameEnds("{recipe: clam_catch}", "A", 300);
}

}  // namespace
}  // namespace zendalo::testing
