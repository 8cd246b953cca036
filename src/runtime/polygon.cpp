/*
 * Tests outlines, given as corner lists whose last corner joins the first, and cuts them into
 * triangles. The sign of Turn decides which side of an edge a point lies on, whether two edges
 * cross and which way a corner bends. Overlap combines Bounds, Cross and Contains, with the
 * cheapest test first.
 */
#include "runtime/polygon.h"

namespace zendalo::polygon {
namespace {

/// Positive when `c` lies to the left of the line from `a` to `b`.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The strict signs leave out edges that merely touch or run along each other, as their product is
// 0.
bool Cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    return Turn(a, b, c) * Turn(a, b, d) < 0 && Turn(c, d, a) * Turn(c, d, b) < 0;
}

Vec2 Corner(const std::vector<Vec2>& outline, std::size_t index) { return outline[index % outline.size()]; }

}  // namespace

Rect Bounds(const std::vector<Vec2>& outline) {
    Rect bounds = outline.empty() ? Rect() : Rect{outline.front(), outline.front()};
    for (const Vec2 point : outline) bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    return bounds;
}

bool Contains(const std::vector<Vec2>& outline, Vec2 point) {
    bool isInside = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = Corner(outline, i), b = Corner(outline, i + 1);
        // Counts the edges met by a ray going right from the point; an odd count means inside.
        // From (0.5, 0.5) in the unit square it meets the right edge alone. The uneven comparison
        // keeps a corner level with the point from counting twice where the outline passes through
        // it.
        if ((a.y > point.y) != (b.y > point.y) && (Turn(a, b, point) > 0) == (b.y > a.y)) isInside = !isInside;
    }
    return isInside;
}

bool Overlap(const std::vector<Vec2>& a, Vec2 shift, const std::vector<Vec2>& b) {
    const Rect bounds = Bounds(a);
    if (a.empty() || b.empty() || !Rect{bounds.min + shift, bounds.max + shift}.Overlaps(Bounds(b))) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (Cross(a[i] + shift, Corner(a, i + 1) + shift, b[j], Corner(b, j + 1))) return true;
        }
    }
    // No edges cross, so one lies within the other or their edges run along each other, as two boxes in a row do.
    // Points just inside the corners tell both.
    const auto reachesInto = [](const std::vector<Vec2>& inner, Vec2 by, const std::vector<Vec2>& outer) {
        constexpr float inset = 0.001f;
        // For boxes spanning 0 to 1 and 1 to 2, the corner (1, 0) moves to (0.9995, 0.0005),
        // outside the other box; for identical boxes it lands inside.
        const Vec2 centre = Bounds(inner).Centre();
        return std::ranges::any_of(inner,
                                   [&](Vec2 corner) { return Contains(outer, glm::mix(corner, centre, inset) + by); });
    };
    return reachesInto(a, shift, b) || reachesInto(b, -shift, a);
}

bool IsConvex(const std::vector<Vec2>& outline) {
    bool turnsLeft = false, turnsRight = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const float turn = Turn(outline[i], Corner(outline, i + 1), Corner(outline, i + 2));
        turnsLeft |= turn > 0;
        turnsRight |= turn < 0;
    }
    return !(turnsLeft && turnsRight);
}

std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) area += Turn({}, outline[i], Corner(outline, i + 1));
    // Ears are recognised by left turns, so a clockwise outline, whose area sums to a negative, is
    // reversed.
    if (area < 0) std::ranges::reverse(outline);

    // Cuts off one ear after another; a whole lap without finding one ends it.
    std::vector<std::array<Vec2, 3>> triangles;
    for (std::size_t i = 0; outline.size() >= 3 && i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = Corner(outline, i + 1), c = Corner(outline, i + 2);
        const auto isInEar = [&](Vec2 p) {
            return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
        };
        // A corner that is straight or bends inwards is no ear, nor is one whose triangle holds
        // another corner.
        if (Turn(a, b, c) <= 0 || std::ranges::any_of(outline, isInEar)) continue;
        triangles.push_back({a, b, c});
        outline.erase(outline.begin() + static_cast<std::ptrdiff_t>((i + 1) % outline.size()));
        // Becomes 0 at the loop's ++i: the cut may have turned an earlier corner into an ear.
        i = static_cast<std::size_t>(-1);
    }
    return triangles;
}

}  // namespace zendalo::polygon
