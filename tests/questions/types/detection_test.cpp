#include "questions/types/detection.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

/// Whether a thing shows in the bush.
bool IsSeen(const Object* piece) {
    const auto* thing = piece->Find<SpriteRenderer>();
    return thing && thing->color.a > 0;
}

void WaitUntilHidden(Harness& app, const std::vector<Object*>& hiders) {
    app.WaitUntil("they have hidden", [&] { return std::ranges::none_of(hiders, IsSeen); });
}

/// The child notes the bushes that things show in, waits until some of them have hidden, and taps those that have:
/// the others are found already. One who came after they hid guesses, and a wrong tap shows them all again.
void Play(Harness& app, DetectionQManager& manager, bool errs) {
    constexpr double longestShowSeconds = 5;
    std::vector<Object*> bushes, showing;
    for (const Ref<Object>& bush : manager.GetCurDerivedQuestion().elementGOs) bushes.push_back(&*bush);
    std::ranges::copy_if(bushes, std::back_inserter(showing), IsSeen);
    const auto haveHidden = [&] { return std::ranges::any_of(showing, std::not_fn(IsSeen)); };
    for (const double due = Now() + longestShowSeconds; !haveHidden() && Now() < due;) app.Step();
    std::vector<Object*> choice, empty;
    std::ranges::copy_if(showing, std::back_inserter(choice), std::not_fn(IsSeen));
    std::ranges::copy_if(bushes, std::back_inserter(empty),
                         [&](Object* bush) { return !IsSeen(bush) && std::ranges::count(showing, bush) == 0; });
    if (choice.empty()) choice = {empty.at(0)};
    else if (errs) choice.back() = empty.at(0);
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
