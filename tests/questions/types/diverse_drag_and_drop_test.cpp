/*
 * Plays steps in which a piece may need taps to turn or change it before it is dragged to its
 * area, and checks taps, drags, misfits and time-outs. LoosePieces gives the work left, FreeAreaOf
 * a target for one piece, and Fits tells by the manager's mode whether the piece may go there as
 * it is. Play taps until it fits and then drags. The mode is read from the shared manager
 * instance, so a test that changes it changes what Fits answers.
 */
#include "questions/types/diverse_drag_and_drop.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

using Mode = DiverseDragAndDropMode;

// Rounds before wrapping, so 359.7 becomes 360 and then 0. A negative angle keeps its sign, so -90
// and 270 do not compare equal.
int WholeDegrees(float degrees) { return static_cast<int>(std::lround(degrees)) % 360; }

/// The pieces that have somewhere to go and are not there yet.
std::vector<DiverseDragAndDropQObject*> LoosePieces(const QuestionManager& manager) {
    std::vector<DiverseDragAndDropQObject*> loose;
    for (Object* element : Pieces(manager, "True")) {
        auto& piece = element->Get<DiverseDragAndDropQObject>();
        // A piece already placed has isCorrectCheck set, which keeps a second try from moving it
        // again.
        if (!piece.answerAreas.empty() && !piece.isCorrectCheck) loose.push_back(&piece);
    }
    return loose;
}

Object& FreeAreaOf(const DiverseDragAndDropQObject& piece) {
    for (const Ref<Object>& area : piece.answerAreas) {
        // A taken area no longer has a running collider. When none is left the throw names the
        // piece, which tells more than a failed drag would.
        if (area->Get<Collider>().IsRunning()) return *area;
    }
    throw std::runtime_error(piece.Owner().name + " has nowhere to go");
}

bool Fits(const DiverseDragAndDropQObject& piece, const Object& area) {
    switch (DiverseDragAndDropQManager::Instance->diverseDragAndDropMode) {
        // Piece and area have to be turned alike; the area itself need not be at 0.
        case Mode::Square: return WholeDegrees(piece.Owner().Angle()) == WholeDegrees(area.Angle());
        // The first sprite is the one that belongs in the area, whatever the piece shows at the
        // start.
        case Mode::ChangeImageToSame: return piece.diverseDragAndDropQObjectImage->sprite == piece.sprites.at(0);
        case Mode::ChangeImage:
        case Mode::CardFlip: return true;
    }
    return false;
}

void Play(Harness& app, DiverseDragAndDropQManager& manager, bool errs) {
    for (const DiverseDragAndDropQObject* piece : LoosePieces(manager)) {
        // Looked up for each piece in its turn, because the pieces dropped before it have taken
        // their areas. It has to come before the taps, as the fit can depend on the area's turn.
        const Object& area = FreeAreaOf(*piece);
        constexpr int mostTaps = 8;
        // A failing try makes no taps, so that a piece which does not fit yet stays a misfit.
        for (int taps = 0; !errs && taps < mostTaps && !Fits(*piece, area); ++taps) {
            app.Tap(piece->Owner());
            // Lets the change from one tap finish before the next tap or the drag.
            app.Wait(0.3);
        }
        // A piece that does not fit yet is the wrong answer, if it has one; else it is dropped off the shelf.
        const bool canMisfit = !Fits(*piece, area);
        app.Drag(app.CentreOf(piece->Owner()), errs && !canMisfit ? Vec2(-8, 4.5f) : app.CentreOf(area));
        // One drop is all that a failing try makes.
        if (errs) return;
        app.Wait(0.1);
    }
}

const PlayerOf<DiverseDragAndDropQManager> player(Play);

/// What a tap changes: the turn, and the picture.
std::pair<int, const Sprite*> StateOf(const DiverseDragAndDropQObject& piece) {
    const Ref<Image>& image = piece.diverseDragAndDropQObjectImage;
    // A piece without an image gives null here, so its states can still be compared by the turn.
    return {WholeDegrees(piece.Owner().Angle()), image ? image->sprite.get() : nullptr};
}

TEST(DiverseDragAndDrop, ATapChangesThePieceADragDoesNotAndAMisfitIsOneWrongAnswer) {
    for (const char* question : {"{recipe: turn_to_fit, theme: safari}", "{recipe: change_to_fit, theme: sea}"}) {
        SCOPED_TRACE(question);
        Playing app(question, "B");
        auto& manager = dynamic_cast<DiverseDragAndDropQManager&>(WaitForQuestion(app));
        DiverseDragAndDropQObject& piece = *LoosePieces(manager).at(0);
        const Object& hole = FreeAreaOf(piece);
        const Vec2 home = app.CentreOf(piece.Owner());
        ASSERT_EQ(manager.answerCount, std::ssize(LoosePieces(manager)));

        const auto before = StateOf(piece);
        app.Tap(home);
        const auto tapped = StateOf(piece);
        // Turn and picture are compared as a pair, so the same line serves both recipes.
        EXPECT_NE(tapped, before);
        // The 360 keeps the difference from going negative: from 0 to 270 it is 0 - 270 + 360 =
        // 90, and from 90 to 0 it is 450, which wraps to 90.
        if (manager.diverseDragAndDropMode == Mode::Square)
            EXPECT_EQ(WholeDegrees(before.first - tapped.first + 360), 90);  // A quarter clockwise.
        app.Drag(home, home + Vec2(0.8f, 0.3f));                             // Back onto the shelf.
        // The drag starts with a press on the piece, as a tap does, but must not turn or change
        // it.
        EXPECT_EQ(StateOf(piece), tapped);
        EXPECT_LT(glm::distance(app.CentreOf(piece.Owner()), home), 0.01);
        ASSERT_TRUE(OpenQuestion());

        while (Fits(piece, hole)) app.Tap(home);
        app.Drag(home, app.CentreOf(hole));
        WaitForQuestion(app);
        // The misfit is not marked as placed, and the piece is back home, where the taps below
        // expect it.
        EXPECT_FALSE(piece.isCorrectCheck);
        EXPECT_LT(glm::distance(app.CentreOf(piece.Owner()), home), 0.01);

        while (!Fits(piece, hole)) app.Tap(home);
        app.Drag(home, app.CentreOf(hole) + Vec2(0.6f, -0.6f));  // Near is near enough.
        EXPECT_TRUE(piece.isCorrectCheck);
        // Dropped about 0.85 from the middle, the piece is drawn in to the exact centre.
        EXPECT_LT(glm::distance(app.CentreOf(piece.Owner()), app.CentreOf(hole)), 0.01);
        // Places what is left; the piece above is skipped because it is marked as placed.
        Play(app, manager, false);
        // An open question alone could still be the old step, so its piece must be gone as well.
        app.WaitUntil("the next step", [&] { return OpenQuestion() && !piece.Owner().IsActive(); });

        // The type is traced, and gives its strokes no outcome.
        const auto [types, samples] = ReadTraces(0);
        EXPECT_EQ(types, std::set<std::string>{"DiverseDragAndDropQManager"});
        ASSERT_FALSE(samples.empty());
        // The first sample belongs to the try that failed, the last to the one that solved the
        // step.
        EXPECT_FALSE(samples.front().isOnCorrectAnswer);
        EXPECT_TRUE(samples.back().isOnCorrectAnswer);
        for (const DragData& sample : samples) EXPECT_EQ(sample.category, DragData::notSet);
        FinishQuestion(app, false);
        EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
    }
}

TEST(DiverseDragAndDrop, InTheModesWithoutAFitAnyDropFitsAndAFlipIsKept) {
    for (const Mode mode : {Mode::ChangeImage, Mode::CardFlip}) {
        Playing app("{recipe: change_to_fit, theme: farm}", "A");
        auto& manager = dynamic_cast<DiverseDragAndDropQManager&>(WaitForQuestion(app));
        // Set by hand over the mode that the recipe brought, and before the first touch, so that
        // the whole try runs under it.
        manager.diverseDragAndDropMode = mode;
        const DiverseDragAndDropQObject& piece = *LoosePieces(manager).at(0);
        const Vec2 home = app.CentreOf(piece.Owner());
        // Makes sure that the first sprite, when seen later, was put there by the drop.
        ASSERT_NE(piece.diverseDragAndDropQObjectImage->sprite, piece.sprites.at(0));
        if (mode == Mode::CardFlip) {
            app.Tap(home);
            app.Tap(home);  // While it turns, and so not heard.
            app.Wait(0.5);
            // One flip is 180; a second tap that was heard would have turned the card on.
            EXPECT_EQ(piece.Owner().turn.y, 180);
        }
        app.Drag(home, app.CentreOf(FreeAreaOf(piece)));

        EXPECT_TRUE(piece.isCorrectCheck);
        if (mode == Mode::ChangeImage) EXPECT_EQ(piece.diverseDragAndDropQObjectImage->sprite, piece.sprites.at(0));
        else EXPECT_EQ(piece.Owner().turn.y, 180);
        FinishQuestion(app, false);
        EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 0);
    }
}

TEST(DiverseDragAndDrop, AHeldPieceStaysUnderTheFingerAtAnyWindowSizeAndATimeOutLetsGoOfIt) {
    Playing app("{recipe: turn_to_fit, theme: toys, seconds: 4}", "A");
    auto& manager = dynamic_cast<DiverseDragAndDropQManager&>(WaitForQuestion(app));
    const DiverseDragAndDropQObject& piece = *LoosePieces(manager).at(0);
    // The piece is gripped off its middle, so the test also shows that it keeps its offset instead
    // of jumping to the finger.
    const Vec2 home = app.CentreOf(piece.Owner()), grip = home + Vec2(0.5f, 0.4f);
    for (const Vec2 size : {Vec2(2000, 800), Vec2(1024, 1024), Vec2(1280, 720)}) {
        app.window.size = size;
        // Scaled by the window's shape to stay at the same share of its width: -5 at 2000x800, -2
        // at 1024x1024.
        const Vec2 to(-2 * size.x / size.y, 1);
        app.Press(grip);
        app.MoveTo(to, 0.2);
        app.Wait(0.05);
        EXPECT_LT(glm::distance(app.CentreOf(piece.Owner()) + grip - home, to), 0.01) << size.x << "x" << size.y;
        // After the first two sizes the piece is brought home and released; in the last it stays
        // held, for the time-out below.
        if (size.x != 1280) app.MoveTo(grip), app.Release();
    }
    app.WaitUntil("time is up", [] { return !OpenQuestion(); }, 20);
    app.Release();
    WaitForQuestion(app);
    EXPECT_LT(glm::distance(app.CentreOf(piece.Owner()), home), 0.01);
    EXPECT_EQ(piece.Owner().localScale, Vec3(1));
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

}  // namespace
}  // namespace zendalo::testing
