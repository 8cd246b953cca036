/*
 * Sets up a game with physics in which blocks are piled up towards a line with prizes on it.
 * BuildATower picks shapes from which a tower of the needed height can be made, AddSite lays the
 * ground, walls and goal line, and AddBlock gives each shape its picture, collider and body.
 * Pictures and colliders share the corners from CornersOf, and heights are measured from floorTop,
 * so a change to either reaches the whole scene.
 */
#include "questions/types/stack.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

using Shape = StackQObject::Shape;

constexpr float floorTop = -400, areaWidth = 1920;
constexpr Vec2 blockSize{280, 170};

// The circle's diameter is the block height, so a storey is 170 high whichever shape fills it.
Vec2 SizeOf(Shape shape) { return shape == Shape::Circle ? Vec2(blockSize.y) : blockSize; }

/// Empty for the circle.
std::vector<Vec2> CornersOf(Shape shape) {
    const Vec2 half = blockSize / 2.f;
    if (shape == Shape::Circle) return {};
    if (shape == Shape::Triangle) return {-half, {half.x, -half.y}, {0, half.y}};
    // The top edge of the remaining shape is 70% as wide as its base: its corners lie at 98
    // instead of 140, which leaves a flat top to build on.
    const float top = shape == Shape::Rect ? half.x : half.x * 0.7f;
    return {-half, {half.x, -half.y}, {top, half.y}, {-top, half.y}};
}

Asset<Sprite> BlockSprite(Shape shape, Color color) {
    const Vec2 size = SizeOf(shape) + 8.f;
    std::string points;
    // The y is negated because it points down in SVG. The corners are also drawn in a little, so
    // that half the stroke fits into the picture: 140 becomes 135.8, and with 5 of stroke it stays
    // under the 144 available.
    for (const Vec2 corner : CornersOf(shape)) points += fmt::format("{},{} ", corner.x * 0.97f, -corner.y * 0.95f);
    const std::string outline = points.empty() ? fmt::format(R"(circle r="{}")", blockSize.y / 2 - 4)
                                               : fmt::format(R"(polygon points="{}")", points);
    return Svg(size,
               fmt::format(R"(<{} fill="{}" stroke="{}" stroke-width="10" stroke-linejoin="round"/>)", outline, color,
                           Shade(color)),
               {.origin = -size / 2.f});
}

void AddBlock(Step& step, Shape shape, Color color, float x) {
    // Indexed by the value of the shape, so the order here has to be that of the Shape enum.
    constexpr std::array names{"shape_circle", "shape_triangle", "shape_rect", "shape_polygon"};
    // The block starts 3 above the floor, so that its collider does not begin inside the ground.
    Object& block = step.Element({x, floorTop + blockSize.y / 2 + 3}, SizeOf(shape), false);
    auto& renderer = block.Add<SpriteRenderer>();
    renderer.sprite = BlockSprite(shape, color);
    renderer.sortingOrder = layer::pieces;
    const auto face = Svg({100, 70}, fmt::format(R"(<circle cx="24" cy="18" r="10" fill="{0}"/>
<circle cx="76" cy="18" r="10" fill="{0}"/>
<path d="M32 44Q50 64 68 44" fill="none" stroke="{0}" stroke-width="8" stroke-linecap="round"/>)",
                                                 ink));
    // A triangle narrows towards its tip, so its face sits lower, where there is room for it.
    AddSprite(block, "Face", face, {0, shape == Shape::Triangle ? -32 : 0}).localZ = -1;

    // The circle has no corners, so a polygon collider would get an empty outline.
    if (shape == Shape::Circle) block.Add<CircleCollider>().radius = blockSize.y / 2;
    else block.Add<PolygonCollider>().points = CornersOf(shape);
    // Rough and slow to turn, so that a crooked tower stands and a ball soon stops.
    auto& body = block.Add<RigidBody>();
    body.friction = 1;
    body.linearDamping = 1;
    body.angularDamping = 6;
    AddSound(block, Line(names.at(static_cast<int>(shape))).Voice(Language::Korean));
    auto& piece = block.Add<StackQObject>();
    piece.shape = shape;

    States states;
    // Holding the scale at 1 puts the face back to its size when the pulse is left halfway.
    states.Add("Idle", Clip().Animate("Face", Property::Scale, {{0, 1}})).When(piece.AnimParameter(), "Pushed");
    states.Add("Pushed", Pulse("Face", 1.3f, 0.6f)).When(piece.AnimParameter(), "Idle", 0);
    states.AttachTo(block);
}

/// The ground, a wall at each side, and the line with the prize on it.
void AddSite(Object& example, float goalY, const std::string& prize) {
    constexpr float thickness = 400;
    AddImage(example, "Ground", CardSprite(leaf, 30), {0, floorTop - 40}, {areaWidth, 80});
    // The centre lies half the thickness below floorTop, so the box spans -800 to -400 and its
    // upper face is where the blocks stand. It also reaches under both walls.
    AddBox(AddNode(example, "Floor", {0, floorTop - thickness / 2}, {areaWidth + 2 * thickness, thickness}));
    // The wall centres are 2320 apart, which puts their inner faces 1920 apart, at the edges of
    // the area.
    for (const Vec2 side : Row(2, areaWidth + thickness)) AddBox(AddNode(example, "Wall", side, {thickness, 900}));

    Object& line = AddNode(example, "Goal Line", {0, goalY}, {areaWidth, 16});
    line.tag = "Finish";
    // As a trigger the line notices blocks without holding them up.
    AddBox(line).isTrigger = true;
    for (const Vec2 dash : Row(19, 100)) AddImage(line, "Dash", PlateSprite(coral, 8), dash, {64, 18});
    for (const Vec2 place : Row(3, 700, {0, 90})) Play(AddImage(line, "Prize", Noto(prize), place, Vec2(150)), Rock());
}

void BuildATower(QuestionKit& kit) {
    auto& manager = kit.Manager<StackQManager>(QuestionCategory::Organizing, "build_a_tower");
    // On the manager's own object, because its children are hidden between steps.
    BoxCollider& area = AddBox(manager.Owner(), {areaWidth, 1000});
    area.isTrigger = true;
    manager.bgArea = area;
    for (Step& step : kit.Steps(2, 2, 2)) {
        // Nothing stands on a point or a ball, so from the second step on one of those has to go last.
        const int storeys = step.ByLevel(2, 3, 4);
        // There is one block more than the tower needs. With three storeys the first step has two
        // rectangles, a polygon and a triangle; the second has a rectangle, a polygon, a triangle
        // and a circle, of which one pointed or round block can only go on top.
        std::vector<Shape> shapes(storeys - step.index, Shape::Rect);
        // A single flat block stays a rectangle, as in the second step of level A.
        if (shapes.size() > 1) shapes.back() = Shape::Polygon;
        shapes.push_back(Shape::Triangle);
        if (step.index > 0) shapes.push_back(Shape::Circle);
        kit.random.Shuffle(shapes);

        const int count = static_cast<int>(shapes.size());
        // Five colours are just enough for the largest set, four storeys and one spare block.
        const std::vector<Color> colors = kit.random.Sample<Color>({coral, sun, sky, lilac, Tint(leaf, 0.3f)}, count);
        const std::vector<Vec2> places = Row(count, 370, {0, floorTop + blockSize.y / 2});
        // The line lies 25 below the top of a full tower, so small losses of height do not matter.
        // Three storeys reach 110 and the line is at 85, while two storeys end at -60.
        AddSite(step.Example(), floorTop + blockSize.y * static_cast<float>(storeys) - 25, kit.Things(1)[0]);
        for (int i = 0; i < count; ++i) AddBlock(step, shapes[i], colors[i], places[i].x);
        AddBurst(step.Complete(1), "Burst", {0, 150}, 600, 24);

        step.HintPieceDrag(places);
    }
}

const QuestionRecipe recipe("build_a_tower", BuildATower);

}  // namespace
}  // namespace zendalo::content
