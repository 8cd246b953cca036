#include "questions/types/rotation_circle_puzzle.h"

#include "base/files.h"
#include "data/drag_data_uploader.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

constexpr double degreesPerSecond = 200;  // A child's steady turn.

Vec2 CentreOf(const RotationCirclePuzzleQObject& ring) { return Vec2(ring.Owner().Position()); }
float RadiusOf(const RotationCirclePuzzleQObject& ring) { return ring.thisCollider->WorldBounds().Size().x / 2; }

/// Presses on the ring's rim and sweeps the finger about its centre by `degrees`, counter-clockwise, in steps.
void Turn(Harness& app, const RotationCirclePuzzleQObject& ring, float degrees, bool releases = true) {
    const Vec2 centre = CentreOf(ring);
    const float radius = RadiusOf(ring) * 0.85f, from = 90 - degrees / 2;
    app.Press(centre + Direction(from) * radius);
    const int steps = std::max(1, static_cast<int>(std::abs(degrees) / 10));
    for (int i = 1; i <= steps; ++i) {
        app.MoveTo(centre + Direction(from + degrees * static_cast<float>(i) / static_cast<float>(steps)) * radius,
                   std::abs(degrees) / degreesPerSecond / steps);
    }
    if (releases) app.Release();
}

/// The short way to upright.
float ToUpright(const RotationCirclePuzzleQObject& ring) {
    const float angle = ring.Owner().LocalAngle();
    return angle <= 180 ? -angle : 360 - angle;
}

/// A ring that has been locked upright shows a mark.
bool LooksLocked(const RotationCirclePuzzleQObject& ring) { return ring.answeredMark->IsActive(); }

/// A turn cannot be wrong, but the time of a timed step can run out.
void Play(Harness& app, RotationCirclePuzzleQManager& manager, bool errs) {
    if (errs) return LetTheTimeRunOut(app, manager);
    // Outer rings first, as a child turns the large frame before the small middle.
    const auto rings = manager.rotationCirclePuzzleQObject;
    for (auto ring = rings.rbegin(); ring != rings.rend(); ++ring) {
        if (LooksLocked(**ring) || !manager.AcceptsInput()) continue;
        Turn(app, **ring, ToUpright(**ring));
        app.Wait(0.4);
    }
}

const PlayerOf<RotationCirclePuzzleQManager> player(Play, IsTimed);

RotationCirclePuzzleQManager& Question(Harness& app) {
    return dynamic_cast<RotationCirclePuzzleQManager&>(WaitForQuestion(app));
}

TEST(RotationCirclePuzzle, ALetGoRingSnapsToTheNearestThirtyDegreesWithTiesGoingUp) {
    const std::vector<std::pair<float, float>> cases{{14.9f, 0}, {15, 30}, {359.5f, 360},
                                                     {44, 30},   {45, 60}, {200, 210}};
    for (const auto& [released, rests] : cases)
        EXPECT_EQ(RotationCirclePuzzleQObject::SnapAngle(released), rests) << released;
}

TEST(RotationCirclePuzzle, TheRingStaysUnderTheFingerAtEveryWindowSize) {
    for (const Vec2 window : {Vec2(1280, 720), Vec2(1000, 900), Vec2(2560, 1080)}) {
        SCOPED_TRACE(window.x);
        Playing app("{recipe: turn_it_upright, theme: toys}", "B");
        app.window.size = window;
        RotationCirclePuzzleQManager& manager = Question(app);
        const RotationCirclePuzzleQObject& outer = *manager.rotationCirclePuzzleQObject.at(1);
        const float start = outer.Owner().LocalAngle();
        Turn(app, outer, 60, false);
        EXPECT_NEAR(NormalizeDegrees(outer.Owner().LocalAngle() - start), 60, 0.5);
        app.Release();
    }
}

TEST(RotationCirclePuzzle, APressGoesToTheInnerRingAndAnUprightRingTurnsNoMore) {
    Playing app("{recipe: turn_it_upright, theme: toys}", "B");
    RotationCirclePuzzleQManager& manager = Question(app);
    const RotationCirclePuzzleQObject& inner = *manager.rotationCirclePuzzleQObject.at(0);
    const RotationCirclePuzzleQObject& outer = *manager.rotationCirclePuzzleQObject.at(1);
    const float outerStart = outer.Owner().LocalAngle();

    // Released just short of half a snap from upright, it is answered on the next frame, and not before.
    Turn(app, inner, ToUpright(inner) + 14, false);
    app.Release();
    EXPECT_EQ(inner.Owner().LocalAngle(), 0);
    app.Step();
    EXPECT_TRUE(inner.isAnswered);
    EXPECT_EQ(outer.Owner().LocalAngle(), outerStart);
    EXPECT_EQ(manager.answerCount, 1);

    Turn(app, inner, 90);
    EXPECT_EQ(inner.Owner().LocalAngle(), 0);
    EXPECT_EQ(outer.Owner().LocalAngle(), outerStart);

    FinishQuestion(app, false);
    ASSERT_EQ(app.StoredSteps().size(), 2);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 0);
    // Turning is not traced.
    EXPECT_TRUE(files::List(DragDataUploader::TraceFolder(), ".json").empty());
}

TEST(RotationCirclePuzzle, ATimeOutInTheMiddleOfATurnLetsGoAndTheStepCanBeFinished) {
    Playing app("{recipe: turn_it_upright, theme: safari, seconds: 8}", "C");
    RotationCirclePuzzleQManager& manager = Question(app);
    const RotationCirclePuzzleQObject& ring = *manager.rotationCirclePuzzleQObject.at(1);
    Turn(app, ring, 40, false);
    // The first step's time allows for its hint as well.
    const double limit = manager.GetCurDerivedQuestion().timeDuration + 2;
    app.WaitUntil("the time runs out", [&] { return !manager.AcceptsInput(); }, limit);
    EXPECT_FALSE(ring.isSelected);
    const float snapped = ring.Owner().LocalAngle();
    EXPECT_EQ(std::fmod(snapped, 30.f), 0);
    // Held on while the step is hidden and shown again, the finger turns nothing.
    Question(app);
    app.MoveTo(CentreOf(ring) + Direction(150) * RadiusOf(ring) * 0.85f);
    app.Release();
    EXPECT_EQ(ring.Owner().LocalAngle(), snapped);

    Play(app, Question(app), false);
    app.WaitUntil("the step is solved", [&] { return !app.StoredSteps().empty(); });
    ASSERT_EQ(app.StoredSteps().size(), 1);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
}

TEST(RotationCirclePuzzle, APlayThatErrsLetsTheTimeOfATimedStepRunOutAndCannotErrWithoutOne) {
    for (const bool isTimed : {true, false}) {
        SCOPED_TRACE(isTimed);
        Playing app(
            isTimed ? "{recipe: turn_it_upright, theme: sky, seconds: 20}" : "{recipe: turn_it_upright, theme: sky}",
            "B");
        EXPECT_EQ(CanErr(Question(app)), isTimed);
        FinishQuestion(app, true);
        const std::vector<UserDerivedQuestionData> steps = app.StoredSteps();
        ASSERT_EQ(steps.size(), 2);
        for (const UserDerivedQuestionData& step : steps) EXPECT_EQ(step.incorrectAnswerCount, isTimed ? 1 : 0);
    }
}

}  // namespace
}  // namespace zendalo::testing
