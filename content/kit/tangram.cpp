/*
 * Builds a fixed set of tangram figures and does the geometry for showing them: measuring,
 * turning, widening and packing outlines. The catalogue's lengths are in legs of the small
 * triangle, with y upwards, and a unit scales them for the board. The catalogue is made on first
 * use, and each piece is then matched against the shape of its kind to find its turn, so a wrong
 * corner in the table throws there. UnitFor chooses a scale, LayOut splits the board into figures
 * and shelf, and Pack or PackTouched finds where loose outlines go on a shelf.
 */
#include "kit/tangram.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>

namespace zendalo::content::tangram {
namespace {

// `r` is the unit square's diagonal, 1.414, and `h` half of it, 0.707. The small and large
// triangles have legs of 1 and 2, so their long sides are `r` and `2 * r`.
constexpr float r = std::numbers::sqrt2_v<float>, h = r / 2;

using enum Kind;
using Corners = std::vector<Vec2>;

/// Corners given in quarters of the whole square's side, where a large triangle's long side is 4.
Corners InQuarters(Corners corners) {
    // The seven pieces cover an area of 8, a square with sides of 2.83, so a quarter of a side is
    // `h`. A long side of 4 becomes 4 * 0.707 = 2.83.
    for (Vec2& corner : corners) corner *= h;
    return corners;
}

Figure Made(std::string name, std::string creature, std::vector<std::pair<Kind, Corners>> parts, Vec2 face,
            std::optional<Vec2> eye = std::nullopt) {
    Figure figure{std::move(name), std::move(creature), {}, face, eye};
    // Piece's constructor throws if the corners do not make the shape of `kind`. The count that
    // follows is of pieces in all, not of each kind.
    for (auto& [kind, corners] : parts) figure.pieces.emplace_back(kind, std::move(corners));
    if (figure.pieces.size() != 7) throw std::logic_error("a tangram figure has seven pieces");
    return figure;
}

Figure MadeInQuarters(std::string name, std::string creature, std::vector<std::pair<Kind, Corners>> parts, Vec2 face,
                      std::optional<Vec2> eye = std::nullopt) {
    for (auto& [kind, corners] : parts) corners = InQuarters(corners);
    return Made(std::move(name), std::move(creature), std::move(parts), face * h,
                eye ? std::optional(*eye * h) : std::nullopt);
}

std::map<std::string, Figure> Catalogue() {
    std::vector<Figure> all{
        // Every figure is at most five legs high and about four and a half wide, so that a shelf of its pieces fits
        // beside it on the board. Upright, with the large triangles' legs along the axes:
        Made("cat", "cat-face",
             {{Large, {{0, 0}, {0, 2 * r}, {r, r}}},
              {Large, {{0, 0}, {r, r}, {2 * r, 0}}},
              {Middle, {{0, 2 * r}, {r, r}, {r, 2 * r}}},
              {Square, {{r / 2, 2 * r}, {r, 2.5f * r}, {r / 2, 3 * r}, {0, 2.5f * r}}},
              {Small, {{0, 2.5f * r}, {r / 2, 3 * r}, {0, 3.5f * r}}},
              {Small, {{r, 2.5f * r}, {r / 2, 3 * r}, {r, 3.5f * r}}},
              {Rhomboid, {{0, 0}, {-1, 1}, {-1, 2}, {0, 1}}}},
             {r / 2, 2.5f * r}),
        Made("boat", "sailboat",
             {{Large, {{0, 1}, {2, 1}, {0, 3}}},
              {Large, {{0, 1}, {0, 1 + 2 * r}, {-r, 1 + r}}},
              {Middle, {{0, 3}, {0, 5}, {1, 4}}},
              {Small, {{-2, 1}, {-1, 1}, {-1, 0}}},
              {Square, {{-1, 0}, {0, 0}, {0, 1}, {-1, 1}}},
              {Small, {{0, 0}, {1, 1}, {0, 1}}},
              {Rhomboid, {{0, 0}, {1, 0}, {2, 1}, {1, 1}}}},
             {-0.5f, 0.5f}),
        Made("fish", "tropical-fish",
             {{Large, {{0, 0}, {r, r}, {r, -r}}},
              {Large, {{2 * r, 0}, {r, r}, {r, -r}}},
              {Middle, {{2 * r, 0}, {2 * r + 1, 1}, {2 * r + 1, -1}}},
              {Square, {{h, h}, {r, r}, {h, r + h}, {0, r}}},
              {Rhomboid, {{r, r}, {r + 1, r}, {r + 2, r + 1}, {r + 1, r + 1}}},
              {Small, {{r, -r}, {r + 1, -r}, {r, -r - 1}}},
              {Small, {{r, -r}, {r - 1, -r}, {r, -r - 1}}}},
             {0.2f, 0.15f}),
        // With the large triangles' long sides along the axes.
        MadeInQuarters("kitten", "cat",
                       {{Large, {{3, 0}, {3, 4}, {1, 2}}},
                        {Large, {{3, 0}, {-1, 0}, {1, 2}}},
                        {Square, {{3, 4}, {4, 5}, {3, 6}, {2, 5}}},
                        {Small, {{2, 5}, {3, 6}, {2, 7}}},
                        {Small, {{3, 6}, {4, 5}, {4, 7}}},
                        {Middle, {{3, 0}, {3 + r, r}, {3, 2 * r}}},
                        {Rhomboid, {{-1, 0}, {-2, 1}, {-2, 3}, {-1, 2}}}},
                       {3, 5}, Vec2(3.4f, 5)),
        MadeInQuarters("house", "house",
                       {{Large, {{0, 0}, {4, 0}, {2, 2}}},
                        {Middle, {{0, 0}, {2, 2}, {0, 2}}},
                        {Small, {{4, 0}, {4, 2}, {3, 1}}},
                        {Small, {{3, 1}, {4, 2}, {2, 2}}},
                        {Large, {{0, 2}, {4, 2}, {2, 4}}},
                        {Rhomboid, {{4, 2}, {3, 3}, {3, 5}, {4, 4}}},
                        {Square, {{5, 0}, {6, 1}, {5, 2}, {4, 1}}}},
                       {2, 1}),
        MadeInQuarters("goldfish", "fish",
                       {{Large, {{0, 2}, {4, 2}, {2, 4}}},
                        {Large, {{0, 2}, {4, 2}, {2, 0}}},
                        {Middle, {{0, 2}, {-r, 2 + r}, {-r, 2 - r}}},
                        {Square, {{2, 4}, {3, 5}, {2, 6}, {1, 5}}},
                        {Small, {{1, 3}, {2, 4}, {0, 4}}},
                        {Small, {{1, 1}, {2, 0}, {0, 0}}},
                        {Rhomboid, {{2, 0}, {4, 0}, {3, -1}, {1, -1}}}},
                       {3, 2.5f}, Vec2(3.3f, 2.5f)),
        // A body of the large triangles, a nose, two fins, a nozzle and its flame.
        Made("rocket", "rocket",
             {{Large, {{0, 1}, {2, 1}, {0, 3}}},
              {Large, {{2, 1}, {2, 3}, {0, 3}}},
              {Middle, {{0, 3}, {2, 3}, {1, 4}}},
              {Small, {{-1, 1}, {0, 1}, {0, 2}}},
              {Small, {{2, 1}, {3, 1}, {2, 2}}},
              {Square, {{0.5f, 0}, {1.5f, 0}, {1.5f, 1}, {0.5f, 1}}},
              {Rhomboid, {{-0.5f, -1}, {0.5f, -1}, {1.5f, 0}, {0.5f, 0}}}},
             {1, 2}),
        // Three petals on a cup of the large triangles, a stem and a leaf.
        Made("tulip", "tulip",
             {{Large, {{-2, 2}, {0, 2}, {0, 0}}},
              {Large, {{0, 2}, {2, 2}, {0, 0}}},
              {Small, {{-2, 2}, {-1, 2}, {-2, 3}}},
              {Small, {{1, 2}, {2, 2}, {2, 3}}},
              {Middle, {{-1, 2}, {1, 2}, {0, 3}}},
              {Square, {{-0.5f, -1}, {0.5f, -1}, {0.5f, 0}, {-0.5f, 0}}},
              {Rhomboid, {{0.5f, -1}, {0.5f, 0}, {1.5f, 1}, {1.5f, 0}}}},
             {0, 1.3f}),
        // A body standing on its corner, a head with a beak, a wing, a tail and a foot.
        Made("bird", "bird",
             {{Large, {{-r, 0}, {0, r}, {0, -r}}},
              {Large, {{r, 0}, {0, r}, {0, -r}}},
              {Square, {{0, r}, {h, r - h}, {r, r}, {h, r + h}}},
              {Small, {{h, r - h}, {r, r}, {r + h, r - h}}},
              {Middle, {{-r, 0}, {0, r}, {-r, r}}},
              {Rhomboid, {{-r, 0}, {1 - r, -1}, {-r, -1}, {-r - 1, 0}}},
              {Small, {{0, -r}, {h, -r - h}, {-h, -r - h}}}},
             {h, r}, Vec2(h + 0.15f, r + 0.1f)),
    };
    std::map<std::string, Figure> byName;
    // The pair builds its key before its value, so the name is copied before the figure is moved
    // away. Of two figures with one name the first would stay.
    for (Figure& figure : all) byName.emplace(figure.name, std::move(figure));
    return byName;
}

const std::map<std::string, Figure>& All() {
    // Static, so the references that FigureNamed gives out stay valid while the program runs.
    static const std::map<std::string, Figure> catalogue = Catalogue();
    return catalogue;
}

}  // namespace

const std::vector<Vec2>& ShapeOf(Kind kind) {
    // In the order of Kind's values, since the kind's number is the index. A piece's angle is
    // measured from these poses: a triangle at 0 has its long side at the bottom.
    static const std::array<Corners, 5> shapes{{
        {{0, 0}, {2 * r, 0}, {r, r}},
        {{0, 0}, {2, 0}, {1, 1}},
        {{0, 0}, {r, 0}, {h, h}},
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
        {{0, 0}, {r, 0}, {3 * h, h}, {h, h}},
    }};
    return shapes.at(static_cast<int>(kind));
}

// The least height over any side, which for a convex outline is the narrowest strip that it fits
// through. The small triangle measures 1 over each leg and 0.71 over its long side, so 0.71 is its
// width.
float NarrowestWidth(const std::vector<Vec2>& corners) {
    float narrowest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2& from = corners[i];
        const Vec2 along = glm::normalize(corners[(i + 1) % corners.size()] - from);
        float height = 0;
        for (const Vec2 corner : corners)
            height = std::max(height, std::abs(along.x * (corner - from).y - along.y * (corner - from).x));
        narrowest = std::min(narrowest, height);
    }
    return narrowest;
}

float NarrowestWidth(Kind kind) { return NarrowestWidth(ShapeOf(kind)); }

// The small triangle and the rhomboid are the narrowest at 0.707, so a least width of 100 gives
// 100 / 0.707 = 141.4 and a unit of 142.
float UnitFor(float least) {
    float narrowest = std::numeric_limits<float>::max();
    for (const Kind kind : {Large, Middle, Small, Square, Rhomboid})
        narrowest = std::min(narrowest, NarrowestWidth(kind));
    // Rounded up to a whole unit, so that the outlines' corners land on round numbers less often than not.
    return std::ceil(least / narrowest);
}

void RequireWidthsOf(float unit, float least) {
    for (const Kind kind : {Large, Middle, Small, Square, Rhomboid}) {
        if (NarrowestWidth(kind) * unit < least - 0.01f)
            throw std::logic_error(fmt::format("a tangram piece is {:.0f} units across, less than {:.0f}",
                                               NarrowestWidth(kind) * unit, least));
    }
}

Vec2 MiddleOf(const std::vector<Vec2>& corners) {
    Vec2 sum{};
    for (const Vec2 corner : corners) sum += corner;
    return sum / static_cast<float>(corners.size());
}

Rect BoundsOf(const std::vector<Vec2>& corners) {
    Rect bounds{corners.at(0), corners.at(0)};
    for (const Vec2 corner : corners) bounds = {glm::min(bounds.min, corner), glm::max(bounds.max, corner)};
    return bounds;
}

// The result is centred on the origin, not put back at the old middle, so a caller adds the place
// it wants. The mirroring comes before the turn, which is anticlockwise. For the unit square at 90
// degrees, corner (1, 0) is (0.5, -0.5) from the middle and lands on (0.5, 0.5).
std::vector<Vec2> Turned(const std::vector<Vec2>& corners, float degrees, bool isMirrored) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const Vec2 middle = MiddleOf(corners);
    std::vector<Vec2> turned;
    for (const Vec2 corner : corners) {
        Vec2 local = corner - middle;
        if (isMirrored) local.x = -local.x;
        turned.push_back({local.x * std::cos(radians) - local.y * std::sin(radians),
                          local.x * std::sin(radians) + local.y * std::cos(radians)});
    }
    return turned;
}

std::vector<Vec2> Grown(const std::vector<Vec2>& corners, float margin) {
    const std::size_t count = corners.size();
    // Outward is to the right of each side when the corners go round anticlockwise, and to the left otherwise.
    float turn = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 &a = corners[i], &b = corners[(i + 1) % count];
        turn += a.x * b.y - a.y * b.x;
    }
    const float outward = turn > 0 ? 1.f : -1.f;
    const auto normalOf = [&](std::size_t i) {
        const Vec2 along = glm::normalize(corners[(i + 1) % count] - corners[i]);
        return outward * Vec2(along.y, -along.x);
    };
    std::vector<Vec2> grown;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 before = normalOf((i + count - 1) % count), after = normalOf(i);
        // Puts the corner where its two sides meet after each has moved out by `margin`. At a
        // right angle the dot product is 0 and the corner moves by `margin` along both normals; at
        // a triangle's 45 degree corner it is -0.71 and the corner moves 2.6 times `margin`, so
        // sharp tips reach well beyond it.
        grown.push_back(corners[i] + margin * (before + after) / (1 + glm::dot(before, after)));
    }
    return grown;
}

Piece::Piece(Kind kind, std::vector<Vec2> corners) : kind(kind), corners(std::move(corners)) {
    // `this->corners` is needed here and below, because the parameter of that name has been moved
    // from.
    middle = MiddleOf(this->corners);
    for (const bool mirrored : {false, true}) {
        for (int step = 0; step < 8; ++step) {
            // Unmirrored turns come first. The triangles and the square look the same mirrored,
            // after some turn, so only a rhomboid can end up mirrored. Of several angles that fit,
            // the smallest is kept: the fish's square, standing on a corner, would fit at 45, 135,
            // 225 and 315 and gets 45.
            const std::vector<Vec2> turned = Turned(ShapeOf(kind), 45.f * static_cast<float>(step), mirrored);
            // The corners may be listed in any order or direction. A shape's own corners lie far
            // apart, so each one needs a different partner, and with equal counts none is left
            // over.
            const bool fits = turned.size() == this->corners.size() && std::ranges::all_of(turned, [&](Vec2 corner) {
                                  return std::ranges::any_of(this->corners, [&](Vec2 other) {
                                      return glm::distance(corner + middle, other) < 0.01f;
                                  });
                              });
            if (fits) {
                angle = 45.f * static_cast<float>(step);
                isMirrored = mirrored;
                return;
            }
        }
    }
    throw std::logic_error("a tangram figure has a piece of the wrong shape");
}

Rect Figure::Bounds() const {
    Rect bounds = pieces.at(0).Bounds();
    for (const Piece& piece : pieces)
        bounds = {glm::min(bounds.min, piece.Bounds().min), glm::max(bounds.max, piece.Bounds().max)};
    return bounds;
}

// Finds the largest circle inside a piece that holds `point`; the centre returned is the circle's,
// not the point. A point on a shared edge belongs to both pieces and the roomier one wins: the
// rocket's face at (1, 2) lies on the line between its two large triangles.
Room RoomAt(const Figure& figure, Vec2 point) {
    constexpr float onEdge = 0.01f;
    Room best;
    for (const Piece& piece : figure.pieces) {
        const std::vector<Vec2>& corners = piece.corners;
        const std::size_t count = corners.size();
        // The corners go round one way or the other: the point is inside when it is on the same side of every edge.
        float least = 0, most = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 from = corners[i], along = corners[(i + 1) % count] - from, to = point - from;
            const float side = (along.x * to.y - along.y * to.x) / glm::length(along);
            least = std::min(least, side);
            most = std::max(most, side);
        }
        // `side` is a signed distance from each edge, so a point inside gives one sign throughout.
        // The piece is passed over when the point lies more than 0.01 off on both sides, which
        // still admits a point on an edge.
        if (least < -onEdge && most > onEdge) continue;
        Room room;
        if (count == 3) {
            // A triangle's round touches all three sides about its incentre.
            const float a = glm::distance(corners[1], corners[2]), b = glm::distance(corners[0], corners[2]),
                        c = glm::distance(corners[0], corners[1]), s = (a + b + c) / 2;
            room.centre = (a * corners[0] + b * corners[1] + c * corners[2]) / (a + b + c);
            // The area by Heron's formula, divided by half the perimeter. For a small triangle
            // with sides 1, 1 and 1.41, `s` is 1.71 and the radius 0.29.
            room.radius = std::sqrt((s - a) * (s - b) * (s - c) / s);
        } else {
            // The square and the rhomboid are symmetric about their middle, so the round stands there.
            room.centre = MiddleOf(corners);
            room.radius = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < count; ++i) {
                const Vec2 from = corners[i], along = corners[(i + 1) % count] - from, to = room.centre - from;
                room.radius = std::min(room.radius, std::abs(along.x * to.y - along.y * to.x) / glm::length(along));
            }
        }
        if (room.radius > best.radius) best = room;
    }
    if (best.radius == 0) throw std::logic_error("a point of the " + figure.name + " lies in none of its pieces");
    return best;
}

namespace {

/// Whether two convex outlines lie at least `gap` apart along the normal of one of their sides: a cautious test, as
/// outlines whose nearest points are two corners may be that far apart without it.
bool AreApart(const std::vector<Vec2>& a, const std::vector<Vec2>& b, float gap) {
    // For a gap of 10, two upright squares set off corner to corner by 8 in both x and y are 11.3
    // apart, yet each normal sees just 8 and the answer is false. Pack then wastes a little room
    // but keeps the gap.
    for (const std::vector<Vec2>* outline : {&a, &b}) {
        for (std::size_t i = 0; i < outline->size(); ++i) {
            const Vec2 along = (*outline)[(i + 1) % outline->size()] - (*outline)[i];
            const Vec2 normal = glm::normalize(Vec2(along.y, -along.x));
            float aLeast = std::numeric_limits<float>::max(), aMost = -aLeast, bLeast = aLeast, bMost = -aLeast;
            for (const Vec2 corner : a) {
                aLeast = std::min(aLeast, glm::dot(corner, normal));
                aMost = std::max(aMost, glm::dot(corner, normal));
            }
            for (const Vec2 corner : b) {
                bLeast = std::min(bLeast, glm::dot(corner, normal));
                bMost = std::max(bMost, glm::dot(corner, normal));
            }
            if (aLeast >= bMost + gap - 0.01f || bLeast >= aMost + gap - 0.01f) return true;
        }
    }
    return false;
}

std::vector<Vec2> Shifted(std::vector<Vec2> corners, Vec2 by) {
    for (Vec2& corner : corners) corner += by;
    return corners;
}

}  // namespace

// Places the outlines one by one in the order given, each at the first free spot from the top row
// down and from left to right, in steps of 8. Earlier ones are not moved to make room, so the
// order affects whether all fit, and the first that finds no spot ends the search with an empty
// result. There must be at least one outline, and the shifts come back in the same order.
std::optional<std::vector<Vec2>> Pack(const std::vector<std::vector<Vec2>>& outlines, Rect shelf, float gap) {
    constexpr float step = 8;
    const Rect room = shelf.Grown(-gap);
    std::vector<std::vector<Vec2>> placed;
    std::vector<Rect> boxes;
    std::vector<Vec2> shifts;
    for (const std::vector<Vec2>& outline : outlines) {
        const Rect bounds = BoundsOf(outline);
        std::optional<Vec2> found;
        for (float top = room.max.y; !found && top - bounds.Size().y >= room.min.y - 0.01f; top -= step) {
            for (float left = room.min.x; left + bounds.Size().x <= room.max.x + 0.01f; left += step) {
                const Vec2 shift = Vec2(left, top) - Vec2(bounds.min.x, bounds.max.y);
                // The box is widened by nearly the whole gap, so boxes that do not overlap need no
                // closer test. With a gap of 20, a box from 0 to 100 reaches 119.98 and misses a
                // neighbour that starts at 120.
                const Rect box{bounds.min + shift - gap + 0.02f, bounds.max + shift + gap - 0.02f};
                std::optional<std::vector<Vec2>> there;
                bool isFree = true;
                for (std::size_t i = 0; isFree && i < placed.size(); ++i) {
                    if (!box.Overlaps(boxes[i])) continue;
                    if (!there) there = Shifted(outline, shift);
                    isFree = AreApart(*there, placed[i], gap);
                }
                if (isFree) {
                    found = shift;
                    break;
                }
            }
        }
        if (!found) return std::nullopt;
        placed.push_back(Shifted(outline, *found));
        boxes.push_back(BoundsOf(placed.back()));
        shifts.push_back(*found);
    }
    // To the middle of the shelf, so that as much room is left above the pieces as below them.
    Rect all = BoundsOf(placed.at(0));
    for (const std::vector<Vec2>& outline : placed) {
        const Rect bounds = BoundsOf(outline);
        all = {glm::min(all.min, bounds.min), glm::max(all.max, bounds.max)};
    }
    // One move for all keeps the gaps between them. The group fitted into `room`, which shares the
    // shelf's centre, so it still fits once centred.
    for (Vec2& shift : shifts) shift += shelf.Centre() - all.Centre();
    return shifts;
}

// The shelf loses twice `touchSlack` on each side and Pack then keeps off its edge by the reduced
// gap, so the two add up to `gap` there, while the outlines stand `gap - 2 * touchSlack` apart.
// `gap` should be at least twice `touchSlack`.
std::optional<std::vector<Vec2>> PackTouched(const std::vector<std::vector<Vec2>>& touched, Rect shelf, float gap) {
    return Pack(touched, shelf.Grown(-2 * touchSlack), gap - 2 * touchSlack);
}

// Gives the figures a column at the left, wide enough for the widest of them, and the rest to the
// shelf, so one layout serves all the figures passed in. With a board from 0 to 1000, a margin of
// 20 and a widest figure of 400, the column runs from 20 to 460 and the shelf from 480 to 980.
Layout LayOut(Rect board, const std::vector<const Figure*>& figures, float unit, float margin) {
    Vec2 widest{};
    for (const Figure* figure : figures) widest = glm::max(widest, figure->Bounds().Size() * unit);
    const Rect inside = board.Grown(-margin);
    if (widest.y > inside.Size().y) throw std::logic_error("a tangram figure is taller than its board");
    Layout layout;
    layout.figures = {inside.min, {inside.min.x + widest.x + 2 * margin, inside.max.y}};
    layout.shelf = {{layout.figures.max.x + margin, inside.min.y}, inside.max};
    return layout;
}

const Figure& FigureNamed(const std::string& name) {
    const std::map<std::string, Figure>& catalogue = All();
    const auto found = catalogue.find(name);
    if (found == catalogue.end()) throw std::runtime_error(fmt::format("there is no tangram figure \"{}\"", name));
    return found->second;
}

std::vector<std::string> FigureNames() {
    std::vector<std::string> names;
    // A map's order, so alphabetical and not that of the table: bird comes first.
    for (const auto& [name, figure] : All()) names.push_back(name);
    return names;
}

}  // namespace zendalo::content::tangram
