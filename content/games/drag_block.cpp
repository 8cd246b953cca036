// A house, a train and a castle of toy blocks, each with some blocks missing.

#include "weekend/games/drag_block.h"

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DragBlockEQManager;

// unit turns the grid units of shapes and figures into stage sizes, so the figures, the gaps and
// the loose blocks all grow or shrink together when it changes. leastGap is the tightest spacing
// on the tray that ChoosePuzzle accepts.
constexpr float unit = 176, leastGap = 36;
constexpr std::array paints{coral, sun, sky, leaf, lilac};

// The values serve as indexes into shapes, and ChoosePuzzle casts plain ints back to Shape, so a
// new shape needs its entry at the same position there.
enum Shape { Cube, Pillar, Spire, Wheel, RampUp, RampDown, Slab, Roof, Dome, Arch };

/// In the order of Shape: the size in units, and the outline on a grid of 100 to the unit.
const std::array<std::pair<Vec2, const char*>, 10> shapes{{
    {{1, 1}, "M4 4H96V96H4Z"},
    {{1, 1.5f}, "M4 4H96V146H4Z"},
    {{1, 1}, "M50 4L96 96H4Z"},
    {{1, 1}, "M4 50a46 46 0 1 0 92 0a46 46 0 1 0 -92 0Z"},
    {{1, 1}, "M96 4V96H4Z"},
    {{1, 1}, "M4 4L96 96H4Z"},
    {{2, 1}, "M4 4H196V96H4Z"},
    {{2, 1}, "M100 4L196 96H4Z"},
    {{2, 1}, "M4 96a96 92 0 0 1 192 0Z"},
    {{2, 1}, "M4 4H196V96H152a52 56 0 0 0 -104 0H4Z"},
}};

// A Pillar of 1 by 1.5 units comes out as 176 by 264.
Vec2 SizeOf(Shape shape) { return shapes.at(shape).first * unit; }

/// The shape turned over, left to right; every shape but a ramp is the same turned over.
Shape TurnedOver(Shape shape) { return shape == RampUp ? RampDown : shape == RampDown ? RampUp : shape; }

// The outlines are written at 100 to the unit, so the path is scaled by 176 / 100 = 1.76 to fill
// the sprite. The stroke is scaled with it, which is why stroke widths in `style` are in grid
// terms as well.
Asset<Sprite> Drawn(Shape shape, const std::string& style) {
    return Svg(SizeOf(shape),
               fmt::format(R"x(<path transform="scale({})" d="{}" {}/>)x", unit / 100, shapes.at(shape).second, style));
}

// Along the straight edges half of the 7 wide stroke, 3.5, fits into the margin of 4 that the
// outlines keep from the edge of their box.
Asset<Sprite> BlockSprite(Shape shape, Color paint) {
    return Drawn(shape, fmt::format(R"(fill="{}" stroke="{}" stroke-width="7")", paint, Shade(paint)));
}

// One block in its place in a figure.
struct Part {
    Shape shape;
    Vec2 foot;  ///< The middle of its lower edge, in units from the middle of the floor.

    // The floor lies 350 below the middle of the stage, and half the block's height lifts the foot
    // to the centre. The house's RampDown at {0.5, 1} ends up 88 to the right and -350 + 176 + 88
    // = -86 from the stage's middle.
    Vec2 Centre() const { return stage::centre + Vec2(0, -350) + foot * unit + Vec2(0, SizeOf(shape).y / 2); }
};

// clang-format off
const std::array<std::vector<Part>, 3> figures{{
    {{Arch, {-1, 0}}, {Slab, {-1, 1}}, {Roof, {-1, 2}}, {Cube, {0.5, 0}}, {RampDown, {0.5, 1}}, {Cube, {-2.5, 0}},
     {RampUp, {-2.5, 1}}, {Pillar, {2.5, 0}}, {Wheel, {2.5, 1.5}}},
    {{Wheel, {-2, 0}}, {Wheel, {-1, 0}}, {Wheel, {1, 0}}, {Slab, {-1.5, 1}}, {Slab, {0.5, 1}}, {RampDown, {2, 1}},
     {Arch, {-1.5, 2}}, {Dome, {-1.5, 3}}, {Pillar, {1, 2}}, {Spire, {0, 2}}},
    {{Arch, {0, 0}}, {Slab, {0, 1}}, {Dome, {0, 2}}, {Pillar, {-1.5, 0}}, {Pillar, {1.5, 0}}, {Cube, {-1.5, 1.5}},
     {Cube, {1.5, 1.5}}, {Spire, {-1.5, 2.5}}, {Spire, {1.5, 2.5}}, {RampUp, {-2.5, 0}}, {RampDown, {2.5, 0}}},
}};
// clang-format on

/// The figure's parts, of which the first `gapCount` are missing, and the blocks on the tray in their order.
struct Puzzle {
    // A copy of the figure's list, so shuffling it leaves the shared table as it is.
    std::vector<Part> parts;
    int gapCount;
    std::vector<Shape> loose;

    // Looks at the first gapCount parts alone, so the answer changes with each shuffle of parts.
    // gapCount must not exceed the number of parts.
    bool Needs(Shape shape) const {
        return std::any_of(parts.begin(), parts.begin() + gapCount,
                           [&](const Part& gap) { return gap.shape == shape; });
    }
    /// Whether a spare block is a needed one turned over, which a child would take for the needed one and see
    /// refused.
    bool HasTurnedOverSpare() const {
        // Shapes other than ramps turn into themselves and so can't meet both conditions. With a
        // RampUp missing and a RampDown as a spare the result is true; when both ramps are
        // missing, neither is a spare and it is false.
        return std::ranges::any_of(loose, [&](Shape shape) { return !Needs(shape) && Needs(TurnedOver(shape)); });
    }
    /// The room between neighbours on the tray, and at its ends.
    float Spacing() const {
        // The width left over is shared among one more space than there are blocks. The result is
        // negative when the blocks are wider than the tray, which ChoosePuzzle rejects like any
        // other narrow spacing.
        float left = stage::traySize.x;
        for (const Shape shape : loose) left -= SizeOf(shape).x;
        return left / static_cast<float>(loose.size() + 1);
    }
};

// Draws gaps and spares at random until the blocks fit on the tray and no spare is a turned-over
// ramp. The loop ends only on a draw that passes both tests, so every figure must have such a draw
// at every level.
Puzzle ChoosePuzzle(const Round& round, Random& random) {
    Puzzle puzzle{figures.at(round.index), round.ByLevel(3 + round.index / 2, 4 + round.index / 2, 5)};
    do {
        // Shuffling the parts is what picks the gaps, because the first gapCount of them count as
        // missing. It has to come before the calls of Needs below.
        random.Shuffle(puzzle.parts);
        std::vector<Shape> useless;
        for (int shape = 0; shape < std::ssize(shapes); ++shape) {
            if (!puzzle.Needs(Shape(shape))) useless.push_back(Shape(shape));
        }
        // At most five parts are missing, so at least five of the ten shapes are useless and there
        // are enough for three spares. The assignment also drops the blocks of a rejected attempt.
        puzzle.loose = random.Sample(useless, round.ByLevel(0, 1, 3));
        for (int i = 0; i < puzzle.gapCount; ++i) puzzle.loose.push_back(puzzle.parts[i].shape);
    } while (puzzle.Spacing() < leastGap || puzzle.HasTurnedOverSpare());
    // Until here the spares stand in front of the needed blocks, and their place would give them
    // away. The order has no effect on Spacing, so the tests above still hold.
    random.Shuffle(puzzle.loose);
    return puzzle;
}

void AddRound(GameKit& kit, const Round& round) {
    constexpr float dropSlack = 40;
    const Puzzle puzzle = ChoosePuzzle(round, kit.random);
    // A multimap, because the same shape can be missing more than once, as with the three wheels
    // of the train.
    std::multimap<Shape, Ref<Object>> gaps;
    for (int i = 0; const Part& part : puzzle.parts) {
        const bool isGap = i < puzzle.gapCount;
        // A gap is drawn dashed and in one neutral colour, so it is the shape and not the paint
        // that tells which block fits.
        const auto sprite =
            isGap ? Drawn(part.shape, R"(fill="#e9dfc6" stroke="#8d7a66" stroke-width="4" stroke-dasharray="8 9")")
                  : BlockSprite(part.shape, paints[i % paints.size()]);
        Object& block = AddImage(round.object, isGap ? "Gap" : "Block", sprite, part.Centre());
        // The value grows with the height of the block's foot: 0 on the floor, 0.375 for a spire
        // at 2.5.
        Play(block, PopIn("", 0.15f * part.foot.y));
        ++i;
        if (!isGap) continue;
        // The drop box is 40 larger than the picture both ways, 216 by 216 for a cube, so a block
        // needn't be dropped exactly.
        AddBox(block, block.Size() + dropSlack);
        gaps.emplace(part.shape, block);
    }

    Object& tray = round.Tray();
    std::vector<const Object*> pieces;
    // Starts one spacing in from the tray's left edge. Each block then moves `next` on by its
    // width and one spacing, so after the last block it stands at the right edge.
    Vec2 next = stage::trayCentre + Vec2(puzzle.Spacing() - stage::traySize.x / 2, 7);
    for (int i = 0; const Shape shape : puzzle.loose) {
        const Vec2 size = SizeOf(shape), at = next + Vec2(size.x / 2, 0);
        next.x += size.x + puzzle.Spacing();
        // Spares pass false here, and their answerAreas stay empty below, since no gap has their
        // shape.
        Object& element = round.Element(at, size, puzzle.Needs(shape));
        Play(AddImage(element, "Body", BlockSprite(shape, paints[i++ % paints.size()])), PopIn());
        auto& piece = element.Add<DragBlockEQObject>();
        piece.defaultArea = tray;
        piece.placedEffect = Hidden(AddBurst(element, "Burst", {}, 240, 8));
        // Each block gets every gap of its shape, so two loose wheels can go into either of two
        // wheel gaps.
        for (const auto& [gapShape, gap] : gaps) {
            if (gapShape == shape) piece.answerAreas.push_back(gap);
        }
        pieces.push_back(&element);
    }
    if (!round.mayBeFirst) return;
    // Hidden at first; the visitor's Surprised state in AddVisits brings the guides in and
    // Laughing takes them away.
    Object& guide = Hidden(AddNode(round.object, "Guide"));
    kit.Instruct(guide, 0.5f);
    AddPieceDragHint(guide, pieces, DragSide::Up);
}

// Moves the inner Animal node and leaves the outer Visitor node to the walk across the stage, so
// the two movements don't disturb each other.
Clip Hopping(float height, float period) { return Swing("Visitor/Animal", Y, 0, height, period); }

/// The visitor walks in at "begin", starts at the sight of the gaps, jumps for joy at "end" and walks off again.
void AddVisits(GameKit& kit, const std::deque<Round>& rounds) {
    constexpr float away = -2000, there = stage::hostFeet.x;
    const auto walking = [](float from, float to, float seconds) {
        std::vector<Key> waddle;
        // unused
        for (int step = 0; step <= 10; ++step)
            waddle.push_back({seconds * static_cast<float>(step) / 10, step % 10 == 0 ? 0.f : step % 2 ? 6.f : -6.f});
        // Y is held at 0 so that a hop from Watching or Laughing doesn't carry over into the walk.
        return Clip()
            .Animate("Visitor", X, {{0, from}, {seconds, to, Ease::Linear}})
            .Hold("Visitor", ScaleX, to > from ? -1 : 1)  // The pictures look to the left.
            .Hold("Visitor/Animal", Y, 0)
            .Animate("Visitor/Animal", Angle, waddle);
    };
    const Clip surprise = Clip().Animate("Visitor/Animal", Y, {{0, 0}, {0.2f, 120, Ease::Out}, {0.45f, 0, Ease::In}});
    // Each trigger means the next step from the current state: a first "begin" brings the visitor
    // in and a second one starts the surprise, a first "end" starts the laughing and a second one
    // the way out. Both Watching and Leaving take "begin" back to Coming, for the next walk in
    // from the left.
    States states;
    states.Add("Away", Clip().Hold("Visitor", X, away)).When("begin", "Coming");
    states.Add("Coming", walking(away, there, Manager::walkSeconds)).When("begin", "Surprised", 0);
    states.Add("Surprised", surprise + ShownGuides(rounds, true)).Then("Watching");
    states.Add("Watching", Hopping(10, 1.6f)).When("end", "Laughing").When("begin", "Coming");
    states.Add("Laughing", Hopping(130, 0.5f) + ShownGuides(rounds, false)).When("end", "Leaving", 0);
    states.Add("Leaving", walking(there, away, 1.8f)).When("begin", "Coming");
    states.AttachTo(kit.area);
}

void BlockBuilder(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Organizing,
                                          .invitation = "block_builder_invitation",
                                          .instruction = "block_builder",
                                          .sounds = {"footsteps", "surprise", "correct", "giggle"}});
    // Added before the rounds, so that it lies behind their blocks.
    Object& board = AddCard(kit.area, "Board", stage::centre, stage::size, paper, 72);
    AddImage(board, "Floor", PlateSprite(Shade(paper), 20), {0, -372}, {stage::size.x - 200, 44});
    for (const char* name : {"elephant", "giraffe", "kangaroo", "zebra", "llama", "sauropod"})
        manager.animals.push_back(Noto(name, 440));
    Object& visitor = AddNode(kit.area, "Visitor", stage::hostFeet + Vec2(0, 260));
    // Starts with the first picture, so the list must be filled before this line. The clips in
    // AddVisits find these nodes by the names "Visitor" and "Animal".
    manager.animal = AddImage(visitor, "Animal", manager.animals[0]).Get<Image>();

    // One round for each figure, which keeps figures.at(round.index) in range.
    const std::deque<Round>& rounds = kit.Rounds(figures.size());
    for (const Round& round : rounds) AddRound(kit, round);

    // Added after the rounds, so that the sparkles lie over the finished figure.
    Object& cover = Hidden(AddNode(kit.area, "Answer Cover", stage::centre));
    for (const float side : {-1.f, 1.f})
        Play(AddImage(cover, "Sparkles", Noto("sparkles"), {side * 720, 170}), Pulse("", 1.25f, 0.6f));
    AddBurst(cover, "Burst", {}, 850, 24);
    manager.answerCover = cover;
    AddVisits(kit, rounds);
}

const GameRecipe recipe("block_builder", BlockBuilder);

}  // namespace
}  // namespace zendalo::content
