/*
 * Paints the pictures of fish_painter by simulated strokes and checks lines, tools, stickers, the
 * camera and the eraser's reach. Regions finds the paintable parts, Scribble plans a path inside
 * one of them, and Stroke presses, moves and releases along that path. Play joins these into a
 * whole round, which a tap on the camera ends. Input must wait for WaitUntilReady, and a tool is
 * tapped before the stroke it is meant for. The game's current line and tool are shared by all
 * regions of a picture.
 */
#include "weekend/games/drawing_fish.h"

#include "kit/palette.h"
#include "runtime/physics.h"
#include "sessions/pens.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

constexpr double childPause = 0.5;

// Looks at direct children only and keeps their order, which callers rely on when they take the
// first or last region.
std::vector<DrawingFishEQObject*> Regions(const DrawingFishEQManager& game) {
    std::vector<DrawingFishEQObject*> regions;
    for (Object* child : game.curElementTrans->Children()) {
        if (auto* region = child->Find<DrawingFishEQObject>()) regions.push_back(region);
    }
    return regions;
}

/// A point is well inside when a finger's breadth all round is inside too.
bool IsWellInside(const DrawingFishEQObject& region, Vec2 point) {
    // Tests the point and four others 0.12 away, left, right, up and down. Diagonal neighbours are
    // not tested.
    constexpr float margin = 0.12f;
    for (const Vec2 step : {Vec2(0), Vec2(margin, 0), Vec2(-margin, 0), Vec2(0, margin), Vec2(0, -margin)}) {
        if (!region.col->Contains(point + step)) return false;
    }
    return true;
}

/// A zigzag across the region, through points well inside it, in the world.
std::vector<Vec2> Scribble(const DrawingFishEQObject& region) {
    const auto& outline = region.Get<PolygonCollider>().points;
    // Starts from the first corner and not from zero, so that the box of an outline lying away
    // from the origin does not stretch to the origin.
    Rect bounds{outline.at(0), outline.at(0)};
    for (const Vec2 p : outline) bounds = {glm::min(bounds.min, p), glm::max(bounds.max, p)};
    const Affine toWorld = region.Owner().ToWorld();
    std::vector<Vec2> path;
    constexpr int rows = 4, columns = 7;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Odd rows run backwards, so that the stroke turns at the end of a row instead of
            // crossing the region again: row 0 visits columns 0 to 6, row 1 visits 6 to 0.
            const int across = row % 2 == 0 ? column : columns - 1 - column;
            // Aims at the middle of each cell, in the region's own space: column 0 lies at 0.5 / 7
            // of the width, row 0 at 0.5 / 4 of the height.
            const Vec2 local = bounds.min + bounds.Size() * Vec2((static_cast<float>(across) + 0.5f) / columns,
                                                                 (static_cast<float>(row) + 0.5f) / rows);
            const Vec2 world = toWorld(local);
            // Points outside or near the edge are dropped, so a path has at most 28 points and may
            // be empty for a thin region. Two neighbours on the path can still have a stretch
            // outside the outline between them.
            if (IsWellInside(region, world)) path.push_back(world);
        }
    }
    return path;
}

void Stroke(Harness& app, const std::vector<Vec2>& path) {
    // Without a point there is nowhere to press, so the stroke is skipped as a whole.
    if (path.empty()) return;
    app.Press(path[0]);
    for (std::size_t i = 1; i < path.size(); ++i) app.MoveTo(path[i], 0.08);
    app.Release();
}

Object& Tool(const DrawingFishEQManager& game, std::string_view prefix) {
    for (Object* tool : game.questionGO->FindChild("Tools")->Children()) {
        // The first match in child order wins, so a prefix such as "Sticker" is enough when any
        // one of several will do.
        if (tool->name.starts_with(prefix)) return *tool;
    }
    throw std::logic_error("no tool " + std::string(prefix));
}

Object& CameraButton(const DrawingFishEQManager& game) { return *game.questionGO->FindChild("Snapshot"); }

void WaitUntilReady(Harness& app, const DrawingFishEQManager& game) {
    app.WaitUntil("the picture can be painted", [&] { return game.isReady; });
    app.Wait(childPause);
}

/// Paints every region in another colour. A poor play also scribbles over the outline, rubs part of its work out
/// and stamps a sticker.
void Play(Harness& app, DrawingFishEQManager& game, bool errs, const Moment& onMoment) {
    WaitUntilReady(app, game);
    if (game.snapPanel->IsActive()) return;  // The child has taken the picture, and its point is on the way.
    onMoment("start");
    const std::array colours{"Pen Red", "Pen Yellow", "Pen Green", "Pen Blue", "Pen Purple", "Pen Pink"};
    // The colour index wraps round: a seventh region would get Pen Red again. Since i is raised in
    // the tap, i == 2 is true once the second region has been painted.
    for (int i = 0; DrawingFishEQObject * region : Regions(game)) {
        app.Tap(Tool(game, colours.at(i++ % colours.size())));
        app.Wait(childPause);
        Stroke(app, Scribble(*region));
        app.Wait(childPause);
        if (i == 2) onMoment("middle");
    }
    if (errs) {
        const std::vector<DrawingFishEQObject*> regions = Regions(game);
        // Begins inside the first region and runs out over its outline towards the camera button.
        Stroke(app, {app.CentreOf(regions.at(0)->Owner()), app.CentreOf(CameraButton(game))});
        app.Tap(Tool(game, "Eraser"));
        app.Wait(childPause);
        Stroke(app, Scribble(*regions.at(0)));
        app.Tap(Tool(game, "Sticker"));
        app.Wait(childPause);
        // The path's first point lies well inside the region, so the sticker lands on it and not
        // beside it.
        app.Tap(Scribble(*regions.back()).at(0));
        app.Wait(childPause);
    }
    app.Tap(CameraButton(game));
    app.Wait(1);
    onMoment("end");
}

const GamePlayerOf<DrawingFishEQManager> player(Play);

std::vector<const LineRenderer*> LinesOf(const DrawingFishEQObject& region) {
    std::vector<const LineRenderer*> lines;
    for (const Object* child : region.Owner().Children()) {
        if (const auto* line = child->Find<LineRenderer>()) lines.push_back(line);
    }
    return lines;
}

TEST(DrawingFish, AStrokeDrawsOnlyInTheRegionItBeganInAndLeavingItEndsTheLine) {
    PlayingGame app("{recipe: fish_painter}", "B");
    auto& game = app.Round<DrawingFishEQManager>();
    WaitUntilReady(app, game);
    const std::vector<DrawingFishEQObject*> regions = Regions(game);
    const auto bodyAt = std::ranges::find_if(regions, [](auto* region) { return region->Owner().name == "Body"; });
    const auto tailAt = std::ranges::find_if(regions, [](auto* region) { return region->Owner().name == "Tail"; });
    ASSERT_TRUE(bodyAt != regions.end() && tailAt != regions.end());
    DrawingFishEQObject &body = **bodyAt, &tail = **tailAt;
    const float startLayer = body.lineLayer;
    const Vec2 inBody = Scribble(body).at(0), inTail = app.CentreOf(tail.Owner());

    // One press covers the whole trip from body to tail and back, so the second line must come
    // from returning to the body, not from a new press.
    app.Press(inBody);
    app.MoveTo(inBody + Vec2(0.3f, 0), 0.2);
    app.MoveTo(inTail, 0.4);
    app.MoveTo(inBody, 0.4);
    app.Release();

    EXPECT_TRUE(LinesOf(tail).empty());
    std::vector<Vec3> drawn;
    int withPoints = 0;
    for (const LineRenderer* line : LinesOf(body)) {
        // Lines without points are not counted, because a line can be started before anything is
        // drawn with it.
        withPoints += line->points.empty() ? 0 : 1;
        drawn.insert(drawn.end(), line->points.begin(), line->points.end());
    }
    EXPECT_EQ(withPoints, 2);  // Before leaving, and after coming back.
    ASSERT_FALSE(drawn.empty());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_TRUE(body.col->Contains(body.Owner().ToWorld()(Vec2(drawn[i]))));
        // The depth falls by 0.001 with each point and does not start again with the second line:
        // the third point overall lies at startLayer - 0.003. Points are kept in the region's
        // space, hence the conversion to the world above.
        EXPECT_NEAR(drawn[i].z, startLayer - 0.001f * static_cast<float>(i + 1), 1e-5f);
    }
    EXPECT_EQ(LinesOf(body).front()->color, DrawingFishEQManager::defaultLineColor);
}

TEST(DrawingFish, EachReleaseStartsOneLineAndToolsChangeTheNextOne) {
    PlayingGame app("{recipe: fish_painter}");
    auto& game = app.Round<DrawingFishEQManager>();
    WaitUntilReady(app, game);
    DrawingFishEQObject& region = *Regions(game).at(0);
    const std::vector<Vec2> inside = Scribble(region);
    // The taps below use every second point, up to index 10.
    ASSERT_GE(inside.size(), 12);
    // With a sticker in hand only the release starts a line: each tap must reach exactly one physics step.
    app.Tap(Tool(game, "Sticker"));
    app.Tap(inside[0]);  // The first press on a region also starts its own line.
    // Read after the first tap, so that the line started by that press is not part of the five
    // counted below.
    const int before = game.dictUniqIndex;
    for (int tap = 1; tap <= 5; ++tap) app.Tap(inside[tap * 2]);
    EXPECT_EQ(game.dictUniqIndex, before + 5);
    // One collider is the region's own, and each of the six sticker taps has added another.
    EXPECT_EQ(region.Owner().FindAllBelow<Collider>().size(), 1 + 6);

    struct Case {
        const char* tool;
        Color color;
        bool isEraser;
    };
    // The tool must change the line that is already waiting as well as the eraser flag. The pen
    // comes first, so the eraser is still on when the cases end.
    for (const Case& each : {Case{"Pen Blue", content::sky, false}, Case{"Eraser", pens::eraserColor, true}}) {
        app.Tap(Tool(game, each.tool));
        EXPECT_EQ(game.isEraser, each.isEraser);
        EXPECT_NEAR(game.line->color.b, each.color.b, 0.01f);
        EXPECT_EQ(game.line->color.a, each.color.a);
    }
    // Parts from 0 to 255, joined by underscores, become a colour with full alpha: 0_0_255 gives
    // (0, 0, 1, 1). Text that is no colour keeps the last one. The eraser was on before these
    // calls and must be off after them.
    game.SetLineColorOrEraser("0_0_255");
    EXPECT_EQ(game.lineColor, Color(0, 0, 1, 1));
    game.SetLineColorOrEraser("no colour");
    EXPECT_EQ(game.lineColor, Color(0, 0, 1, 1));
    EXPECT_FALSE(game.isEraser);
}

TEST(DrawingFish, TheCameraTakesOnePressEachQuestionAndToolsLeaveGoneQuestionsAlone) {
    PlayingGame app("{recipe: fish_painter, shuffled: true}", "C");
    for (int question = 0; question < 3; ++question) {
        auto& game = app.Round<DrawingFishEQManager>();
        WaitUntilReady(app, game);
        // From the second question on, this shows that the green pen and the sticker chosen in the
        // question before are not carried over.
        EXPECT_EQ(game.lineColor, DrawingFishEQManager::defaultLineColor);
        EXPECT_FALSE(game.isEraser || game.isStickerSelected);
        // The eraser runs over lines of earlier questions, which are gone, and a sticker lands on this one.
        app.Tap(Tool(game, "Eraser"));
        for (DrawingFishEQObject* region : Regions(game)) Stroke(app, Scribble(*region));
        app.Tap(Tool(game, "Pen Green"));
        for (DrawingFishEQObject* region : Regions(game)) Stroke(app, Scribble(*region));
        app.Tap(Tool(game, "Sticker"));
        app.Tap(Scribble(*Regions(game).at(0)).at(0));
        // Strokes add no colliders, so the one beyond those of the regions belongs to the sticker.
        EXPECT_EQ(game.curElementTrans->FindAllBelow<Collider>().size(), Regions(game).size() + 1);

        app.Tap(CameraButton(game));
        // The second tap must do nothing: the count below grows by exactly one for each question.
        app.Tap(CameraButton(game));
        app.Wait(DrawingFishEQManager::celebrationSeconds + DrawingFishEQManager::afterPointSeconds);
        EXPECT_EQ(WeekendQHandler::Instance->pointList.size(), question + 1);
    }
    FinishGame(app, false);
    EXPECT_EQ(StoredPoints(app), (std::vector{0, 0, 0}));
    EXPECT_EQ(StarsOnMap(), 3);
}

TEST(Eraser, ReachesHalfAUnitAcrossAndMoreBelowThanAbove) {
    const Vec2 finger{2, 3};
    struct Case {
        Vec2 point;
        bool isReached;
    };
    // With the finger at (2, 3), a point exactly 0.5 to the side is reached and one at 0.51 is
    // not. Below, 0.5 is reached and 0.6 is not; above, 0.05 is reached and 0.2 is not.
    for (const Case& each : {Case{{2.5f, 2.5f}, true}, Case{{1.5f, 3.05f}, true}, Case{{2, 3.2f}, false},
                             Case{{2, 2.4f}, false}, Case{{2.51f, 3}, false}})
        EXPECT_EQ(pens::IsInEraserReach(each.point, finger), each.isReached) << each.point.x << ", " << each.point.y;
}

}  // namespace
}  // namespace zendalo::testing
