/*
 * Joins dots with finger strokes and checks which links count, where a stroke ends and what is
 * left after a mistake, a hiding or a time-out. Dots are grouped into figures by `objectTypeNum`
 * and sorted by `objectOrderNum`, and a right link joins two neighbours in that order. The manager
 * keeps one count per figure of what is still to do, which reaches 0 when the figure is finished.
 * Strokes are built from the dots' anchors, either straight through them or around the others.
 */
#include "questions/types/line_pattern.h"

#include "runtime/physics.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

std::vector<LinePatternQDot*> Dots(const QuestionManager& manager) {
    std::vector<LinePatternQDot*> dots;
    for (Object* piece : Pieces(manager, "True")) dots.push_back(&piece->Get<LinePatternQDot>());
    return dots;
}

/// The dots of one figure, by their order.
std::vector<LinePatternQDot*> Figure(const QuestionManager& manager, int figure) {
    std::vector<LinePatternQDot*> dots;
    for (LinePatternQDot* dot : Dots(manager)) {
        if (dot->objectTypeNum == figure) dots.push_back(dot);
    }
    std::ranges::sort(dots, {}, &LinePatternQDot::objectOrderNum);
    return dots;
}

// A path of one point is a press without a link. The short waits before and after the release give
// the question frames to handle the last move and the letting go.
void Stroke(Harness& app, const std::vector<Vec2>& path) {
    app.Press(path.at(0));
    for (std::size_t i = 1; i < path.size(); ++i) app.MoveTo(path[i], 0.25);
    app.Wait(0.05);
    app.Release();
    app.Wait(0.2);
}

std::vector<Vec2> Through(const std::vector<LinePatternQDot*>& dots) {
    std::vector<Vec2> path;
    for (const LinePatternQDot* dot : dots) path.push_back(dot->Anchor());
    return path;
}

/// From one dot to any other without passing a third: out to a corner of its cell, along the gaps between the rows
/// and columns, and in from a corner of the other's cell.
std::vector<Vec2> Around(const std::vector<LinePatternQDot*>& all, Vec2 from, Vec2 to) {
    Vec2 pitch(1e9f);
    for (const LinePatternQDot* a : all) {
        for (const LinePatternQDot* b : all) {
            const Vec2 apart = glm::abs(a->Anchor() - b->Anchor());
            for (int axis = 0; axis < 2; ++axis) {
                // Dots in the same row or column differ by about 0 on one axis. Leaving those out
                // makes `pitch` the smallest real gap between columns (x) and rows (y).
                if (apart[axis] > 0.01f) pitch[axis] = std::min(pitch[axis], apart[axis]);
            }
        }
    }
    // The small offset keeps `sign` from giving 0 when both dots share a row or column, which
    // would run the path straight through the dots between. With a pitch of 2, going from (0, 0)
    // to (4, 0) gives the corners (1, 1), (3, 1) and (3, -1).
    const Vec2 half = pitch / 2.f, toward = glm::sign(to - from + Vec2(0.001f));
    const Vec2 out = from + half * toward, in = to - half * toward;
    return {from, out, {in.x, out.y}, in, to};
}

void Play(Harness& app, LinePatternQManager& manager, bool errs) {
    // In order, merely pressing a dot out of turn is a mistake, so no link is needed.
    if (errs && manager.isInOrder) {
        // Anything but the first dot of a figure.
        Stroke(app, {Figure(manager, 0).at(1)->Anchor()});
        return;
    }
    if (errs) {
        const auto figure = Figure(manager, 0);
        // Links the first dot to the third. The way round matters: a straight line could touch
        // another dot and be judged for that link instead.
        Stroke(app, Around(Dots(manager), figure.at(0)->Anchor(), figure.at(2)->Anchor()));
        return;
    }
    for (int figure = 0; figure < manager.maxPackageNumber; ++figure) {
        const auto dots = Figure(manager, figure);
        // Each stroke goes on from the first link that is missing.
        const auto first = std::ranges::find(dots, false, &LinePatternQDot::isConnect);
        // `isConnect` marks a dot's link to the one after it, so the last dot has none to make.
        // With four dots and the first link done, the stroke runs through the second, third and
        // fourth.
        if (dots.size() > 1 && first < dots.end() - 1) Stroke(app, Through({first, dots.end()}));
    }
}

const PlayerOf<LinePatternQManager> player(Play);

/// The distance from a point to a segment.
float Distance(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    // Clamping keeps the nearest point on the segment. For (7, 4) and a segment from (0, 0) to (4,
    // 0), the share 28 / 16 becomes 1, the nearest point is (4, 0) and the distance 5. The two
    // ends must differ, or this divides by zero.
    const float share = std::clamp(glm::dot(point - from, along) / glm::dot(along, along), 0.f, 1.f);
    return glm::distance(point, from + along * share);
}

TEST(LinePattern, AStraightLineToTheNextDotPassesNoOtherDotAtAnyLevel) {
    for (const std::string seed : {"1", "2", "3"}) {
        Playing app(("{recipe: join_the_dots, theme: garden, seed: " + seed + "}").c_str());
        const auto& manager = dynamic_cast<LinePatternQManager&>(WaitForQuestion(app));
        // Looks through the steps of all three levels, not only the one being played.
        for (const auto* steps : {&manager.aStep, &manager.bStep, &manager.cStep}) {
            for (const Ref<DerivedQuestion>& step : *steps) {
                std::vector<const LinePatternQDot*> dots;
                for (const Object* child : step->Owner().Children()) {
                    if (const auto* dot = child->Find<LinePatternQDot>()) dots.push_back(dot);
                }
                for (const LinePatternQDot* from : dots) {
                    for (const LinePatternQDot* to : dots) {
                        // Only neighbours in the order of one figure are ever joined by a straight
                        // stroke, so other pairs do not matter.
                        if (to->objectTypeNum != from->objectTypeNum || to->objectOrderNum != from->objectOrderNum + 1)
                            continue;
                        for (const LinePatternQDot* other : dots) {
                            if (other == from || other == to) continue;
                            // Measured from the line to the rim of the other dot's collider, with
                            // its radius scaled to world units, because touching the rim is enough
                            // to select a dot.
                            const float clearance =
                                Distance(other->Anchor(), from->Anchor(), to->Anchor()) -
                                other->Get<CircleCollider>().radius * other->Owner().ToWorld().Scale().x;
                            EXPECT_GT(clearance, 0.4f) << "seed " << seed << ", " << step->Owner().name;
                        }
                    }
                }
            }
        }
    }
}

TEST(LinePattern, AStrokeFromTheMiddleStopsAtAnEndAndTheNextGoesOn) {
    Playing app("{recipe: join_the_dots, theme: fruit}", "A");
    auto& manager = dynamic_cast<LinePatternQManager&>(WaitForQuestion(app));
    const auto dots = Figure(manager, 0);
    ASSERT_EQ(dots.size(), 4u);

    Stroke(app, {dots[1]->Anchor()});  // A press without a link takes nothing away.
    // The count starts at 4 for four dots. The first link brings it to 3, and the third and last
    // link brings it to 0.
    EXPECT_EQ(manager.answerNumber.at(0), 4);
    EXPECT_TRUE(manager.lineList.empty());

    // Begins at the second dot and goes back to the first. That is an end of the figure, so the
    // stroke stops there and the move on to the third dot links nothing.
    Stroke(app, {dots[1]->Anchor(), dots[0]->Anchor(), dots[2]->Anchor()});
    EXPECT_EQ(manager.answerNumber.at(0), 3);
    EXPECT_EQ(manager.lineList.size(), 1u);
    // A dot with no links left stops taking touches, so later strokes can pass over it.
    EXPECT_FALSE(dots[0]->Get<Collider>().IsEnabled());
    EXPECT_TRUE(dots[0]->isConnect);
    EXPECT_FALSE(manager.IsStrokeGoingOn());
    EXPECT_EQ(manager.lastSelectedObject.Get(), dots[1]) << "the stroke ended at a dot with no links left";
    Stroke(app, {dots[1]->Anchor()});  // So this press without a link counts as right.
    EXPECT_FALSE(manager.lastSelectedObject);

    Stroke(app, {dots[1]->Anchor(), dots[2]->Anchor(), dots[3]->Anchor()});
    app.WaitUntil("the step is solved", [&] { return !manager.AcceptsInput(); }, 1);
    EXPECT_EQ(manager.answerNumber.at(0), 0);
    for (const LinePatternQDot* dot : dots) EXPECT_FALSE(dot->Get<Collider>().IsEnabled());
    app.Wait(0.5);
    // A link judges the samples of its stroke so far; the finger's way on from there stays unjudged.
    constexpr int none = DragData::notSet, right = DragData::correct;
    // The keys number the strokes from 0: the bare press, the stroke back to the first dot, the
    // second bare press, and the stroke that finishes the figure.
    EXPECT_EQ(StrokeOutcomes(0), (std::map<int, std::vector<int>>{
                                     {0, {DragData::neutral}}, {1, {right, none}}, {2, {right}}, {3, {right, none}}}));
    FinishQuestion(app, true);
    const auto steps = app.StoredSteps();  // The release came while the outcome waited, and records nothing more.
    ASSERT_EQ(steps.size(), 2u);
    // The second step was played with one mistake on purpose, by `FinishQuestion` with true.
    EXPECT_EQ(steps[1].incorrectAnswerCount, 1);
}

TEST(LinePattern, InOrderAMistakeWipesTheDrawingAndAFigureGoesOnWhereItStopped) {
    Playing app("{recipe: join_the_dots, theme: farm, in_order: true}", "C");
    auto& manager = dynamic_cast<LinePatternQManager&>(WaitForQuestion(app));
    const auto first = Figure(manager, 0), second = Figure(manager, 1);

    Stroke(app, {first[0]->Anchor(), first[1]->Anchor()});
    // Counts the links made in order, so it is also the index of the dot where the figure has to
    // go on.
    EXPECT_EQ(manager.inOrderNum.at(0), 1);
    // The figure has got to dot 1, so pressing dot 3 is out of turn.
    Stroke(app, {first[3]->Anchor()});
    WaitForQuestion(app);
    EXPECT_TRUE(manager.lineList.empty());
    // The wipe puts the counts back to their saved starting values, and the dots back to unlinked
    // and touchable.
    EXPECT_EQ(manager.answerNumber, manager.answerNumberSave);
    EXPECT_EQ(manager.inOrderNum.at(0), 0);
    EXPECT_TRUE(first[0]->Get<Collider>().IsEnabled());
    EXPECT_FALSE(first[0]->isConnect);

    Stroke(app, {first[0]->Anchor(), first[1]->Anchor(), first[2]->Anchor()});
    Stroke(app, Through(second));
    EXPECT_EQ(manager.answerNumber.at(1), 0);
    EXPECT_EQ(manager.inOrderNum.at(0), 2);  // Finishing one figure keeps where the other has got to.
    // Goes on from dot 2, where this figure stopped before the other one was drawn.
    Stroke(app, {first[2]->Anchor(), first[3]->Anchor(), first[4]->Anchor()});
    app.WaitUntil("the step is solved", [&] { return !manager.AcceptsInput(); }, 1);

    FinishQuestion(app, false);
    ASSERT_EQ(app.StoredSteps().size(), 2u);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
}

TEST(LinePattern, AWrongLinkKeepsTheDrawingAndAHidingOrATimeOutEndsTheStroke) {
    Playing app("{recipe: join_the_dots, theme: toys, seconds: 4}", "B");
    auto& manager = dynamic_cast<LinePatternQManager&>(WaitForQuestion(app));
    const auto dots = Figure(manager, 0);

    Stroke(app, {dots[0]->Anchor(), dots[1]->Anchor()});
    Stroke(app, Around(Dots(manager), dots[1]->Anchor(), dots[3]->Anchor()));
    WaitForQuestion(app);
    // Unlike in order, a wrong link costs only itself and the earlier link stays.
    EXPECT_EQ(manager.lineList.size(), 1u);
    EXPECT_TRUE(dots[0]->isConnect);
    // This figure has five dots, so one link leaves 4.
    EXPECT_EQ(manager.answerNumber.at(0), 4);

    // Hidden in the middle of a stroke, the dot it had got to lets go.
    app.Press(dots[1]->Anchor());
    app.MoveTo(dots[2]->Anchor());
    // The link to this dot is already made when it is hidden. Hiding it must end the stroke but
    // keep the link.
    dots[2]->Owner().SetActive(false);
    app.Step();
    dots[2]->Owner().SetActive(true);
    EXPECT_FALSE(manager.currentSelectedObject);
    EXPECT_EQ(manager.lineList.size(), 2u);
    EXPECT_EQ(manager.answerNumber.at(0), 3);
    app.Release();
    app.Wait(0.2);

    app.Press(dots[2]->Anchor());
    app.MoveTo(dots[3]->Anchor());
    // Holds the finger halfway to the next dot, so that the time runs out during a stroke with a
    // link still open.
    app.MoveTo((dots[3]->Anchor() + dots[4]->Anchor()) / 2.f, 0.1);
    app.WaitUntil("the time is up", [&] { return !manager.AcceptsInput(); }, 10);
    EXPECT_FALSE(manager.currentSelectedObject);
    EXPECT_EQ(manager.lineList.size(), 3u);
    EXPECT_EQ(manager.answerNumber.at(0), 2);
    app.Release();

    FinishQuestion(app, false);
    ASSERT_EQ(app.StoredSteps().size(), 2u);
    // One for the wrong link and one for the time-out. Hiding the dot costs nothing.
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 2);
    constexpr int none = DragData::notSet, right = DragData::correct;
    // Strokes 0 to 3 are drawn above, and stroke 4 is the last link, made by `FinishQuestion`.
    EXPECT_EQ(
        StrokeOutcomes(0),
        (std::map<int, std::vector<int>>{
            {0, {right}}, {1, {DragData::wrong, none}}, {2, {right, none}}, {3, {right, none}}, {4, {right, none}}}));
}

}  // namespace
}  // namespace zendalo::testing
