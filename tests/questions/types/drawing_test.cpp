/*
 * Plays a drawing question by pressing, moving and tapping on its board and tools, then checks the
 * lines, the stickers, the recorded trace and the saved picture. Points are given as fractions of
 * the board and turned into world positions, which the stroke helper feeds to the harness. Lines
 * and stickers are read back from the live object tree, in the order they were drawn or stamped,
 * so tests index them by the order of their own input. A snapshot ends the question, so it comes
 * last in each play.
 */
#include "questions/types/drawing.h"

#include <fmt/format.h>

#include <numbers>

#include "base/files.h"
#include "data/drag_data_uploader.h"
#include "kit/palette.h"
#include "parents/parents_controller.h"
#include "questions/question_handler.h"
#include "sessions/pens.h"
#include "sessions/pictures.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

constexpr auto drawing = "{recipe: draw_a_picture}";

Rect Board(const DrawingQManager& manager) { return manager.paintBoard->WorldRect(); }

/// A point of the board, from its bottom left (0, 0) to its top right (1, 1).
Vec2 On(const DrawingQManager& manager, float across, float up) {
    // The fractions are not clamped, so a value outside 0 to 1 gives a point off the board: an
    // `up` of -0.2 lies a fifth of the board's height below it.
    const Rect board = Board(manager);
    return board.min + board.Size() * Vec2(across, up);
}

// Searches the children of "Tools", a sibling of the board, and returns the first whose name
// starts with the prefix. A tool that is not there throws, so the test fails at once instead of
// tapping something else.
const Object& Tool(const DrawingQManager& manager, std::string_view prefix) {
    for (const Object* tool : manager.paintBoard->Parent()->FindChild("Tools")->Children()) {
        if (tool->name.starts_with(prefix)) return *tool;
    }
    throw std::logic_error(fmt::format("there is no tool {}", prefix));
}

// The path needs at least one point, as `at(0)` throws on an empty one. A single point makes a
// press and a release with no movement between them.
void Stroke(Harness& app, const std::vector<Vec2>& path) {
    app.Press(path.at(0));
    for (std::size_t i = 1; i < path.size(); ++i) app.MoveTo(path[i], 0.1);
    app.Release();
}

std::vector<Vec2> Circle(Vec2 centre, float radius) {
    std::vector<Vec2> points;
    // The bound is inclusive: 25 points, 15 degrees apart, with the last on top of the first, so
    // the circle closes.
    for (int i = 0; i <= 24; ++i) {
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 24;
        points.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

/// The lines below the board, the one being drawn included.
std::vector<LineRenderer*> Lines(const DrawingQManager& manager) {
    return manager.paintBoard->FindAllBelow<LineRenderer>();
}

std::vector<Object*> Stickers(const DrawingQManager& manager) {
    std::vector<Object*> stickers;
    for (Object* child : manager.Owner().Children()) {
        // Doomed stickers are skipped, so one that is about to be destroyed no longer counts while
        // it is still among the children.
        if (child->tag == "QSticker" && !child->IsDoomed()) stickers.push_back(child);
    }
    return stickers;
}

/// A meadow under the sky, a house, the sun and a sticker, and then the snapshot.
void Play(Harness& app, DrawingQManager& manager, bool) {
    const auto at = [&](float across, float up) { return On(manager, across, up); };
    app.Tap(Tool(manager, "Pen Green"));
    Stroke(app, {at(0.05f, 0.3f), at(0.25f, 0.36f), at(0.5f, 0.28f), at(0.75f, 0.35f), at(0.95f, 0.3f)});
    app.Tap(Tool(manager, "Pen Red"));
    Stroke(app, {at(0.2f, 0.32f), at(0.2f, 0.6f), at(0.4f, 0.6f), at(0.4f, 0.32f)});
    Stroke(app, {at(0.17f, 0.58f), at(0.3f, 0.8f), at(0.43f, 0.58f)});
    app.Tap(Tool(manager, "Pen Yellow"));
    // The centre is a fraction of the board, but the radius is in world units.
    Stroke(app, Circle(at(0.75f, 0.75f), 0.6f));
    app.Tap(Tool(manager, "Sticker"));
    app.Tap(at(0.6f, 0.15f));  // The first touch after choosing a sticker readies it,
    app.Tap(at(0.6f, 0.15f));  // and each later one stamps.
    app.Tap(Tool(manager, "Snapshot"));
}

// Play has no way to answer wrongly and ignores its last argument, hence `NeverErrs`.
const PlayerOf<DrawingQManager> player(Play, NeverErrs);

TEST(Drawing, AStrokeDrawsOnlyOnTheBoardAndEndsWhenItLeavesOrIsHidden) {
    Playing app(drawing);
    auto& manager = dynamic_cast<DrawingQManager&>(WaitForQuestion(app));
    const Rect board = Board(manager);
    const auto allOnBoard = [&](const LineRenderer* line) {
        return std::ranges::all_of(line->points, [&](Vec3 p) { return board.Contains(p); });
    };

    // From outside in: nothing until the pointer is back, and nothing on that first frame back.
    Stroke(app, {On(manager, -0.1f, 0.5f), On(manager, 0.5f, 0.5f)});
    // This has to be an ASSERT, because the next line indexes the list.
    ASSERT_EQ(Lines(manager).size(), 1);
    EXPECT_GT(Lines(manager)[0]->points.at(0).x, board.min.x + 0.05f);
    // Out and back in: two lines.
    Stroke(app, {On(manager, 0.5f, 0.2f), On(manager, 0.5f, -0.2f), On(manager, 0.6f, 0.2f)});
    // One line from before plus two from this stroke: leaving the board ends a line, and coming
    // back starts another in the same press.
    EXPECT_EQ(Lines(manager).size(), 3);
    EXPECT_TRUE(std::ranges::all_of(Lines(manager), allOnBoard));
    // No pen has been tapped in this test, so the lines have the default colour.
    EXPECT_EQ(Lines(manager)[1]->color, DrawingQManager::defaultLineColor);

    // A stroke cut by hiding the step is kept as it was, and the next one starts a line of its own.
    app.Press(On(manager, 0.2f, 0.7f));
    app.MoveTo(On(manager, 0.4f, 0.7f));
    manager.SetActiveCurDerivedQuestion(false);
    // The finger is still down and moves on while the step is hidden. This stretch must add no
    // points to the line.
    app.MoveTo(On(manager, 0.4f, 0.9f));
    manager.SetActiveCurDerivedQuestion(true);
    // Counted after the step is shown again but before the release, so the check below also proves
    // that letting go adds no point.
    const std::size_t pointsBefore = Lines(manager).back()->points.size();
    app.Release();
    Stroke(app, {On(manager, 0.7f, 0.7f), On(manager, 0.9f, 0.7f)});
    // Three lines from before, the cut stroke at index 3 and the new one at index 4.
    ASSERT_EQ(Lines(manager).size(), 5);
    EXPECT_EQ(Lines(manager)[3]->points.size(), pointsBefore);
    // The cut stroke stopped near 0.4 of the width. A first point to the right of 0.65 shows that
    // the new line is not joined to it.
    EXPECT_GT(Lines(manager)[4]->points.at(0).x, On(manager, 0.65f, 0).x);
}

TEST(Drawing, TheEraserRubsOutLinePointsInItsReachAndStickersButNoLine) {
    Playing app(drawing);
    auto& manager = dynamic_cast<DrawingQManager&>(WaitForQuestion(app));
    const Vec2 finger = On(manager, 0.5f, 0.5f);
    struct Case {
        float up;  ///< World units above the finger.
        bool isReached;
    };
    const std::vector<Case> cases{{0, true}, {0.08f, true}, {0.3f, false}, {-0.4f, true}, {-0.7f, false}};
    // Draws one level line for each case, in order, so line i belongs to case i in the check
    // below.
    for (const Case& each : cases)
        Stroke(app, {{On(manager, 0.1f, 0).x, finger.y + each.up}, {On(manager, 0.9f, 0).x, finger.y + each.up}});

    app.Tap(Tool(manager, "Sticker"));
    const Vec2 stamp = On(manager, 0.2f, 0.8f), kept = On(manager, 0.8f, 0.8f);
    app.Tap(stamp);
    EXPECT_TRUE(Stickers(manager).empty());
    app.Tap(stamp);
    app.Tap(kept);
    ASSERT_EQ(Stickers(manager).size(), 2);

    // Choosing the eraser after a sticker works at the first touch.
    app.Tap(Tool(manager, "Eraser"));
    app.Tap(finger);
    app.Tap(stamp);
    // Erasing takes no line away, so there are still as many lines as cases.
    ASSERT_EQ(Lines(manager).size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (const Vec3 p : Lines(manager)[i]->points) {
            // An erased point stays in its line and keeps its x. Only its depth changes to
            // `erasedDepth`, which is how it is recognised here.
            const bool isErased = p.z == pens::erasedDepth;
            // In a line within reach, just the points at most 0.5 to either side of the finger are
            // erased. In a line out of reach, none may be.
            EXPECT_EQ(isErased, cases[i].isReached && std::abs(p.x - finger.x) <= 0.5f) << i << " at " << p.x;
        }
    }
    // Gives the rubbed-out sticker a frame to go before the stickers are counted.
    app.Step();
    ASSERT_EQ(Stickers(manager).size(), 1);
    EXPECT_NEAR(Stickers(manager)[0]->Position().x, kept.x, 1e-4f);

    // A pen after a sticker draws at the first touch too.
    app.Tap(Tool(manager, "Sticker"));
    app.Tap(Tool(manager, "Pen Blue"));
    Stroke(app, {On(manager, 0.3f, 0.2f), On(manager, 0.6f, 0.2f)});
    ASSERT_EQ(Lines(manager).size(), cases.size() + 1);
    const Color blue = Lines(manager).back()->color;
    EXPECT_NEAR(blue.b, content::sky.b, 0.01f);
    EXPECT_NEAR(blue.r, content::sky.r, 0.01f);
}

// In a PNG the 8 byte signature, the chunk's length and type (4 each), width and height (4 each)
// and the bit depth (1) come first, so the colour type is byte 25. The cast keeps a signed char
// from giving a negative number.
int ColourType(const std::string& png) { return static_cast<unsigned char>(png.at(25)); }

TEST(Drawing, OneSnapshotEndsTheQuestionAndNoStrokeOfTheTraceHasACategory) {
    for (const bool canWrite : {true, false}) {
        Playing app(drawing);
        auto& manager = dynamic_cast<DrawingQManager&>(WaitForQuestion(app));
        // A plain file at the folder's path makes saving the picture impossible. The question must
        // still end and store its step.
        if (!canWrite) files::Write(pictures::Folder(), "a file where the folder should be");
        // Set beforehand so that the last check of the loop can see the saved picture clear it.
        ParentsController::Instance->isGalleryReady = true;
        Stroke(app, {On(manager, 0.2f, 0.5f), On(manager, 0.8f, 0.5f)});
        Stroke(app, {On(manager, 0.2f, 0.3f), On(manager, 0.8f, 0.3f)});
        const Object& snapshot = Tool(manager, "Snapshot");
        app.Tap(snapshot);
        // A second tap on the snapshot must lead to neither a second stored step nor a second
        // picture.
        app.Tap(snapshot);
        app.WaitUntil("the story goes on", [] { return !QuestionHandler::Instance; });

        ASSERT_EQ(app.StoredSteps().size(), 1);
        EXPECT_EQ(app.StoredSteps()[0].categories, std::vector<std::string>{"Creative"});
        const auto holder = FromJson<DragDataHolder>(
            Json::Parse(files::Read(files::List(DragDataUploader::TraceFolder(), ".json").at(0))));
        const QuestionDragData& question = holder._userLevels.at(0).contentDragData.at(0).questionDragData.at(0);
        EXPECT_EQ(question._questionManagerCategory, "DrawingQManager");
        const std::vector<DragData>& trace = question.derivedQuestionDragData.at(0).dragDataSets.at(0).dragData;
        EXPECT_GE(trace.back().index, 2);
        EXPECT_TRUE(std::ranges::all_of(trace, [](const DragData& d) { return d.category == DragData::notSet; }));
        // What follows looks at the saved picture, which exists only in the run that can write.
        if (!canWrite) continue;
        const std::vector<std::string> written = files::List(pictures::Folder(), ".png");
        ASSERT_EQ(written.size(), 1);
        EXPECT_TRUE(files::NameOf(written[0]).starts_with("Weekday_1_"));
        const std::string png = files::Read(written[0]);
        EXPECT_EQ(Picture::CheckPng(png), Vec2(1560 - 40, 800 - 40));
        // Colour type 2 is plain RGB, without an alpha channel.
        EXPECT_EQ(ColourType(png), 2);
        EXPECT_FALSE(ParentsController::Instance->isGalleryReady);
    }
}

TEST(DrawnDrawing, ThePictureShowsWhatTheChildDrewInsideTheBoard) {
    Playing app(drawing, "B", true);
    auto& manager = dynamic_cast<DrawingQManager&>(WaitForQuestion(app));
    app.Wait(5);  // Until the hand that shows how to draw has gone.
    app.Tap(Tool(manager, "Pen Blue"));
    Stroke(app, {On(manager, 0.02f, 0.5f), On(manager, 0.5f, 0.5f), On(manager, 0.98f, 0.5f)});
    app.Tap(Tool(manager, "Sticker"));
    app.Tap(On(manager, 0.25f, 0.25f));
    app.Tap(On(manager, 0.25f, 0.25f));
    app.Tap(Tool(manager, "Snapshot"));

    const Picture picture = Picture::FromPng(files::Read(files::List(pictures::Folder(), ".png").at(0)));
    ASSERT_EQ(Vec2(picture.width, picture.height), Vec2(1520, 760));
    // Blue is the lowest byte and red is bits 16 to 23. The test on red keeps white out, since
    // white has full blue too.
    const auto isBlue = [](std::uint32_t pixel) { return (pixel & 0xff) > 0xc0 && (pixel >> 16 & 0xff) < 0x80; };
    int blue = 0;
    for (int x = 0; x < picture.width; ++x) blue += isBlue(picture.At(x, picture.height / 2)) ? 1 : 0;
    // The stroke covers 0.96 of the board's width. Asking for more than 1368 of the 1520 columns
    // leaves some room at its ends.
    EXPECT_GT(blue, picture.width * 9 / 10);
    EXPECT_EQ(picture.At(picture.width / 2, 10), 0xffffffff);
    // Rows count downwards from the top, so the sticker stamped at a height of 0.25 is looked for
    // three quarters of the way down.
    EXPECT_NE(picture.At(picture.width / 4, picture.height * 3 / 4), 0xffffffff);
}

}  // namespace
}  // namespace zendalo::testing
