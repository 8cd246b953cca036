/*
 * Draws lines between endpoints with a simulated finger, and checks links, mistakes, loose ends
 * and interrupted strokes. OpenEnds lists what can still be linked, FindEnd picks a partner by
 * group and row, and Connect performs the stroke. The manager's answerNumber is the shared tally:
 * it holds for each group how many of its endpoints are still unlinked. The later tests also read
 * the stored trace, where strokes are numbered in the order they were made, failed tries included.
 */
#include "questions/types/connect_lines.h"

#include "runtime/physics.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

/// The endpoints of the step that still take a line.
std::vector<ConnectLinesQObject*> OpenEnds(const QuestionManager& manager) {
    std::vector<ConnectLinesQObject*> ends;
    for (const std::string_view tag : {"True", "False"}) {
        for (Object* piece : Pieces(manager, tag)) {
            // A linked endpoint has its collider switched off, which is how it drops out of this
            // list.
            if (piece->Get<Collider>().IsEnabled()) ends.push_back(&piece->Get<ConnectLinesQObject>());
        }
    }
    return ends;
}

/// The line end of an endpoint, in the world.
Vec2 LineEnd(const ConnectLinesQObject& end) {
    // The points of the line are local to its renderer, so they are converted before being
    // compared with an Anchor.
    return end.lineRenderer->Owner().ToWorld()(end.lineRenderer->points.at(1));
}

/// Presses the card, leaves it by its knob, and goes straight to the other one's knob, as the hand shows.
void Connect(Harness& app, const ConnectLinesQObject& from, const ConnectLinesQObject& to) {
    app.Press(app.CentreOf(from.Owner()));
    app.MoveTo(from.Anchor(), 0.15);
    app.MoveTo(to.Anchor(), 0.4);
    app.MoveTo(app.CentreOf(to.Owner()), 0.15);
    app.Release();
    app.Wait(0.2);
}

// Returns the first endpoint whose group suits. With other given, it must also lie in the other
// row. The result is null when nothing qualifies, and the callers dereference it, so ask for a
// group that the step has.
ConnectLinesQObject* FindEnd(const std::vector<ConnectLinesQObject*>& ends, const std::function<bool(int)>& suits,
                             const ConnectLinesQObject* other = nullptr) {
    for (ConnectLinesQObject* end : ends) {
        // Rows are told apart by the height of the knobs: 1.5 and -1.5 are two rows, while 1.5 and
        // 1.2 are one.
        const bool isOtherRow = !other || std::abs(end->Anchor().y - other->Anchor().y) > 1;
        if (end != other && isOtherRow && suits(end->objectNum)) return end;
    }
    return nullptr;
}

void Play(Harness& app, ConnectLinesQManager& manager, bool errs) {
    // Taken once, so that the partners are all worked out before the first line is drawn and
    // switches colliders off.
    const auto ends = OpenEnds(manager);
    std::vector<std::pair<ConnectLinesQObject*, ConnectLinesQObject*>> lines;
    for (ConnectLinesQObject* end : ends) {
        const int group = end->objectNum;
        const bool isTop = end->Anchor().y < Harness::CentreOf(end->Owner()).y;  // Its knob is on its lower edge.
        // Starting from the top row alone gives one line for a pair instead of two. Endpoints
        // without a group have no partner, so no line starts from them.
        if (group == ConnectLinesQObject::noGroup || !isTop) continue;
        // For a mistake, a card of another group will do, and so will one that has no group.
        const auto isMatch = [&](int other) { return errs ? other != group : other == group; };
        lines.emplace_back(end, FindEnd(ends, isMatch, end));
        // One wrong line is enough to fail the try.
        if (errs) break;
    }
    for (const auto& [from, to] : lines) Connect(app, *from, *to);
}

const PlayerOf<ConnectLinesQManager> player(Play);

TEST(ConnectLines, AWrongLineIsOneMistakeAndTheRightOnesStayDrawn) {
    Playing app("{recipe: match_the_shadows, theme: safari}", "C");
    auto& manager = dynamic_cast<ConnectLinesQManager&>(WaitForQuestion(app));
    const auto ends = OpenEnds(manager);
    ConnectLinesQObject& thing = *FindEnd(ends, [](int group) { return group == 0; });
    // Passing thing asks for the other row, and so for the partner rather than the same card
    // again.
    ConnectLinesQObject& shadow = *FindEnd(ends, [](int group) { return group == 0; }, &thing);
    ConnectLinesQObject& decoy = *FindEnd(ends, [](int group) { return group == ConnectLinesQObject::noGroup; });
    ConnectLinesQObject& another = *FindEnd(ends, [](int group) { return group == 1; }, &shadow);

    Connect(app, thing, shadow);
    // A group starts at 2, one for each end, and a link takes both off.
    EXPECT_EQ(manager.answerNumber.at(0), 0);
    EXPECT_LT(glm::distance(LineEnd(thing), shadow.Anchor()), 0.01f);
    Connect(app, another, decoy);
    WaitForQuestion(app);
    // The wrong line leaves the count of its group at 2, and the link made before it keeps its 0.
    EXPECT_EQ(manager.answerNumber, (std::vector<int>{0, 2, 2, 2}));
    EXPECT_LT(glm::distance(LineEnd(thing), shadow.Anchor()), 0.01f);
    // The end of the wrong line is back at its own knob, so nothing is left drawn.
    EXPECT_LT(glm::distance(LineEnd(another), another.Anchor()), 0.01f);
    EXPECT_FALSE(thing.Get<Collider>().IsEnabled());
    // Three unlinked groups make six open ends, and the seventh is the one without a group.
    EXPECT_EQ(OpenEnds(manager).size(), 7u);

    FinishQuestion(app, false);
    const auto steps = app.StoredSteps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].incorrectAnswerCount, 1);
    EXPECT_EQ(steps[1].incorrectAnswerCount, 0);
}

TEST(ConnectLines, TheLineFollowsTheFingerAtAnyWindowSizeAndALooseEndIsNeutral) {
    Playing app("{recipe: match_the_shadows, theme: fruit}", "B");
    auto& manager = dynamic_cast<ConnectLinesQManager&>(WaitForQuestion(app));
    ConnectLinesQObject& end = *OpenEnds(manager).at(0);
    // A wide, a square and a very wide window, because the way from finger to world depends on the
    // window's shape.
    for (const Vec2 window : {Vec2(1280, 720), Vec2(900, 900), Vec2(2400, 800)}) {
        app.window.size = window;
        app.Wait(0.1);
        app.Press(app.CentreOf(end.Owner()));
        app.Wait(0.1);
        EXPECT_TRUE(end.isSelected);  // Over its own card it stays selected.
        for (const Vec2 to : {end.Anchor(), end.Anchor() + Vec2(1.2f, -0.5f), end.Anchor() + Vec2(-0.3f, -0.9f)}) {
            app.MoveTo(to, 0.2);
            app.Wait(0.05);
            EXPECT_LT(glm::distance(LineEnd(end), to), 0.02f) << window.x << "x" << window.y;
        }
        app.Release();
        app.Wait(0.1);
        EXPECT_FALSE(end.isSelected);
        EXPECT_LT(glm::distance(LineEnd(end), end.Anchor()), 0.01f);
    }
    // Three strokes were let go in the open, yet no count moved and the step still takes input.
    EXPECT_EQ(manager.answerNumber, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_TRUE(manager.AcceptsInput());

    FinishQuestion(app, false);
    // A loose end is judged as it is let go; a link as it is made, and the finger's way on from there stays unjudged.
    const std::vector<int> neutral{DragData::neutral}, linked{DragData::correct, DragData::notSet};
    // Strokes 0 to 2 are the loose ones, one for each window size; strokes 3 to 6 are the four
    // links that finish the step.
    EXPECT_EQ(StrokeOutcomes(0),
              (std::map<int, std::vector<int>>{
                  {0, neutral}, {1, neutral}, {2, neutral}, {3, linked}, {4, linked}, {5, linked}, {6, linked}}));
}

TEST(ConnectLines, AHidingOrATimeOutInMidLineLetsTheEndpointGoAndTheStepCanStillBeFinished) {
    Playing app("{recipe: match_the_shadows, theme: toys, seconds: 8}", "A");
    auto& manager = dynamic_cast<ConnectLinesQManager&>(WaitForQuestion(app));
    ConnectLinesQObject& end = *OpenEnds(manager).at(0);
    app.Press(app.CentreOf(end.Owner()));
    app.MoveTo({0, 0});
    end.Owner().SetActive(false);
    // A frame has to pass while the object is hidden, or it would be back before the app had run
    // at all.
    app.Step();
    end.Owner().SetActive(true);
    EXPECT_FALSE(end.isSelected);
    // This step has three groups, so the fourth count is 0 without a link. The others show that
    // the broken stroke took nothing off.
    EXPECT_EQ(manager.answerNumber, (std::vector<int>{2, 2, 2, 0}));
    EXPECT_TRUE(manager.selectedObjectList.empty());
    app.Release();
    app.Wait(0.2);

    app.Press(app.CentreOf(end.Owner()));
    app.MoveTo({0, 0});
    app.WaitUntil("the time is up", [&] { return !manager.AcceptsInput(); }, 20);
    EXPECT_FALSE(end.isSelected);
    EXPECT_EQ(manager.answerNumber, (std::vector<int>{2, 2, 2, 0}));
    // The finger is still down after the time-out, so its last move and release must not disturb
    // the next try.
    app.MoveTo(end.Anchor());
    app.Release();

    FinishQuestion(app, false);
    const auto steps = app.StoredSteps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].incorrectAnswerCount, 1);
    // The strokes cut short have no outcome, and the one of the time-out is not part of the try that solved the step.
    const std::vector<int> linked{DragData::correct, DragData::notSet};
    // Stroke 0 was cut by the hiding and stroke 1 by the time-out; strokes 2 to 4 are the three
    // links of the second try.
    EXPECT_EQ(StrokeOutcomes(0),
              (std::map<int, std::vector<int>>{
                  {0, {DragData::notSet}}, {1, {DragData::notSet}}, {2, linked}, {3, linked}, {4, linked}}));
    for (const DragData& sample : StoredTrace(0)) EXPECT_EQ(sample.isOnCorrectAnswer, sample.index >= 2);
}

}  // namespace
}  // namespace zendalo::testing
