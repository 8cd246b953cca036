#include "questions/types/detection.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

bool IsSeen(const Object* piece) { return piece->Get<SpriteRenderer>().color.a > 0; }

void WaitUntilHidden(Harness& app, const std::vector<Object*>& hiders) {
    app.WaitUntil("they have hidden", [&] { return std::ranges::none_of(hiders, IsSeen); });
}

/// Taps the places not found yet, once they have hidden: the child may have found some already.
void Play(Harness& app, DetectionQManager& manager, bool errs) {
    std::vector<Object*> choice = Pieces(manager, "True");
    std::erase_if(choice, [](const Object* piece) { return piece->Get<DetectionQObject>().isDetected; });
    WaitUntilHidden(app, choice);
    if (errs) choice.back() = Pieces(manager, "False").at(0);
    for (const Object* piece : choice) app.Tap(*piece);
}

const PlayerOf<DetectionQManager> player(Play);

TEST(Detection, TapsCountOnlyOnceTheyHaveHiddenAndAWrongOneStartsTheSearchAgain) {
    Playing app("{recipe: where_did_they_hide, theme: farm}");
    const std::vector<Object*> hiders = Pieces(*OpenQuestion(), "True");
    ASSERT_TRUE(std::ranges::all_of(hiders, IsSeen));
    app.Tap(app.Piece("False"));
    ASSERT_TRUE(OpenQuestion());

    WaitUntilHidden(app, hiders);
    app.Tap(*hiders.at(0));
    EXPECT_TRUE(IsSeen(hiders[0]));
    app.Tap(app.Piece("False"));
    app.Tap(*hiders.at(1));  // Just after the wrong one.
    EXPECT_FALSE(IsSeen(hiders[1]));

    WaitForQuestion(app);
    EXPECT_TRUE(std::ranges::all_of(hiders, IsSeen));
    WaitUntilHidden(app, hiders);
    app.Tap(*hiders[1]);
    ASSERT_TRUE(OpenQuestion()) << "the first one has to be found again";
    app.Tap(*hiders[0]);
    FinishQuestion(app, false);
    ASSERT_EQ(app.StoredSteps().size(), 2);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
}

}  // namespace
}  // namespace zendalo::testing
