// The bone museum: a fish, a person and a dinosaur stand as skeletons. Dinong runs in, bumps into one and its bones
// tumble onto the tray. A visitor asks the child to put them back, and the skeleton dances when it is whole.

#include "weekend/games/drag_bones.h"

#include <numeric>

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DragBonesEQManager;

// boneLine outlines a bone, boneDark draws the holes and lines on it, and gapFill paints the flat
// shape left where a bone is missing.
constexpr Color boneFill = Color::Hex(0xfbf5e6), boneLine = Color::Hex(0x8b7b63), boneDark = Color::Hex(0x5d4e3c);
constexpr Color gapFill = Color::Hex(0xe2d5bb);
// dropSlack is added to both sides of a place's box, and leastGap is the tightest spacing on the
// tray that AddRound accepts.
constexpr float dropSlack = 50, leastGap = 30;

/// One bone, or a few that hang together, drawn in its own box with y downwards. Bones of the same kind look alike
/// and may swap places.
struct Part {
    // Decides which places a bone may fill, so parts of one kind within a skeleton need the same
    // size and drawing. Different skeletons may share a kind: the person and the dinosaur both
    // have a "leg".
    std::string kind;
    Vec2 centre;  ///< In the skeleton, y upwards, before its scale.
    Vec2 size;
    // Drawn pastes these twice, once for the outline and once for the fill, with the colours set
    // on the group around them. A fill or stroke of their own would override those.
    std::string shapes;   ///< Filled shapes that make its outline.
    std::string details;  ///< Holes and lines, drawn over the bone.
};

// A skeleton's parts share one coordinate system, which Bounds, OnBoard and SkeletonSprite all
// read, so moving a part's centre moves its picture and its drop place together.
struct Skeleton {
    std::string name;
    float scale;
    std::vector<Part> parts;

    // Grows a box from the first part over all the others, so parts must not be empty. The fish
    // reaches from -510 to 700 across and from -160 to 160 up, which makes 1210 by 320 with its
    // centre at {95, 0}.
    Rect Bounds() const {
        Rect bounds = Rect::Around(parts[0].centre, parts[0].size);
        for (const Part& part : parts) {
            const Rect own = Rect::Around(part.centre, part.size);
            bounds = {glm::min(bounds.min, own.min), glm::max(bounds.max, own.max)};
        }
        return bounds;
    }
    /// Where a part stands on the board.
    Vec2 OnBoard(const Part& part) const { return stage::centre + (part.centre - Bounds().Centre()) * scale; }
};

/// A long bone from one point to another, with two knobs at each end that reach `span` across, or about twice its
/// thickness.
std::string LongBone(Vec2 from, Vec2 to, float thickness, float span = 0) {
    // The bone is drawn lying along the x axis from 0 to its length, and the group around it then
    // turns it and moves it to `from`.
    const Vec2 along = to - from;
    const float length = glm::length(along);
    // With a span, both the knobs' radius and their distance from the axis are a quarter of it, so
    // a span of 204 gives 51 + 51 on either side. Without one, a thickness of 64 gives knobs of
    // about 39.7 set about 26.9 off the axis, or 133 across.
    const float knob = span > 0 ? span / 4 : thickness * 0.62f, spread = span > 0 ? span / 4 : thickness * 0.42f;
    // The points have y downwards and so does SVG's rotation, so the angle needs no change of
    // sign. A bone going straight down, as in the person's arm, gives 90 degrees.
    const float degrees = glm::degrees(std::atan2(along.y, along.x));
    return fmt::format(
        R"x(<g transform="translate({:.1f} {:.1f}) rotate({:.1f})"><rect x="0" y="{:.1f}" width="{:.1f}" )x"
        R"x(height="{:.1f}" rx="{:.1f}"/><circle cx="0" cy="{:.1f}" r="{:.1f}"/>)x"
        R"x(<circle cx="0" cy="{:.1f}" r="{:.1f}"/><circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}"/>)x"
        R"x(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}"/></g>)x",
        from.x, from.y, degrees, -thickness / 2, length, thickness, thickness / 2, -spread, knob, spread, knob, length,
        -spread, knob, length, spread, knob);
}

// Maps x to width - x: with a width of 260, a rib that starts at 126 starts at 134 on the other
// side.
std::string Mirrored(float width, const std::string& shapes) {
    return fmt::format(R"x(<g transform="translate({} 0) scale(-1 1)">{}</g>)x", width, shapes);
}

// Sets fill and stroke on a group, so the markup inside inherits the colour and needs to name only
// what differs, such as a stroke width or no fill.
std::string Dark(const std::string& markup) {
    return fmt::format(R"x(<g fill="{0}" stroke="{0}" stroke-linecap="round" stroke-linejoin="round">{1}</g>)x",
                       boneDark, markup);
}

// The person, in seven parts. Both arms share one drawing and so do both legs; neither is
// mirrored, which lets either of a pair fill either place.
std::vector<Part> HumanParts() {
    std::string ribs =
        R"x(<rect x="118" y="0" width="24" height="250" rx="10"/><rect x="119" y="22" width="22" height="120" rx="8"/>)x";
    // Each rib starts 48 lower than the one above and reaches 8 less far: the first goes out to x
    // = 18 and the last to x = 42. The last ends at y = 166 + 62 = 228, inside the box's height of
    // 250.
    for (int i = 0; i < 4; ++i) {
        const float y = 22 + 48.f * static_cast<float>(i), reach = 112 - 8.f * static_cast<float>(i);
        // The path runs from the spine out to the tip and back 20 lower at the spine, which gives
        // the rib its thickness as a filled shape. Drawn needs that, because a bare line would
        // have no inside to fill.
        const std::string rib = fmt::format(
            R"x(<path d="M126 {0} C {1} {0}, {2} {3}, {4} {5} L {6} {5} C {7} {8}, {9} {10}, 126 {11} Z"/>)x", y,
            130 - reach * 0.8f, 130 - reach, y + 25, 130 - reach, y + 62, 130 - reach + 20, 130 - reach + 18, y + 40,
            130 - reach * 0.6f, y + 20, y + 20);
        // The ribs are mirrored about x = 130, the middle of the spine and of the 260 wide box.
        ribs += rib + Mirrored(260, rib);
    }
    // Each limb is one piece, and drawn stouter than life, so that a child sees it at once and can pick it up.
    const std::string arm =
        LongBone({110, 56}, {110, 268}, 62, 204) +
        R"x(<ellipse cx="110" cy="304" rx="70" ry="28"/><rect x="48" y="306" width="24" height="44" rx="11"/>)x"
        R"x(<rect x="84" y="310" width="24" height="46" rx="11"/><rect x="120" y="310" width="24" height="46" rx="11"/>)x"
        R"x(<rect x="156" y="306" width="24" height="42" rx="11"/>)x";
    // The knobs have a radius of 51, so they reach from 8 to 212 across and start at y = 5, just
    // within the 220 by 360 box. A larger span would run over its edge.
    const std::string leg =
        LongBone({110, 56}, {110, 292}, 66, 204) + R"x(<ellipse cx="110" cy="328" rx="98" ry="26"/>)x";
    return {
        {"skull",
         {0, 310},
         {210, 220},
         R"x(<ellipse cx="105" cy="88" rx="100" ry="84"/><rect x="55" y="124" width="100" height="86" rx="30"/>)x",
         Dark(
             R"x(<ellipse cx="70" cy="100" rx="23" ry="27"/><ellipse cx="140" cy="100" rx="23" ry="27"/>)x"
             R"x(<path d="M105 128l-11 22h22z"/><path d="M68 184h74M86 172v24M105 172v24M124 172v24" fill="none" stroke-width="4"/>)x")},
        {"ribcage", {0, 85}, {260, 250}, ribs, ""},
        // The pelvis is drawn taller than life, so that it is no thinner than the other pieces.
        {"pelvis",
         {0, -145},
         {240, 210},
         R"x(<g transform="scale(1 1.4)"><rect x="108" y="0" width="24" height="50" rx="8"/><path d="M120 36 C 60 0, 8 24, 20 84 C 30 126, 84 136, 106 114 L 120 146 L 134 114 C 156 136, 210 126, 220 84 C 232 24, 180 0, 120 36 Z"/></g>)x",
         Dark(R"x(<ellipse cx="78" cy="132" rx="18" ry="19"/><ellipse cx="162" cy="132" rx="18" ry="19"/>)x")},
        {"arm", {-250, 20}, {220, 360}, arm, ""},
        {"arm", {250, 20}, {220, 360}, arm, ""},
        {"leg", {-122, -445}, {220, 360}, leg, ""},
        {"leg", {122, -445}, {220, 360}, leg, ""},
    };
}

// The fish, in five parts of five different kinds, so each bone has exactly one place.
std::vector<Part> FishParts() {
    // Builds a piece of spine with three vertebrae and a rib above and below each. The pieces are
    // 240 wide and centred 240 apart, so they join end to end, and the vertebrae at 40, 120 and
    // 200 go on every 80 across the joints.
    const auto segment = [](const std::string& kind, float x, float height) {
        // The ribs stop 12 short of the box's upper and lower edges: a height of 320 gives a
        // middle of 160 and a reach of 148, so they run from y = 12 to y = 308.
        const float middle = height / 2, reach = middle - 12;
        std::string shapes = fmt::format(R"x(<rect x="0" y="{}" width="240" height="30" rx="15"/>)x", middle - 15);
        for (const float at : {40.f, 120.f, 200.f}) {
            shapes += fmt::format(R"x(<circle cx="{0}" cy="{1}" r="22"/>)x"
                                  R"x(<path d="M{2} {1} Q {3} {4} {5} {6} L {7} {6} Q {8} {4} {9} {1} Z"/>)x"
                                  R"x(<path d="M{2} {1} Q {3} {10} {5} {11} L {7} {11} Q {8} {10} {9} {1} Z"/>)x",
                                  at, middle, at - 8, at + 14, middle - reach / 2, at - 14, middle - reach, at, at + 30,
                                  at + 8, middle + reach / 2, middle + reach);
        }
        return Part{kind, {x, 0}, {240, height}, shapes, ""};
    };
    // The three rib pieces differ in height, so each has a kind of its own and can't be swapped
    // with the others.
    return {
        {"head",
         {-380, 0},
         {260, 260},
         R"x(<path d="M252 28 L 252 232 C 150 252, 40 192, 8 130 C 40 68, 150 8, 252 28 Z"/>)x",
         Dark(
             R"x(<circle cx="112" cy="100" r="28"/><path d="M206 52 C 176 110, 176 160, 206 212M22 134 L 84 150" fill="none" stroke-width="6"/>)x")},
        segment("front ribs", -120, 320),
        segment("middle ribs", 120, 280),
        segment("back ribs", 360, 230),
        {"tail",
         {590, 0},
         {220, 320},
         R"x(<circle cx="24" cy="160" r="22"/><path d="M14 160 L 196 12 L 214 44 L 64 160 L 214 276 L 196 308 Z"/>)x"
         R"x(<path d="M60 150 L 210 110 L 212 130 L 70 160 L 212 190 L 210 210 L 60 170 Z"/>)x",
         ""},
    };
}

// The dinosaur, in eight parts. Only the legs come as a pair.
std::vector<Part> DinosaurParts() {
    std::string ribs = R"x(<rect x="0" y="8" width="330" height="36" rx="18"/>)x";
    // The ribs stand 60 apart and get shorter towards the hip, from y = 270 for the first to y =
    // 158 for the last.
    for (int i = 0; i < 5; ++i) {
        const float x = 30 + 60.f * static_cast<float>(i), low = 270 - 28.f * static_cast<float>(i);
        ribs += fmt::format(R"x(<path d="M{0} 30 Q {1} {2} {3} {4} L {5} {4} Q {6} {2} {7} 30 Z"/>)x", x, x - 34,
                            low / 2 + 20, x + 4, low, x + 24, x - 12, x + 24);
    }
    std::string tail;
    // The centres of the vertebrae, from the hip upwards to the tip. Each one is smaller than the
    // last, from 32 by 26 down to 14 by 11, so more joints would soon bring the radii to nothing.
    const std::array<Vec2, 7> joints{{{22, 162}, {80, 138}, {138, 112}, {196, 86}, {250, 60}, {300, 38}, {342, 18}}};
    for (int i = 0; const Vec2 joint : joints)
        tail +=
            fmt::format(R"x(<ellipse cx="{}" cy="{}" rx="{}" ry="{}"/>)x", joint.x, joint.y, 32 - 3 * i, 26 - 2.5f * i),
            ++i;
    // The two long bones meet at {88, 166}, which is the knee; moving one end means moving the
    // other.
    const std::string leg = LongBone({118, 40}, {88, 166}, 64) + LongBone({88, 166}, {104, 270}, 54) +
                            R"x(<path d="M26 282 L 178 282 L 192 322 L 8 322 Z"/>)x";
    return {
        {"skull",
         {-470, 250},
         {280, 220},
         R"x(<path d="M272 36 C 200 -4, 60 4, 8 70 L 14 146 C 80 190, 200 212, 272 176 Z"/>)x",
         Dark(
             R"x(<circle cx="200" cy="74" r="24"/><ellipse cx="50" cy="72" rx="12" ry="8"/>)x"
             R"x(<path d="M28 128 l16 22 l16 -22 l16 22 l16 -22 l16 22 l16 -22 l16 22 l16 -22" fill="none" stroke-width="6"/>)x")},
        {"neck",
         {-282, 118},
         {190, 210},
         R"x(<ellipse cx="36" cy="36" rx="36" ry="27" transform="rotate(45 36 36)"/><ellipse cx="80" cy="84" rx="36" ry="27" transform="rotate(45 80 84)"/>)x"
         R"x(<ellipse cx="124" cy="132" rx="36" ry="27" transform="rotate(45 124 132)"/><ellipse cx="158" cy="178" rx="33" ry="25" transform="rotate(45 158 178)"/>)x",
         ""},
        {"ribcage", {-30, 60}, {330, 280}, ribs, ""},
        {"hip",
         {240, 70},
         {200, 196},
         R"x(<path d="M10 40 C 40 0, 160 0, 190 40 C 180 104, 130 128, 100 194 C 70 128, 20 104, 10 40 Z"/>)x",
         Dark(R"x(<ellipse cx="100" cy="62" rx="26" ry="18"/>)x")},
        {"tail", {505, 135}, {370, 190}, tail, ""},
        {"leg", {130, -230}, {200, 330}, leg, ""},
        {"leg", {340, -230}, {200, 330}, leg, ""},
        {"arm",
         {-150, -130},
         {200, 190},
         LongBone({44, 40}, {124, 116}, 54) +
             R"x(<path d="M116 108 L 188 140 L 176 158 L 140 142 L 158 182 L 136 188 L 116 150 Z"/>)x",
         ""},
    };
}

// The order is the order of the rounds, since AddRound picks by round.index. The scale brings each
// skeleton to a size for the board: the person is 1045 tall in its own units and about 815 when
// scaled by 0.78.
const std::array<Skeleton, 3> skeletons{{
    {"fish", 1, FishParts()},
    {"person", 0.78f, HumanParts()},
    {"dinosaur", 0.88f, DinosaurParts()},
}};

// Gives the markup of a part in its own box, without any placing or scaling, so the loose bone and
// the one in the skeleton look the same.
std::string Drawn(const Part& part, bool isGap) {
    // A gap keeps the 12 wide stroke, so that its shape is as large as the outlined bone that goes
    // there. The details are left out.
    if (isGap)
        return fmt::format(R"x(<g fill="{0}" stroke="{0}" stroke-width="12" stroke-linejoin="round">{1}</g>)x", gapFill,
                           part.shapes);
    // All outlines come first and all fills on top of them. Where shapes overlap, as a knob and
    // its shaft do, the fills cover the inner lines, and only the 6 units of stroke outside the
    // joint outline remain. The details come after both groups, so they inherit neither colour nor
    // stroke from them.
    return fmt::format(R"x(<g fill="{0}" stroke="{0}" stroke-width="12" stroke-linejoin="round">{1}</g>)x"
                       R"x(<g fill="{2}">{1}</g>{3})x",
                       boneLine, part.shapes, boneFill, part.details);
}

// The stroke of 12 reaches 6 beyond a shape, which may touch the edge of its box.
constexpr float border = 10;  // Room for the outline around a part's box.

/// A loose bone, which must be drawn at least the least touch both ways: knob to knob across, and end to end along
/// it, so that a child sees a bone and not a stick.
Asset<Sprite> PartSprite(const Part& part, float scale) {
    // The border is added before scaling, both in the size and in the shift, so the drawing stays
    // centred. The neck of the dinosaur, 190 by 210, becomes 210 * 0.88 = 184.8 by 230 * 0.88 =
    // 202.4.
    Asset<Sprite> sprite = Svg(
        (part.size + 2 * border) * scale,
        fmt::format(R"x(<g transform="scale({}) translate({} {})">{}</g>)x", scale, border, border, Drawn(part, false)),
        {.border = 4});
    const Vec2 drawn = DrawnSize(sprite);
    // Measures the drawing itself and not its box. It runs for the bones on the tray, spares
    // included, so a part drawn too small stops the building of a round that has picked it.
    if (std::min(drawn.x, drawn.y) < leastTouchSize)
        throw std::logic_error(
            fmt::format("the {} is drawn {:.0f} by {:.0f}, too small for a child to see", part.kind, drawn.x, drawn.y));
    return sprite;
}

/// The skeleton with `gaps` in it; with no gaps, whole.
Asset<Sprite> SkeletonSprite(const Skeleton& skeleton, const std::vector<bool>& gaps) {
    // The size of the picture comes from all the parts and not from the gaps, so the whole
    // skeleton and the one with gaps lie exactly over each other when given the same position.
    const Rect bounds = skeleton.Bounds();
    std::string markup;
    for (std::size_t i = 0; i < skeleton.parts.size(); ++i) {
        const Part& part = skeleton.parts[i];
        // Turns the skeleton's upward y into SVG's downward y, measured from the upper left corner
        // of the bounds. The fish's head lands at x = -380 - 130 + 510 = 0 and y = 160 - 0 - 130 =
        // 30.
        const Vec2 topLeft{part.centre.x - part.size.x / 2 - bounds.min.x,
                           bounds.max.y - part.centre.y - part.size.y / 2};
        // An empty list means no gaps, and it must be tested before the index is used. Otherwise
        // the list needs one entry for each part.
        markup += fmt::format(R"x(<g transform="translate({:.1f} {:.1f})">{}</g>)x", topLeft.x + border,
                              topLeft.y + border, Drawn(part, !gaps.empty() && gaps[i]));
    }
    return Svg((bounds.Size() + 2 * border) * skeleton.scale,
               fmt::format(R"x(<g transform="scale({})">{}</g>)x", skeleton.scale, markup), {.border = 4});
}

// The tray's spacing, the pieces and the drop places all use this size, so a small bone takes up
// at least the least touch size in each of them.
Vec2 ElementSize(const Part& part, float scale) { return glm::max(part.size * scale, Vec2(leastTouchSize)); }

// Picks the missing bones and the spares, draws the skeleton with and without gaps, sets up a drop
// place for each gap and lays the loose bones on the tray.
void AddRound(GameKit& kit, const Round& round) {
    const Skeleton& skeleton = skeletons.at(round.index);
    // This changes the name that WholePaths puts into its paths, so it has to happen before
    // AddMuseumMoves runs.
    round.object.name += fmt::format(" {}", Manager::visitorLetters.at(round.index % 3));  // Who visits it.
    // The fish has five parts, so where six gaps are asked for, all five of its bones are missing.
    const int gapCount = std::min(round.ByLevel(3, 4, 6), static_cast<int>(skeleton.parts.size()));
    const int decoyCount = round.ByLevel(0, 1, 2);
    std::vector<int> order(skeleton.parts.size());
    std::iota(order.begin(), order.end(), 0);

    // A bone for the tray. It points into the skeletons table, which outlives the round, and
    // carries the scale of the skeleton it came from.
    struct Loose {
        const Part* part;
        float scale;
        bool belongs;
    };
    std::vector<int> missing;
    std::vector<Loose> loose;
    float gap = 0;
    // gap starts at 0, so at least one draw is made. A draw is kept when the bones leave at least
    // leastGap between them; after a hundred failed draws the building stops with an error.
    for (int attempt = 0; gap < leastGap; ++attempt) {
        if (attempt == 100) throw std::logic_error("the bones of the " + skeleton.name + " do not fit on the tray");
        missing = kit.random.Sample(order, gapCount);
        loose.clear();
        for (const int i : missing) loose.push_back({&skeleton.parts[i], skeleton.scale, true});
        for (int i = 0; i < decoyCount; ++i) {
            // There are at most two spares, so the step of 1 or 2 modulo three skeletons never
            // comes back to the round's own. For the dinosaur, index 2, they come from the fish
            // and then the person.
            const Skeleton& other = skeletons.at((round.index + 1 + i) % skeletons.size());
            loose.push_back({&other.parts.at(kit.random.IndexIn(other.parts)), other.scale, false});
        }
        float width = 0;
        for (const Loose& bone : loose) width += ElementSize(*bone.part, bone.scale).x;
        // One more space than there are bones, since both ends of the tray get one too. A draw
        // wider than the tray gives a negative gap and is tried again.
        gap = (stage::traySize.x - width) / static_cast<float>(loose.size() + 1);
    }
    // Indexed like the skeleton's parts, as SkeletonSprite expects, whatever order the missing
    // ones were drawn in.
    std::vector<bool> gaps(skeleton.parts.size(), false);
    for (const int i : missing) gaps[i] = true;

    const Vec2 centre = stage::centre + Vec2(0, 10);
    AddImage(round.object, "Whole", SkeletonSprite(skeleton, {}), centre);
    AddImage(round.object, "Skeleton", SkeletonSprite(skeleton, gaps), centre);
    // Several places can have one kind: with both arms missing, "arm" leads to two places.
    std::multimap<std::string, Ref<Object>> places;
    for (const int i : missing) {
        const Part& part = skeleton.parts[i];
        Object& place = AddNode(round.object, fmt::format("Place {}", i), skeleton.OnBoard(part));
        AddBox(place, ElementSize(part, skeleton.scale) + dropSlack);
        places.emplace(part.kind, place);
    }
    // Until here the spares stand at the end of the list, where their place would give them away.
    kit.random.Shuffle(loose);

    Object& tray = round.Tray();
    // The first bone begins one gap in from the tray's left edge, and each one moves `left` on by
    // its width and a gap, so the last gap ends at the right edge.
    float left = stage::trayCentre.x - stage::traySize.x / 2 + gap;
    std::vector<const Object*> pieces;
    for (int k = 0; const Loose& bone : loose) {
        const Vec2 size = ElementSize(*bone.part, bone.scale);
        const Vec2 at{left + size.x / 2, stage::trayCentre.y + 7};
        left += size.x + gap;
        Object& element = round.Element(at, size, bone.belongs);
        // Added before the body, so that it lies behind it, near the lower edge of the piece.
        Object& shadow = AddImage(element, "Shadow", DiscSprite(white), {0, -size.y / 2 + 10}, {size.x * 0.8f, 30},
                                  black.WithAlpha(0.12f));
        Object& body = AddImage(element, "Body", PartSprite(*bone.part, bone.scale));
        Play(body, PopIn("", 0.08f * static_cast<float>(k++)));
        auto& piece = element.Add<DragBonesEQObject>();
        piece.defaultArea = tray;
        piece.shadow = shadow;
        piece.placedEffect = Hidden(AddBurst(element, "Burst", {}, 220, 8));
        // Any place of the same kind will do, so either arm can go to either side.
        const auto [first, last] = places.equal_range(bone.part->kind);
        // The test of belongs matters because kinds repeat between skeletons: a dinosaur's "arm"
        // on the person's tray would otherwise be accepted where the person's arm is missing.
        for (auto it = first; it != last && bone.belongs; ++it) piece.answerAreas.push_back(it->second);
        pieces.push_back(&element);
    }
    if (round.mayBeFirst) {
        kit.Instruct(round.object, 0.3f);
        AddPieceDragHint(round.object, pieces, DragSide::Up, 0.8f);
    }
}

/// Paths from the area to the whole skeleton of every round.
std::vector<std::string> WholePaths(const std::deque<Round>& rounds) {
    std::vector<std::string> paths;
    // Reads the names as they are now, so a round renamed afterwards would no longer be found by
    // the clips.
    for (const Round& round : rounds) paths.push_back(round.object.Parent()->name + "/" + round.object.name + "/Whole");
    return paths;
}

/// The whole skeleton stands while the visitor looks at it. Dinong dashes across at "begin" and knocks it over, and
/// the bones that fell out lie on the tray; at "end" the whole skeleton dances and Dinong hops back in to see it.
void AddMuseumMoves(GameKit& kit, const std::deque<Round>& rounds) {
    const Character dinong("dinong");
    // Waits far to the left of the stage. The name given here is the path that the clips below
    // use.
    dinong.AddTo(kit.area, {-2000, stage::hostFeet.y + 60}, 1, Face::Surprised, "Dinong");
    AddBurst(Hidden(AddNode(kit.area, "Crash", stage::centre)), "Stars", {}, 600, 20);
    AddBurst(Hidden(AddNode(kit.area, "Party", stage::centre)), "Confetti", {}, 900, 28);

    const std::vector<std::string> wholes = WholePaths(rounds);
    // Joins one clip for every round's whole skeleton into a single one, so the states work the
    // same whichever round is being played.
    const auto each = [&](const std::function<Clip(const std::string&)>& clip) {
        Clip all;
        for (const std::string& path : wholes) all = all + clip(path);
        return all;
    };
    // Dinong reaches the skeleton after 1.1 seconds and is off the right side after 2.4. The
    // rocking, the hop and the stars are all timed from bump, so they move with it.
    constexpr float bump = 1.1f, runSeconds = 2.4f;
    const Clip crash =
        each([&](const std::string& path) {
            // The skeleton rocks with less and less swing from 1.1 to 1.65 seconds, and fades to a
            // quarter between 1.6 and 2.2, before the run ends.
            return Clip()
                .Hold(path, Active, 1)
                .Animate(path, Angle,
                         {{bump, 0}, {bump + 0.1f, 7}, {bump + 0.25f, -6}, {bump + 0.4f, 4}, {bump + 0.55f, 0}})
                .Animate(path, Alpha, {{bump + 0.5f, 1}, {bump + 1.1f, 0.25f}});
        }) +
        Clip()
            .Animate("Dinong", X,
                     {{0, -1900}, {bump, stage::centre.x - 250, Ease::Linear}, {runSeconds, 2200, Ease::Linear}})
            .Animate("Dinong", Y,
                     {{bump, stage::hostFeet.y + 60},
                      {bump + 0.3f, stage::hostFeet.y + 200, Ease::Out},
                      {bump + 0.6f, stage::hostFeet.y + 60, Ease::In}})
            .Animate("Crash", Active, {{0, 0}, {bump, 1}}) +
        dinong.Doing(Move::Walk, Face::Surprised, "Dinong");
    // Crash leaves the whole skeleton faded and Scattered switches it off, so both the activity
    // and the alpha have to be set again here.
    const Clip dance = each([](const std::string& path) {
                           return Clip()
                               .Hold(path, Active, 1)
                               .Hold(path, Alpha, 1)
                               .Animate(path, Angle, {{0, 0}, {0.3f, 5}, {0.6f, -5}, {0.9f, 0}})
                               .Looping();
                       }) +
                       Clip().Hold("Dinong", X, stage::centre.x + 1050).Hold("Dinong", Y, stage::hostFeet.y + 60) +
                       Shown("Party", true) + dinong.Doing(Move::Jump, Face::Happy, "Dinong");

    // The triggers go round in a ring: "begin" leads from Standing to Crash and again to
    // Scattered, "end" from there to Dancing and again back to Standing. Neither Crash nor Dancing
    // ends by itself here; both wait for the second trigger.
    States states;
    states
        .Add("Standing", each([](const std::string& path) {
                             // Undoes what the other states leave behind: the switched-off
                             // picture, the fading and the tilt of the dance.
                             return Clip().Hold(path, Active, 1).Hold(path, Alpha, 1).Hold(path, Angle, 0);
                         }) + Clip().Hold("Dinong", X, -2000))
        .When("begin", "Crash");
    states.Add("Crash", crash).When("begin", "Scattered", 0);
    states
        .Add("Scattered", each([](const std::string& path) {
                              // With the whole skeleton switched off, the picture with the gaps is
                              // what remains on the board.
                              return Clip().Hold(path, Active, 0).Hold(path, Angle, 0);
                          }) + Clip().Hold("Dinong", X, -2000))
        .When("end", "Dancing");
    states.Add("Dancing", dance).When("end", "Standing", 0);
    states.AttachTo(kit.area);
}

/// The three visitors take turns; each says what they see, and jumps for joy at "end".
void AddVisitors(GameKit& kit, Manager& manager) {
    // The cast comes first and three spares follow, so visitors.at(i) finds a visitor even when
    // the cast is empty. A cast of two is filled up with "arte".
    std::vector<Character> visitors(kit.brief.cast.begin(), kit.brief.cast.end());
    for (const char* spare : {"arte", "hug", "titi"}) visitors.emplace_back(spare);
    for (int i = 0; i < 3; ++i) {
        const Character& visitor = visitors.at(i);
        // All three stand on the same spot, so they start hidden.
        Object& figure = Hidden(visitor.AddTo(kit.area, stage::hostFeet, 1.05f, Face::Calm, visitor.name));
        // The speech names count from 1, so the visitor at index 0 says "bone_museum_visitor_1".
        // charAudios and charAnims are filled in the same turn, so an index means the same visitor
        // in both.
        manager.charAudios.push_back(AddSpeech(AddNode(figure, "Voice"), fmt::format("bone_museum_visitor_{}", i + 1)));
        States states;
        states.Add("Looking", visitor.Doing(Move::Idle, Face::Surprised)).When("end", "Cheering");
        states.Add("Cheering", visitor.Doing(Move::Jump, Face::Happy)).When("end", "Looking", 0);
        manager.charAnims.push_back(states.AttachTo(figure));
    }
}

void BoneMuseum(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Organizing,
                                          .invitation = "bone_museum_invitation",
                                          .instruction = "bone_museum",
                                          .sounds = {"correct", "", "bones_cheer", "rattle"}});
    // Added first, so that it lies behind the visitors and the skeletons.
    Object& stand = AddCard(kit.area, "Stand", stage::centre, stage::size, Color::Hex(0xcfe3f2), 72);
    AddImage(stand, "Plinth", PlateSprite(Shade(Color::Hex(0xcfe3f2)), 20), {0, -392}, {stage::size.x - 160, 40});
    AddVisitors(kit, manager);
    // As many rounds as skeletons, which keeps skeletons.at(round.index) in range.
    const std::deque<Round>& rounds = kit.Rounds(skeletons.size());
    for (const Round& round : rounds) AddRound(kit, round);
    // Comes last because it needs the final names of the rounds, and because Dinong and the bursts
    // then lie in front of the skeletons.
    AddMuseumMoves(kit, rounds);
}

const GameRecipe recipe("bone_museum", BoneMuseum);

}  // namespace
}  // namespace zendalo::content
