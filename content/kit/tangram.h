#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"

/// The seven pieces of a square cut the classic way, and the figures that they make. Lengths are in legs of a small
/// triangle, with y upwards: a large triangle has legs of 2, the middle one a long side of 2, the square sides of 1.
namespace zendalo::content::tangram {

enum class Kind { Large, Middle, Small, Square, Rhomboid };

/// The piece's corners as it lies on a tray, untouched.
const std::vector<Vec2>& ShapeOf(Kind kind);
/// The length of the piece's shortest side, in legs of a small triangle: 1 for all but the middle and the large
/// triangles. A game draws a leg at least as long as a child's least touch, so that no piece looks smaller.
float ShortestSide(Kind kind);
/// Throws unless every piece drawn at `unit` canvas units to a leg has sides of at least `least` units.
void RequireSidesOf(float unit, float least);

Vec2 MiddleOf(const std::vector<Vec2>& corners);
Rect BoundsOf(const std::vector<Vec2>& corners);
/// The corners about their middle: mirrored across the upright first if asked, then turned anticlockwise.
std::vector<Vec2> Turned(const std::vector<Vec2>& corners, float degrees, bool isMirrored);

/// A piece where it lies in a figure.
struct Piece {
    /// Throws unless the corners are those of that kind, turned by a multiple of 45 degrees.
    Piece(Kind kind, std::vector<Vec2> corners);

    Kind kind;
    std::vector<Vec2> corners;
    /// How its shape lies there: ShapeOf(kind), Turned by these, about this middle.
    Vec2 middle;
    float angle = 0;
    bool isMirrored = false;

    Rect Bounds() const { return BoundsOf(corners); }
};

struct Figure {
    std::string name;
    /// What the figure shows, from the Noto set.
    std::string creature;
    std::vector<Piece> pieces;
    /// Where a face that looks at the child fits.
    Vec2 face;
    /// Where a creature seen from the side has its eye.
    std::optional<Vec2> eye;

    Rect Bounds() const;
};

/// The largest round that fits in one piece: of the pieces that hold `point`, the roomiest.
struct Room {
    Vec2 centre;
    float radius = 0;
};
Room RoomAt(const Figure& figure, Vec2 point);

/// Places for pieces of these sizes in rows on a shelf, in the order given, each row centred and `gap` apart from
/// each other and from the shelf's edges; or nothing when they do not fit.
std::optional<std::vector<Vec2>> Shelve(const std::vector<Vec2>& sizes, Rect shelf, float gap);

/// Every figure, by its name: "cat", "boat", "fish", "kitten", "house", "goldfish", "rocket", "tulip" and "bird".
const Figure& FigureNamed(const std::string& name);
std::vector<std::string> FigureNames();

}  // namespace zendalo::content::tangram
