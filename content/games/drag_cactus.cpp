// Cacti stand in a row on a dune above an oasis. A robot runs through them, they dive into the water and bob up in
// a muddle, and each must go back to the shadow of its own shape.

#include "weekend/games/drag_cactus.h"

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DragCactusEQManager;

/// Where the cacti stand, and where the robot runs.
constexpr float duneY = -235;
// Feet, touch boxes and the hint's path are given in canvas units. A height in world units has to
// pass through this factor before it can be mixed with them, as landingY does.
constexpr float canvasPerUnit = Canvas::unitsPerWorldUnit;
/// Left of the stage's middle, which leaves room for a host that this game has not.
constexpr float playCentreX = 170;
constexpr float landingY = -3.5f * canvasPerUnit;
// Both tracks of the "Diving" clip end on this, so the fall and the full turn finish together and
// "Under" follows at once.
constexpr float diveSeconds = 0.9f;

constexpr Color flesh = Color::Hex(0x5fb85a);
// Level C asks for five paints out of these five, so a longer row of cacti needs more colours here
// first.
const std::array flowers{Color::Hex(0xff7aa8), coral, sun, Color::Hex(0xf25c9a), Color::Hex(0xffd84a)};

/// A cactus of our own, drawn on its size with its foot at the bottom.
struct Shape {
    const char* name;
    // Also sets the touch box, the width of the hole and the height of the middle above the foot,
    // so a drawing must fill its size right down to the bottom edge.
    Vec2 size;
    std::string markup;  ///< With {0} for the flesh, {1} its shade and {2} the flower.
};

// Strokes one path three times: a wide one in the shade, the flesh over it, then white dashes.
// Width 60 gives strokes of 70 and 60, which leaves an outline of 5 on either side. The doubled
// braces come out of this call as {0} and {1}, for CactusSprite to fill in.
std::string Limb(const std::string& path, float width) {
    return fmt::format(
        R"x(<path d="{0}" fill="none" stroke="{{1}}" stroke-width="{1}" stroke-linecap="round" stroke-linejoin="round"/>)x"
        R"x(<path d="{0}" fill="none" stroke="{{0}}" stroke-width="{2}" stroke-linecap="round" stroke-linejoin="round"/>)x"
        R"x(<path d="{0}" fill="none" stroke="#fff" stroke-opacity=".35" stroke-width="4" stroke-dasharray="2 16" stroke-linecap="round"/>)x",
        path, width + 10, width);
}

// Four petals around a yellow middle. At size 22 they sit 13.2 out with a radius of 12.1, so
// neighbours overlap. The minus signs are part of the text, so size must be positive.
std::string Flower(Vec2 at, float size = 22) {
    return fmt::format(
        R"x(<g transform="translate({} {})" fill="{{2}}"><circle cy="-{}" r="{}"/><circle cx="-{}" r="{}"/>)x"
        R"x(<circle cx="{}" r="{}"/><circle cy="{}" r="{}"/><circle r="{}" fill="#ffe08a"/></g>)x",
        at.x, at.y, size * 0.6f, size * 0.55f, size * 0.6f, size * 0.55f, size * 0.6f, size * 0.55f, size * 0.6f,
        size * 0.55f, size * 0.4f);
}

// An ellipse with three ribs. For centre (105, 112) and radius (96, 82) the middle rib runs from y
// 36 to 188, and the side ribs stand at x 57 and 153, bending outwards towards x 33 and 177.
std::string Barrel(Vec2 centre, Vec2 radius) {
    return fmt::format(
        R"x(<ellipse cx="{0}" cy="{1}" rx="{2}" ry="{3}" fill="{{0}}" stroke="{{1}}" stroke-width="6"/>)x"
        R"x(<path d="M{0} {4}V{5}M{6} {7}Q{8} {1} {6} {9}M{10} {7}Q{11} {1} {10} {9}" fill="none" stroke="{{1}}" stroke-width="5"/>)x",
        centre.x, centre.y, radius.x, radius.y, centre.y - radius.y + 6, centre.y + radius.y - 6,
        centre.x - radius.x * 0.5f, centre.y - radius.y * 0.85f, centre.x - radius.x * 0.75f,
        centre.y + radius.y * 0.85f, centre.x + radius.x * 0.5f, centre.x + radius.x * 0.75f);
}

// In the order in which the levels take them: A draws from the first five, C has both one-armed ones.
const std::array<Shape, 7> shapes{{
    {"two arms", {240, 330}, Limb("M120 312V44M120 200H56V104M120 160H184V74", 60) + Flower({120, 30})},
    {"barrel", {210, 200}, Barrel({105, 112}, {96, 82}) + Flower({105, 30}, 26)},
    {"paddles",
     {240, 270},
     R"x(<g fill="{0}" stroke="{1}" stroke-width="6"><ellipse cx="120" cy="200" rx="62" ry="66"/><ellipse cx="66" cy="112" rx="44" ry="52" transform="rotate(-24 66 112)"/><ellipse cx="170" cy="96" rx="42" ry="52" transform="rotate(22 170 96)"/></g><g fill="#fff" opacity=".5"><circle cx="104" cy="186" r="4"/><circle cx="136" cy="214" r="4"/><circle cx="66" cy="110" r="4"/><circle cx="172" cy="96" r="4"/><circle cx="120" cy="240" r="4"/></g>)x" +
         Flower({72, 56}, 18) + Flower({182, 40}, 18)},
    {"column", {150, 350}, Limb("M75 334V62", 76) + Flower({75, 38}, 26)},
    {"twins", {260, 190}, Barrel({80, 120}, {70, 64}) + Barrel({184, 96}, {66, 88}) + Flower({184, 16}, 18)},
    {"left arm", {210, 320}, Limb("M130 302V40M130 180H58V88", 62) + Flower({130, 26})},
    {"right arm", {210, 320}, Limb("M80 302V40M80 180H152V88", 62) + Flower({80, 26})},
}};

// The cactus and its shadow are both drawn here from the same markup, so their outlines agree. The
// markup is only known at run time, so a wrong placeholder in it shows up as an exception when the
// sprite is built, not when compiling.
Asset<Sprite> CactusSprite(const Shape& shape, Color flower) {
    return Svg(shape.size, fmt::format(fmt::runtime(shape.markup), flesh, Shade(flesh), flower));
}

// T mirrors the control point of the curve before it, so each layer rises in its left half and
// dips in its right half. Only the width stretches; the height stays 200.
Asset<Sprite> DuneSprite(float width) {
    return Svg({width, 200}, fmt::format(R"x(<path d="M0 200V70Q{0} -10 {1} 40T{2} 30V200Z" fill="#f3cf8e"/>)x"
                                         R"x(<path d="M0 200V110Q{0} 60 {1} 90T{2} 80V200Z" fill="#e9bc74"/>)x",
                                         width * 0.25f, width * 0.5f, width));
}

// The back is a basin with a sandy rim 18 wide. The front is a slightly clear strip with a wavy
// top, made to lie over whatever floats in the basin.
Asset<Sprite> PondSprite(Vec2 size, bool isFront) {
    if (isFront) {
        return Svg(
            size,
            fmt::format(
                R"x(<path d="M0 24Q{0} 0 {1} 24T{2} 24V{3}H0Z" fill="#3fa3dc" opacity=".9"/>)x"
                R"x(<path d="M30 40h120M{4} 52h160" stroke="#fff" stroke-opacity=".6" stroke-width="8" stroke-linecap="round"/>)x",
                size.x / 4, size.x / 2, size.x, size.y, size.x * 0.6f));
    }
    return Svg(
        size,
        fmt::format(
            R"x(<rect x="0" y="0" width="{0}" height="{1}" rx="140" fill="#e9bc74"/>)x"
            R"x(<rect x="18" y="18" width="{2}" height="{3}" rx="124" fill="#7fd0f5"/>)x"
            R"x(<path d="M120 90h160M{4} 130h220M{5} 80h140" stroke="#fff" stroke-opacity=".7" stroke-width="10" stroke-linecap="round"/>)x",
            size.x, size.y, size.x - 36, size.y - 36, size.x * 0.45f, size.x * 0.78f));
}

std::vector<int> ChooseShapes(const Round& round, Random& random) {
    // The division drops the remainder: an index of 0 or 1 gives three cacti at level A, and 2
    // gives four.
    const int count = round.ByLevel(3 + round.index / 2, 4, 5);
    if (round.level != Level::C) return random.Sample(std::vector{0, 1, 2, 3, 4}, count);
    // Two of the places are kept for the one-armed pair, which differ only in the side of the arm.
    std::vector<int> chosen = random.Sample(std::vector{0, 1, 2, 3, 4}, count - 2);
    chosen.insert(chosen.end(), {5, 6});
    // Without this the one-armed pair would stand at the right end of every row.
    random.Shuffle(chosen);
    return chosen;
}

DragCactusEQObject& AddCactus(const Round& round, const Shape& shape, Color flower, Vec2 foot) {
    constexpr float slack = 30;
    // The number goes on from whatever the round already holds, so the spots that AddRound makes
    // first count too.
    Object& group = AddNode(round.object, fmt::format("Element {}", round.object.ChildCount()));
    const Vec2 at = foot + Vec2(0, shape.size.y / 2);
    Object& cactus = AddNode(group, "Cactus", at);
    cactus.tag = "True";
    AddBox(cactus, {std::max(shape.size.x, leastTouchSize) + slack, shape.size.y + slack});
    AddImage(cactus, "Body", CactusSprite(shape, flower));
    // Stays unseen through standing and diving; the "Splashing" clip is what brings it up.
    Object& splash = AddImage(cactus, "Splash", Noto("sweat-droplets", 150), {0, -shape.size.y / 2 + 20});
    splash.opacity = 0;
    auto& piece = cactus.Add<DragCactusEQObject>();
    piece.placedEffect = Hidden(AddBurst(cactus, "Burst", {}, 260, 10));

    States standing;
    standing.Add("Standing", Rock("Body", 2, 2.6f)).When("dive", "Diving");
    // The Y keys are places, not offsets, so they start from this cactus's own height: up 130 in
    // 0.3 seconds, then down to -900. Only "Body" turns, which leaves the touch box and the splash
    // upright.
    standing
        .Add("Diving", Clip()
                           .Animate("", Y, {{0, at.y}, {0.3f, at.y + 130, Ease::Out}, {diveSeconds, -900, Ease::In}})
                           .Animate("Body", Angle, {{0, 0}, {diveSeconds, 360}}))
        .With<EQDragCactusObjectDivingAnimDetector>()
        .Then("Under");
    standing.Add("Under");
    standing.AttachTo(cactus);

    // This second controller is handed to the piece and not attached here. Its clips move only
    // "Body" and "Splash", so the cactus itself stays free to be dragged while it bobs.
    States bobbing;
    bobbing.Add("Splashing", Fade("Splash", 1, 0, 0.7f) + PopIn("Splash", 0, 0.3f)).Then("Bobbing");
    bobbing.Add("Bobbing", Swing("Body", Y, 0, -14, 1.7f) + Rock("Body", 3, 2.3f));
    piece.rockingAnimatorCont = bobbing.Controller();
    return piece;
}

void AddRound(GameKit& kit, const Round& round) {
    const std::vector<int> chosen = ChooseShapes(round, kit.random);
    const int count = static_cast<int>(chosen.size());
    // Five cacti at 360 span 1440 units and four at 430 span 1290; five at the wider pitch would
    // need 1720.
    const std::vector<Vec2> feet = Row(count, count > 4 ? 360.f : 430.f, {playCentreX, duneY});
    std::vector<Color> paints = kit.random.Sample(std::vector<Color>(flowers.begin(), flowers.end()), count);
    for (int i = 0; i < count; ++i) {
        const Shape& shape = shapes.at(chosen[i]);
        // The same sum as in AddCactus, foot plus half the height. The two must change together,
        // or a cactus no longer covers its own shadow.
        Object& spot = AddNode(round.object, fmt::format("Spot {}", i), feet[i] + Vec2(0, shape.size.y / 2));
        AddImage(spot, "Hole", DiscSprite(Color::Hex(0xc99a55)), {0, -shape.size.y / 2 + 6}, {shape.size.x, 34});
        // A white flower keeps the paint of the cactus out of its shadow, so that the shape alone
        // tells where it belongs.
        AddImage(spot, "Shadow", CactusSprite(shape, white), {}, {}, Color::Hex(0x6b4a2a).WithAlpha(0.45f));
    }
    // A loop of its own, so that every spot comes before every cactus among the children and no
    // shadow lies over a cactus.
    for (int i = 0; i < count; ++i) AddCactus(round, shapes.at(chosen[i]), paints[i], feet[i]);

    if (!round.mayBeFirst) return;
    // The instruction is said as the first cactus comes up.
    Object& guide = Hidden(AddNode(round.object, "Guide"));
    // The hint ends in the gap between the first two spots and so gives no answer away. It reads
    // two feet; ChooseShapes returns at least three.
    const float between = (feet[0].x + feet[1].x) / 2;
    AddDragHint(guide, {{feet[0].x, landingY}, {between, duneY - 60}, {between, duneY + 120}}, 1.6f);
}

/// The robot gets ready at "begin", runs through the row, and jumps for joy at "end".
void AddRobot(GameKit& kit, const std::deque<Round>& rounds) {
    constexpr float before = -1900, start = -1130, after = 1900, scale = 0.9f;
    Object& robot = Character("robot").AddTo(kit.area, {before, duneY - 20}, scale, Face::Happy, "Dinong Robot");
    // A trigger overlaps the cacti without pushing them. With the offset it reaches from 10 to 410
    // above the feet.
    auto& touch = AddBox(robot, {200, 400});
    touch.offset = {0, 210};
    touch.isTrigger = true;

    const Character looks("robot");
    States states;
    states.Add("Waiting", Clip().Hold("Dinong Robot", X, before)).When("begin", "Ready").When("end", "Cheering");
    // The guides are hidden here and shown again in "Gone", so no hint is up while the cacti still
    // stand.
    Clip ready = Clip().Animate("Dinong Robot", X, {{0, before}, {0.8f, start, Ease::Out}}) +
                 looks.Doing(Move::Jump, Face::Happy, "Dinong Robot") + ShownGuides(rounds, false);
    ready.length = Manager::readySeconds;  // It runs off as its sound starts.
    states.Add("Ready", ready).Then("Running");
    // The same "begin" that starts a run from "Waiting", "Gone" or "Cheering" ends it here, so the
    // calls have to alternate. The robot is out of sight 0.3 seconds before runSeconds is over.
    states
        .Add("Running",
             looks.Doing(Move::Walk, Face::Happy, "Dinong Robot") +
                 Clip().Animate("Dinong Robot", X, {{0, start}, {Manager::runSeconds - 0.3f, after, Ease::Linear}}))
        .When("begin", "Gone", 0);
    states.Add("Gone", Clip().Hold("Dinong Robot", X, after) + ShownGuides(rounds, true))
        .When("begin", "Ready")
        .When("end", "Cheering");
    AddCheering(states, kit.area, rounds, looks, "Dinong Robot", start, stage::centre + Vec2(0, 60))
        .When("begin", "Ready")
        .Then("Waiting");
    // Attached to the area and not to the robot, because the clips also switch the guides, which
    // lie in the rounds. That is why they name the robot by its path.
    states.AttachTo(kit.area);
}

void CactusDive(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    kit.Manager<Manager>({.category = QuestionCategory::SpacePerceptual,
                          .invitation = "cactus_dive_invitation",
                          .instruction = "cactus_dive",
                          .sounds = {"whirr", "splash", "correct", GameKit::instructionSound}});
    AddImage(kit.area, "Pond", PondSprite({2100, 330}, false), {stage::centre.x, -555});
    AddImage(kit.area, "Dune", DuneSprite(3400), {stage::centre.x, duneY - 70});
    const std::deque<Round>& rounds = kit.Rounds(3);
    for (const Round& round : rounds) AddRound(kit, round);
    // Added after the rounds, so that it washes over the lower part of the floating cacti, while
    // the pond and the dune stay behind them.
    AddImage(kit.area, "Water", PondSprite({2064, 110}, true), {stage::centre.x, -680});
    AddRobot(kit, rounds);
}

const GameRecipe recipe("cactus_dive", CactusDive);

}  // namespace
}  // namespace zendalo::content
