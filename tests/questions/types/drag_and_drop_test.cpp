/*
 * Drags pieces into the areas they belong to, and checks placing, putting back, mistakes,
 * time-outs and the outcome traced for each stroke. The tag is the state that ties the helpers
 * together: a loose piece is tagged True and a placed one False, so LoosePieces shrinks as a step
 * goes on. Play uses FreeAreaOf for a right drop and WrongPlaceFor for a wrong one. StrokeOutcomes
 * then turns the stored samples into one category for each stroke.
 */
#include "questions/types/drag_and_drop.h"

#include <gmock/gmock.h>

#include "support/playing.h"

namespace zendalo::testing {
namespace {

Object& FreeAreaOf(const DraggableObject& piece) {
    for (const Ref<Object>& area : piece.answerAreas) {
        // Areas that are taken have no running collider, so a piece with several areas gets the
        // first one still open.
        if (area->Get<Collider>().IsRunning()) return *area;
    }
    throw std::runtime_error(piece.Owner().name + " has nowhere to go");
}

/// Loose pieces, in the order of the step.
std::vector<DragAndDropQObject*> LoosePieces(const QuestionManager& manager) {
    std::vector<DragAndDropQObject*> loose;
    // The result is a snapshot: a piece placed later stays in it, though a new call would leave it
    // out.
    for (Object* piece : Pieces(manager, "True")) loose.push_back(&piece->Get<DragAndDropQObject>());
    return loose;
}

/// The middle of an area that the piece does not belong in.
Vec2 WrongPlaceFor(const DraggableObject& piece, const QuestionManager& manager) {
    for (const DragAndDropQObject* other : LoosePieces(manager)) {
        for (const Ref<Object>& area : other->answerAreas) {
            // Areas can be shared by pieces, so the test is whether this area is among the piece's
            // own, not whether other is another piece. If the pieces left all share the same
            // areas, nothing is found and the throw below follows.
            if (std::ranges::find(piece.answerAreas, area) == piece.answerAreas.end()) return Harness::CentreOf(*area);
        }
    }
    throw std::runtime_error("every area takes " + piece.Owner().name);
}

void Play(Harness& app, DragAndDropQManager& manager, bool errs) {
    const std::vector<DragAndDropQObject*> pieces = LoosePieces(manager);
    if (errs) return app.Drag(app.CentreOf(pieces.at(0)->Owner()), WrongPlaceFor(*pieces[0], manager));
    for (const DragAndDropQObject* piece : pieces) {
        // The area is looked up just before the drag, when the earlier pieces have already taken
        // theirs.
        app.Drag(app.CentreOf(piece->Owner()), app.CentreOf(FreeAreaOf(*piece)));
        app.Wait(0.1);
    }
}

const PlayerOf<DragAndDropQManager> player(Play);

/// The category of each stroke of the step's trace, in stroke order.
std::vector<int> StrokeOutcomes() {
    const auto [types, samples] = ReadTraces(0);
    EXPECT_EQ(types, std::set<std::string>{"DragAndDropQManager"});
    std::map<int, int> byStroke;
    for (const DragData& sample : samples) {
        // The samples of one stroke must all carry the same category, so keeping the last one seen
        // loses nothing.
        EXPECT_TRUE(!byStroke.contains(sample.index) || byStroke[sample.index] == sample.category);
        byStroke[sample.index] = sample.category;
    }
    std::vector<int> outcomes;
    // The map is sorted by stroke number, which puts the outcomes in the order the strokes were
    // made.
    for (const auto& [stroke, category] : byStroke) outcomes.push_back(category);
    return outcomes;
}

TEST(DragAndDrop, APieceGoesOnlyIntoItsOwnBasketAndTheTraceSaysHowEachStrokeEnded) {
    Playing app("{recipe: sort_them, theme: farm}", "B");
    auto& manager = dynamic_cast<DragAndDropQManager&>(WaitForQuestion(app));
    const std::vector<DragAndDropQObject*> pieces = LoosePieces(manager);
    ASSERT_EQ(manager.answerCount, std::ssize(pieces));
    const Vec2 home = app.CentreOf(pieces[1]->Owner());

    // Let go 0.4 to the side of the middle and 0.9 above it, which must still count as inside.
    app.Drag(app.CentreOf(pieces[0]->Owner()), app.CentreOf(FreeAreaOf(*pieces[0])) + Vec2(0.4f, 0.9f));
    app.Drag(home, home + Vec2(0.3f, -0.5f));  // Let go on the shelf: only put back.
    EXPECT_LT(glm::distance(app.CentreOf(pieces[1]->Owner()), home), 0.01);
    ASSERT_TRUE(OpenQuestion());
    app.Drag(home, WrongPlaceFor(*pieces[1], manager));
    WaitForQuestion(app);

    // The piece placed before the mistake stays placed, so one fewer is left to do.
    EXPECT_EQ(manager.answerCount, std::ssize(pieces) - 1);
    EXPECT_EQ(pieces[0]->Owner().tag, "False");
    EXPECT_LT(glm::distance(app.CentreOf(pieces[1]->Owner()), home), 0.01);
    Play(app, manager, false);
    app.WaitUntil("the next step", [&] { return OpenQuestion() && LoosePieces(manager) != pieces; });
    EXPECT_THAT(StrokeOutcomes(), ::testing::ElementsAreArray([&] {
                    // These are the three strokes above; Play then adds one right stroke for each
                    // piece but the first. With four pieces that makes six strokes.
                    std::vector<int> expected{DragData::correct, DragData::neutral, DragData::wrong};
                    expected.insert(expected.end(), pieces.size() - 1, DragData::correct);
                    return expected;
                }()));
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

TEST(DragAndDrop, ATimeOutLetsGoOfAHeldPieceWhichCountsNoMoreWhenDropped) {
    Playing app("{recipe: sort_them, theme: sea, seconds: 3}", "A");
    auto& manager = dynamic_cast<DragAndDropQManager&>(WaitForQuestion(app));
    const DragAndDropQObject& held = *LoosePieces(manager).at(0);
    const Vec2 home = app.CentreOf(held.Owner());
    app.Press(home);
    // Held right over its own area, so a release that still counted would place it.
    app.MoveTo(app.CentreOf(FreeAreaOf(held)));
    app.WaitUntil("time is up", [] { return !OpenQuestion(); }, 20);
    app.Release();
    WaitForQuestion(app);

    EXPECT_LT(glm::distance(app.CentreOf(held.Owner()), home), 0.01);
    EXPECT_EQ(held.Owner().tag, "True");
    // Nothing was placed, so the count still matches the loose pieces, the held one among them.
    EXPECT_EQ(manager.answerCount, std::ssize(LoosePieces(manager)));
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

}  // namespace
}  // namespace zendalo::testing
