// Atto's friends under the sea have lost their colours: a fish, a turtle and an octopus to paint in.

#include "weekend/games/drawing_fish.h"

#include <numbers>

#include "kit/game_kit.h"
#include "kit/hints.h"
#include "kit/pens.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DrawingFishEQManager;

constexpr float pi = std::numbers::pi_v<float>;
/// The picture is drawn in world units, as the lines are.
constexpr float worldUnit = Canvas::unitsPerWorldUnit;
// In canvas units, unlike the outlines below. Code that places something outside the picture
// object has to multiply its world coordinates by worldUnit and then add this, as AddGuide does.
constexpr Vec2 pictureAt{-60, 40};
// The three consecutive orders make the painting work: white regions lie lowest, the child's lines
// go over them, and the ink outline with the eyes stays on top, so painting never hides the
// drawing.
constexpr int regionOrder = layer::pieces, lineOrder = layer::pieces + 1, outlineOrder = layer::pieces + 2;
constexpr Color seaBlue = Color::Hex(0x7fd0f0), deepBlue = Color::Hex(0x4aa8dc), sand = Color::Hex(0xf3dca2);
constexpr Color paperWhite = Color::Hex(0xfffdf6);

// A part of the creature that is painted by itself. The name also becomes the name of its child
// object, so within one creature no name may contain another; AddRegion throws if one does.
struct Region {
    std::string name;
    std::vector<Vec2> outline;  ///< In world units from the picture's centre.
};

/// The part of an ellipse between two x, cut flat at `floor` and `ceiling`.
std::vector<Vec2> EllipsePart(Vec2 centre, Vec2 radii, float fromX, float toX, float floor = -1e3f,
                              float ceiling = 1e3f) {
    // 29 samples are taken on each edge, both ends included, so neighbouring parts that share a
    // cut x also share their end points there.
    constexpr int steps = 28;
    std::vector<Vec2> top, bottom;
    for (int i = 0; i <= steps; ++i) {
        const float x = fromX + (toX - fromX) * static_cast<float>(i) / steps;
        // The clamp keeps rounding at the ellipse's tips from taking u past 1, where the square
        // root would be of a negative number. An x beyond the ellipse gets a half height of 0.
        const float u = std::clamp((x - centre.x) / radii.x, -1.f, 1.f);
        const float half = radii.y * std::sqrt(1 - u * u);
        top.emplace_back(x, std::clamp(centre.y + half, floor, ceiling));
        bottom.emplace_back(x, std::clamp(centre.y - half, floor, ceiling));
    }
    // The upper edge is read backwards, right to left, and the lower one forwards, so the points
    // run once round the shape. Joining both in the same direction would make the outline cross
    // itself. At a tip of the ellipse the two edges meet in the same point, which is then listed
    // twice.
    std::vector<Vec2> outline(top.rbegin(), top.rend());
    outline.insert(outline.end(), bottom.begin(), bottom.end());
    return outline;
}

// A whole ellipse as 32 points, turned counter-clockwise by `degrees` about its own centre. Each
// point is rotated before the centre is added; the other way round, the oval would swing about the
// picture's origin.
std::vector<Vec2> Oval(Vec2 centre, Vec2 radii, float degrees = 0) {
    std::vector<Vec2> outline;
    const float turn = degrees * pi / 180;
    for (int i = 0; i < 32; ++i) {
        const float t = 2 * pi * static_cast<float>(i) / 32;
        const Vec2 p(radii.x * std::cos(t), radii.y * std::sin(t));
        outline.push_back(
            centre + Vec2(p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn)));
    }
    return outline;
}

/// The point of an ellipse's upper (or lower) edge at x.
Vec2 OnEllipse(Vec2 centre, Vec2 radii, float x, float side) {
    // Here only the square root is guarded: x outside the ellipse gives a point level with its
    // centre. A `side` of 1 takes the upper edge and -1 the lower.
    const float u = (x - centre.x) / radii.x;
    return {x, centre.y + side * radii.y * std::sqrt(std::max(0.f, 1 - u * u))};
}

/// Rounds off the corners of an open path, keeping its ends.
std::vector<Vec2> Rounded(std::vector<Vec2> path) {
    // Each pass replaces every segment by its quarter and three-quarter points and puts the two
    // ends back, which doubles the number of points. The five points of a fin's free edge become
    // 10, 20 and then 40. The path must not be empty, as front() and back() are read.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<Vec2> cut{path.front()};
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            cut.push_back(glm::mix(path[i], path[i + 1], 0.25f));
            cut.push_back(glm::mix(path[i], path[i + 1], 0.75f));
        }
        cut.push_back(path.back());
        path = std::move(cut);
    }
    return path;
}

/// A fin that grows out of an ellipse's edge between two x, its free edge curving through the given points.
std::vector<Vec2> Fin(Vec2 centre, Vec2 radii, float fromX, float toX, float side, std::vector<Vec2> reach) {
    // The outline first follows the ellipse from fromX towards toX, then returns along the free
    // edge. The points in `reach` must therefore be listed from the toX end to the fromX end, or
    // the fin would cross itself.
    std::vector<Vec2> outline;
    for (int i = 0; i < 12; ++i)
        outline.push_back(OnEllipse(centre, radii, fromX + (toX - fromX) * static_cast<float>(i) / 12, side));
    // Both ends of the free edge are put exactly on the ellipse, and Rounded leaves them there, so
    // the fin meets the body without a gap.
    reach.insert(reach.begin(), OnEllipse(centre, radii, toX, side));
    reach.push_back(OnEllipse(centre, radii, fromX, side));
    const std::vector<Vec2> edge = Rounded(reach);
    // The last point is dropped because it equals the outline's first one, at fromX. The loop
    // above stops before toX for the same reason, as the free edge begins there.
    outline.insert(outline.end(), edge.begin(), edge.end() - 1);
    return outline;
}

/// The body's slices from tail to head: one at A, more later.
std::vector<Region> Slices(Vec2 centre, Vec2 radii, const std::vector<float>& cuts,
                           const std::vector<std::string>& names, float floor = -1e3f) {
    // Neighbouring cuts bound one slice, so n cuts need n - 1 names: {left, 1.2, right} goes with
    // {"Body", "Head"}. With too few names, at() throws. The cuts must ascend to give slices from
    // left to right.
    std::vector<Region> regions;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        regions.push_back({names.at(i), EllipsePart(centre, radii, cuts[i], cuts[i + 1], floor)});
    return regions;
}

// What one of the builders below hands to AddPicture. The regions are what the child can paint;
// the details only decorate the outline and get no object or collider.
struct Creature {
    std::vector<Region> regions;
    std::string details;  ///< Eyes and smiles, as SVG in world units with y upwards.
};

// The pupil sits a quarter of the radius to the right and has 0.55 of the radius, so it reaches
// 0.8 of the way to the rim and stays inside the white. No stroke is set here; the circles take it
// from the group in AddPicture.
std::string Eye(Vec2 at, float size) {
    return fmt::format(
        R"x(<circle cx="{0}" cy="{1}" r="{2}" fill="#fff"/><circle cx="{3}" cy="{1}" r="{4}" fill="{5}"/>)x", at.x,
        at.y, size, at.x + size * 0.25f, size * 0.55f, ink);
}

// A quadratic curve whose control point lies `sag` below the middle of the two ends. With y
// upwards, subtracting moves it down. The curve itself dips only half as far as the control point.
std::string Smile(Vec2 from, Vec2 to, float sag) {
    const Vec2 middle = (from + to) / 2.f - Vec2(0, sag);
    return fmt::format(R"x(<path d="M{} {}Q{} {} {} {}" fill="none"/>)x", from.x, from.y, middle.x, middle.y, to.x,
                       to.y);
}

// The body spans x from -2.2 to 3.2 and is cut into one, two or three slices by level. With the
// tail and the dorsal fin, and the belly fin after level A, that makes 3, 5 or 6 regions. All
// three sets of slices are built and at() picks one, so the levels must number from 0 to 2.
Creature Fish(Level level) {
    constexpr Vec2 c{0.5f, 0}, r{2.7f, 1.65f};
    const float left = c.x - r.x, right = c.x + r.x;
    Creature fish;
    fish.regions =
        std::array{Slices(c, r, {left, right}, {"Body"}), Slices(c, r, {left, 1.2f, right}, {"Body", "Head"}),
                   Slices(c, r, {left, -0.7f, 1.2f, right}, {"Back", "Body", "Head"})}
            .at(static_cast<int>(level));
    // The path starts and ends 0.05 inside the body's left tip, so the tail tucks under the
    // outline there. Rounded treats it as open; the short side between the two ends is closed by
    // PathOf.
    std::vector<Vec2> tail = Rounded({{left + 0.05f, 0.3f},
                                      {-3.2f, 1.2f},
                                      {-4.0f, 1.7f},
                                      {-3.6f, 0.6f},
                                      {-3.45f, 0},
                                      {-3.6f, -0.6f},
                                      {-4.0f, -1.7f},
                                      {-3.2f, -1.2f},
                                      {left + 0.05f, -0.3f}});
    fish.regions.push_back({"Tail", tail});
    fish.regions.push_back({"Dorsal Fin", Fin(c, r, 1.1f, -1.3f, 1, {{-2.1f, 2.4f}, {-1.2f, 2.6f}, {0.6f, 2.2f}})});
    if (level != Level::A)
        fish.regions.push_back(
            {"Belly Fin", Fin(c, r, -0.4f, 1.0f, -1, {{0.6f, -2.3f}, {-0.3f, -2.5f}, {-0.9f, -2.2f}})});
    fish.details = Eye({2.15f, 0.45f}, 0.3f) + Smile({2.55f, -0.45f}, {3.0f, -0.25f}, 0.15f);
    return fish;
}

// The shell is only the upper half of its ellipse: the last argument of Slices cuts it flat at the
// centre's height, -0.3. The other parts are placed relative to that line or to the shell's two
// tips, except the flippers, which have fixed positions.
Creature Turtle(Level level) {
    constexpr Vec2 c{-0.3f, -0.3f}, r{2.6f, 2.1f};
    const float left = c.x - r.x, right = c.x + r.x;
    Creature turtle;
    turtle.regions = std::array{Slices(c, r, {left, right}, {"Shell"}, c.y),
                                Slices(c, r, {left, -0.3f, right}, {"Shell", "Plates"}, c.y),
                                Slices(c, r, {left, -1.2f, 0.6f, right}, {"Shell", "Plates", "Spots"}, c.y)}
                         .at(static_cast<int>(level));
    turtle.regions.push_back({"Head", Oval({right + 0.8f, 0.1f}, {0.75f, 0.62f})});
    // Without the belly the flippers come up to the shell.
    const float flippers = level == Level::A ? 0.5f : 0;
    turtle.regions.push_back({"Front Flipper", Oval({1.1f, -1.35f + flippers}, {0.85f, 0.36f}, -25)});
    turtle.regions.push_back({"Back Flipper", Oval({-1.8f, -1.3f + flippers}, {0.75f, 0.33f}, 25)});
    // The belly is a flatter ellipse with the shell's centre. Its ceiling lies 0.04 below the
    // shell's flat edge, so the two regions do not overlap, and it stops 0.1 short of the
    // ellipse's tips on both sides, which gives it blunt ends.
    if (level != Level::A) {
        turtle.regions.push_back(
            {"Belly", EllipsePart({c.x, c.y}, {r.x - 0.15f, 0.45f}, left + 0.25f, right - 0.25f, -1e3f, c.y - 0.04f)});
    }
    if (level == Level::C)
        turtle.regions.push_back({"Tail", {{left - 0.05f, -0.45f}, {left - 0.8f, -0.75f}, {left - 0.1f, -0.8f}}});
    turtle.details = Eye({right + 1.05f, 0.3f}, 0.2f) + Smile({right + 1.0f, -0.15f}, {right + 1.4f, -0.05f}, 0.1f);
    return turtle;
}

// The head is an ellipse cut flat at y = 0, and the arms hang from just below that line. The level
// changes both the number of head slices and the number of arms.
Creature Octopus(Level level) {
    constexpr Vec2 c{0, 0.55f}, r{1.9f, 1.75f};
    const float left = c.x - r.x, right = c.x + r.x;
    Creature octopus;
    octopus.regions = std::array{Slices(c, r, {left, right}, {"Head"}, c.y - 0.55f),
                                 Slices(c, r, {left, 0, right}, {"Head", "Cheek"}, c.y - 0.55f),
                                 Slices(c, r, {left, -0.65f, 0.65f, right}, {"Head", "Cheek", "Crown"}, c.y - 0.55f)}
                          .at(static_cast<int>(level));
    const int arms = std::array{4, 5, 6}.at(static_cast<int>(level));
    // Each arm gets an equal slot of the span and fills 0.9 of it. Four arms have slots of 0.875
    // and a width of 0.7875 at the top, which leaves a small gap so that neighbouring regions stay
    // apart.
    const float floor = c.y - 0.56f, span = 3.5f, width = span / static_cast<float>(arms) * 0.9f;
    for (int i = 0; i < arms; ++i) {
        const float x0 = -span / 2 + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(arms);
        // Arms in the left half bend left and the others right. With five arms, 5 / 2 is 2, so the
        // middle one bends right.
        const float bend = i < arms / 2 ? -1.f : 1.f;
        // Inside the loop these lists hide the head's `left` and `right`, which are numbers and
        // were used up by the slices above.
        std::vector<Vec2> left, right;
        for (int step = 0; step <= 10; ++step) {
            const float t = static_cast<float>(step) / 10;
            // The sine runs past half a wave, to 1.2 pi, so the arm swings out and its tip curls
            // back across its starting line. The width shrinks steadily to 0.6 of that at the top.
            const float x = x0 + bend * 0.25f * std::sin(t * pi * 1.2f), y = floor - t * 2.1f;
            const float half = width / 2 * (1 - 0.4f * t);
            left.emplace_back(x - half, y);
            right.emplace_back(x + half, y);
        }
        std::vector<Vec2> outline(left.begin(), left.end());
        outline.insert(outline.end(), right.rbegin(), right.rend());
        // The cast is needed: 'A' + i is an int, and fmt would print the first arm as "Arm 65".
        octopus.regions.push_back({fmt::format("Arm {}", static_cast<char>('A' + i)), outline});
    }
    octopus.details = Eye({-0.6f, 1.0f}, 0.3f) + Eye({0.6f, 1.0f}, 0.3f) + Smile({-0.4f, 0.35f}, {0.4f, 0.35f}, 0.25f);
    return octopus;
}

// An empty list throws at at(0), so there is no box for a shape without points.
Rect Bounds(const std::vector<Vec2>& points) {
    Rect bounds{points.at(0), points.at(0)};
    for (const Vec2 p : points) bounds = {glm::min(bounds.min, p), glm::max(bounds.max, p)};
    return bounds;
}

/// Markup in world units with y upwards, as a sprite of `area`.
Asset<Sprite> WorldSprite(Rect area, const std::string& markup) {
    // Each world unit becomes 100 pixels. The translation is applied first and moves the area's
    // top left corner to the origin; the negative y scale then turns upward coordinates into SVG's
    // downward ones. A point p lands at (100 (p.x - min.x), 100 (max.y - p.y)).
    constexpr float pixels = 100;
    return Svg(area.Size() * pixels, fmt::format(R"x(<g transform="scale({0} -{0}) translate({1} {2})">{3}</g>)x",
                                                 pixels, -area.min.x, -area.max.y, markup));
}

// The outline needs at least one point. The closing Z draws the last side, so outlines need not
// repeat their first point.
std::string PathOf(const std::vector<Vec2>& outline) {
    std::string d = fmt::format("M{} {}", outline[0].x, outline[0].y);
    for (std::size_t i = 1; i < outline.size(); ++i) d += fmt::format("L{} {}", outline[i].x, outline[i].y);
    return d + "Z";
}

// Checks the new name against the children already there, in both directions, so "Fin" beside
// "Belly Fin" would throw whichever came first. AddPicture adds its regions before "Outline" and
// "Frame", so regions are compared only with one another.
void AddRegion(Object& picture, const Region& region) {
    for (const Object* other : picture.Children()) {
        if (other->name.find(region.name) != std::string::npos || region.name.find(other->name) != std::string::npos)
            throw std::logic_error("a region's name is part of another's: " + region.name);
    }
    // The object stands at the centre of the region's box, and sprite and collider are both laid
    // out about that centre. If only one of them moved, taps would no longer match the visible
    // shape.
    const Rect bounds = Bounds(region.outline);
    Object& object = picture.AddChild(region.name);
    object.SetLocalPosition(Vec3(bounds.Centre(), 0));
    auto& sprite = object.Add<SpriteRenderer>();
    sprite.sprite =
        WorldSprite(bounds, fmt::format(R"x(<path d="{}" fill="{}"/>)x", PathOf(region.outline), paperWhite));
    sprite.size = bounds.Size();
    sprite.sortingOrder = regionOrder;
    auto& collider = object.Add<PolygonCollider>();
    for (const Vec2 p : region.outline) collider.points.push_back(p - bounds.Centre());
    object.Add<DrawingFishEQObject>();
}

/// The creature comes swimming in when it is shown, waits to be painted, and swims off at "end".
void AddPicture(const Round& round, const Creature& creature) {
    Object& picture = Hidden(AddNode(round.object, "Picture", pictureAt));
    // The children are placed and sized in world units; this scale turns them into canvas units.
    // The states animate the same scale, so their values start from worldUnit too and not from 1.
    picture.localScale = {worldUnit, worldUnit, 1};
    std::vector<Vec2> all;
    std::string outlines;
    for (const Region& region : creature.regions) {
        AddRegion(picture, region);
        all.insert(all.end(), region.outline.begin(), region.outline.end());
        outlines += fmt::format(R"x(<path d="{}"/>)x", PathOf(region.outline));
    }
    // The margin leaves room for the ink lines, which reach half their width, 0.035, beyond the
    // regions' edges. Without it the sprite would crop them.
    const Rect bounds = Bounds(all).Grown(0.3f);
    Object& outline = picture.AddChild("Outline");
    outline.SetLocalPosition(Vec3(bounds.Centre(), 0));
    auto& sprite = outline.Add<SpriteRenderer>();
    sprite.sprite =
        WorldSprite(bounds, fmt::format(R"x(<g fill="none" stroke="{0}" stroke-width="0.07" stroke-linejoin="round"
            stroke-linecap="round">{1}{2}</g>)x",
                                        ink, outlines, creature.details));
    sprite.size = bounds.Size();
    sprite.sortingOrder = outlineOrder;

    // The frame that the snapshot puts round the painted creature.
    const Rect framed = bounds.Grown(0.25f);
    Object& frame = Hidden(picture.AddChild("Frame"));
    frame.SetLocalPosition(Vec3(framed.Centre(), 0));
    auto& border = frame.Add<SpriteRenderer>();
    // A stroke is drawn half inside and half outside its path, so the rectangle is inset by 0.15,
    // half of the 0.3 stroke, to keep the whole border within the sprite.
    border.sprite = WorldSprite(framed, fmt::format(R"x(<rect x="{}" y="{}" width="{}" height="{}" rx="0.4" fill="none"
        stroke="{}" stroke-width="0.3"/>)x",
                                                    framed.min.x + 0.15f, framed.min.y + 0.15f, framed.Size().x - 0.3f,
                                                    framed.Size().y - 0.3f, sun));
    border.size = framed.Size();
    border.sortingOrder = outlineOrder;

    // The picture slides in from 1000 units to the right, from x = 940 to -60. On "end" it stays
    // where it is: the frame appears, the whole picture shrinks to 0.8 of its size within 0.6
    // seconds, and then it rocks. "Proud" holds that smaller scale and shows the frame again, to
    // carry on from where "Framed" ends.
    const float away = 1000, framedScale = worldUnit * 0.8f;
    States states;
    states.Add("Coming", Slide("", pictureAt + Vec2(away, 0), pictureAt, Manager::beginSeconds, Ease::Out))
        .Then("Waiting");
    states.Add("Waiting", Clip().Hold("", X, pictureAt.x)).When("end", "Framed");
    states
        .Add("Framed",
             Shown("Frame", true) + Clip().Animate("", Scale, {{0, worldUnit}, {0.6f, framedScale, Ease::Overshoot}}))
        .Then("Proud");
    states.Add("Proud", Shown("Frame", true) + Clip().Hold("", Scale, framedScale) + Rock("", 3, 1.8f));
    states.AttachTo(picture);
}

Asset<Sprite> SeaSprite() {
    // The sand's edge is one wave across the stage. The Q segment humps up over the left half, and
    // T mirrors its control point, so the right half dips by the same amount.
    return Svg(stage::size, fmt::format(R"x(<defs><linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
        <rect width="{2}" height="{3}" rx="72" fill="url(#sea)"/>
        <path d="M0 {4}Q{5} {6} {7} {4}T{2} {4}V{3}H0Z" fill="{8}"/>)x",
                                        seaBlue, deepBlue, stage::size.x, stage::size.y, stage::size.y - 90,
                                        stage::size.x / 4, stage::size.y - 140, stage::size.x / 2, sand));
}

Asset<Sprite> WaveSprite() {
    // One crest and one trough take 220 units, and twelve of them fill the sprite's width of 2640
    // exactly. A change to the count or the step needs a new width as well.
    std::string d = "M0 40";
    for (int i = 0; i < 12; ++i) d += fmt::format("q55 -36 110 0t110 0", i);
    return Svg({2640, 90}, fmt::format(R"x(<path d="{}V90H0Z" fill="#fff" fill-opacity="0.55"/>)x", d));
}

Asset<Sprite> WeedSprite(Color color) {
    return Svg({120, 360}, fmt::format(R"x(<path d="M60 356C10 290 110 230 55 160S90 60 62 6C98 60 70 110 92 160S40 280
        78 356Z" fill="{}"/>)x",
                                       color));
}

/// The sea around the picture: it rolls gently once a picture has come, and stops for the snapshot.
void AddSea(GameKit& kit, Manager& manager) {
    Object& sea = AddImage(kit.area, "Sea", SeaSprite(), stage::centre, stage::size);
    // The last argument of Rock depends on x, so the weeds do not sway in step: x = -820 gives
    // 2.19 and x = 880 gives 3.04.
    for (const auto& [x, colour] : {std::pair(-820.f, leaf), std::pair(-700.f, Shade(leaf)), std::pair(880.f, leaf)})
        Play(AddImage(sea, "Weed", WeedSprite(colour), {x, -250}), Rock("", 5, 2.6f + x / 2000));
    Object& waves = AddNode(sea, "Waves", {0, stage::size.y / 2 - 30}, {stage::size.x, 90});
    AddImage(waves, "Wave", WaveSprite(), {0, 0});
    // Two states lead to each other on the same parameter: small sways while still, and shifts of
    // up to 110, half a wave, while rolling. The manager keeps the attached animation in waveAnim.
    States rolling;
    rolling.Add("Still", Swing("Wave", X, -6, 6, 4)).When("isOnCompleteAnim", "Rolling");
    rolling.Add("Rolling", Swing("Wave", X, -110, 0, 2.2f) + Swing("Wave", Y, -8, 6, 1.1f))
        .When("isOnCompleteAnim", "Still", 0);
    manager.waveAnim = rolling.AttachTo(waves);
}

/// Bubbles rise as each picture comes in, and stars fly when it is taken.
void AddQuestionAnimator(GameKit& kit, const std::deque<Round>& rounds) {
    Object& bubbles = Hidden(AddNode(kit.area, "Bubbles", stage::centre));
    // Seven bubbles start from x = -700 to 680. Size and rising time vary with i % 3, giving
    // widths of 50, 62 and 74 in turn, so they do not rise as one row.
    for (int i = 0; i < 7; ++i) {
        const float x = -700 + 230 * static_cast<float>(i);
        Object& bubble = AddImage(bubbles, fmt::format("Bubble {}", i), RimSprite(white, 40, 8), {x, -420},
                                  Vec2(50 + 12 * static_cast<float>(i % 3)));
        Play(bubble, Slide("", {x, -420}, {x + 40, 420}, 2.2f + 0.15f * static_cast<float>(i % 3), Ease::Linear) +
                         Fade("", 1, 0, 0.6f, 1.8f));
    }
    Object& cheer = Hidden(AddNode(kit.area, "Cheer", stage::centre));
    AddBurst(cheer, "Burst", {}, 800, 24);
    // One machine serves all rounds, as its last state leads back to "Idle". The guides are shown
    // in both "Begin" and "Drawing", so they stay when the bubbles' state ends, and they go once
    // the cheer starts. The names must match the nodes created above.
    States states;
    states.Add("Idle").When("begin", "Begin");
    states.Add("Begin", Shown("Bubbles", true) + ShownGuides(rounds, true)).When("begin", "Drawing", 0);
    states.Add("Drawing", ShownGuides(rounds, true)).When("end", "End");
    states.Add("End", Shown("Cheer", true) + ShownGuides(rounds, false)).When("end", "Idle", 0);
    states.AttachTo(kit.area);
}

/// Shows how to colour: a scribble across the middle of the largest region.
void AddGuide(GameKit& kit, const Round& round, const Creature& creature) {
    // Largest by bounding box, not by true area. For the fish at level A that is the body, 5.4 by
    // 3.3. Every creature has regions, so there is always an element to dereference.
    const Region& largest = *std::ranges::max_element(creature.regions, {}, [](const Region& region) {
        const Vec2 size = Bounds(region.outline).Size();
        return size.x * size.y;
    });
    const Rect bounds = Bounds(largest.outline);
    // The guide belongs to the round and not to the scaled picture, hence the conversion to canvas
    // units. The scribble reaches 0.22 of the box to either side of the middle, so it covers less
    // than half the region's width.
    const Vec2 middle = pictureAt + bounds.Centre() * worldUnit, reach = bounds.Size() * worldUnit * 0.22f;
    Object& guide = Hidden(AddNode(round.object, "Guide"));
    kit.Instruct(guide, 0.5f);
    AddDragHint(guide,
                {middle + Vec2(-reach.x, 0), middle + Vec2(-reach.x / 2, reach.y), middle + Vec2(0, -reach.y / 2),
                 middle + Vec2(reach.x / 2, reach.y), middle + Vec2(reach.x, 0)});
}

void AddTools(GameKit& kit, Manager& manager, int stickerCount) {
    // The sticker pitch of 182 against a side of 168 leaves 14 units between buttons. Three
    // stickers stand at x = 746, 928 and 1110; a larger count runs further to the right.
    constexpr float pitch = 180, first = -690, firstSticker = 746, stickerPitch = 182, stickerSide = 168;
    Object& tools = AddToolShelf(kit.area, manager, first, pitch);
    const std::vector<std::string> shown =
        kit.random.Sample(std::vector<std::string>(seaStickers.begin(), seaStickers.end()), stickerCount);
    for (int i = 0; i < stickerCount; ++i) {
        AddStickerButton(tools, manager, Noto(shown[i]), StickerTemplateName(shown[i]),
                         {firstSticker + stickerPitch * static_cast<float>(i), stage::trayCentre.y}, stickerSide);
    }
    const SnapshotButton snapshot = AddSnapshotButton(kit.area, manager, "OnCameraButtonClicked", {1000, 120});
    manager.cameraJumpAnim = snapshot.jumpAnim;
}

// A white plate over the whole stage that fades from opaque to clear in 0.7 seconds, like a
// camera's flash. It starts hidden, and the manager receives it in snapPanel.
void AddSnapPanel(GameKit& kit, Manager& manager) {
    Object& panel = Hidden(AddImage(kit.area, "Snap Panel", PlateSprite(white, 72), stage::centre, stage::size));
    Play(panel, Fade("", 1, 0, 0.7f));
    manager.snapPanel = panel;
}

// Builds the scene in one pass: sea, pictures, animator, tools, host, flash panel and line
// template. The template has to come last, so anything else that adds a child to the manager's
// object belongs before it.
void FishPainter(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Creative,
                                          .invitation = "fish_painter_invitation",
                                          .instruction = "fish_painter",
                                          .sounds = {"shutter", "surprise", "giggle", "cheer", "splash"}});
    kit.GradeAlwaysBest();  // Nothing is judged.
    AddSea(kit, manager);
    const std::deque<Round>& rounds = kit.Rounds(3);
    for (const Round& round : rounds) {
        // The round's index chooses the creature and its level the detail. There are three
        // builders for the three rounds asked for; an index of 3 would make at() throw.
        const Creature creature = std::array{Fish, Turtle, Octopus}.at(round.index)(round.level);
        AddPicture(round, creature);
        if (round.mayBeFirst) AddGuide(kit, round, creature);
    }
    AddQuestionAnimator(kit, rounds);
    AddTools(kit, manager, 3);
    kit.AddHost();
    AddSnapPanel(kit, manager);
    // Every new line is a copy of this one, the manager's last child.
    Hidden(AddLine(kit.managerObject, "Line Template", Manager::defaultLineWidth, Manager::defaultLineColor, lineOrder)
               .Owner());
}

// Nothing else here names this object; constructing it ties the recipe's name to its builder.
const GameRecipe recipe("fish_painter", FishPainter);

}  // namespace
}  // namespace zendalo::content
