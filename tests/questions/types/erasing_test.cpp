/*
 * Rubs covers off by dragging across them and checks that a finger held still cleans nothing and
 * that a time-out keeps what is already clean. A cover carries the tag "False" until it is rubbed
 * off and "True" afterwards, and both the player and the test go by that tag.
 */
#include "questions/types/erasing.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

void Rub(Harness& app, const Object& cover) {
    const Vec2 centre = app.CentreOf(cover), reach(0.6f, 0);
    app.Drag(centre - reach, centre + reach);
}

void Play(Harness& app, ErasingQManager& manager, bool errs) {
    // Rubbing cannot be wrong, so the mistake is to do nothing until the time runs out.
    if (errs) return app.WaitUntil("time is up", [] { return !OpenQuestion(); });
    for (const Object* cover : Pieces(manager, "False")) Rub(app, *cover);
}

// Without a timer the wait for the time to run out would have no end, so an erring play is allowed
// only when there is one.
const PlayerOf<ErasingQManager> player(Play, [](const QuestionManager& manager) { return !!manager.GetCurTimer(); });

TEST(Erasing, OnlyAMovingFingerErasesAndATimeOutKeepsWhatIsClean) {
    Playing app("{recipe: rub_off_the_mud, theme: toys}");
    Object& cover = app.Piece("False");
    app.Press(app.CentreOf(cover));
    app.Wait(1);
    app.Release();
    EXPECT_EQ(cover.tag, "False");
    Rub(app, cover);
    EXPECT_EQ(cover.tag, "True");

    auto& manager = dynamic_cast<ErasingQManager&>(WaitForQuestion(app));
    Play(app, manager, true);
    // The cover cleaned before the time-out is not put back, which leaves one to rub.
    EXPECT_EQ(Pieces(WaitForQuestion(app), "False").size(), 1);
    FinishQuestion(app, false);
    ASSERT_EQ(app.StoredSteps().size(), 2);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
}

}  // namespace
}  // namespace zendalo::testing
