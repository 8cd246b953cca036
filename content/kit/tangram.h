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
/// How far across the outline is where it is narrowest, in legs of a small triangle: the least of its heights over
/// its sides. The small triangle lying on its long side and the rhomboid are the narrowest, half the square root of
/// two across; the square and the middle triangle are 1 across, the large triangle the square root of two.
float NarrowestWidth(const std::vector<Vec2>& corners);
float NarrowestWidth(Kind kind);
/// Canvas units to a leg, the least at which every piece is `least` units across where it is narrowest.
float UnitFor(float least);
/// Throws unless every piece drawn at `unit` canvas units to a leg is at least `least` units across every way.
void RequireWidthsOf(float unit, float least);

Vec2 MiddleOf(const std::vector<Vec2>& corners);
Rect BoundsOf(const std::vector<Vec2>& corners);
/// The corners about their middle: mirrored across the upright first if asked, then turned anticlockwise.
std::vector<Vec2> Turned(const std::vector<Vec2>& corners, float degrees, bool isMirrored);
/// The corners of a convex outline moved out so that every side lies `margin` further out.
std::vector<Vec2> Grown(const std::vector<Vec2>& corners, float margin);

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

/// Places on a shelf for convex outlines, in the order given: each goes as high as it can, then as far left, at least
/// `gap` from the shelf's edges and from the outlines placed before it, wherever their boxes may reach. A triangle thus
/// nests beside another's long side. The whole lot is then moved to the middle of the shelf. Gives the shift of each
/// outline, or nothing when they do not fit.
std::optional<std::vector<Vec2>> Pack(const std::vector<std::vector<Vec2>>& outlines, Rect shelf, float gap);

/// The gap that pieces keep on a shelf where there is room, and the least that they keep.
inline constexpr float roomyGap = 44, leastGap = 30;
/// How far beyond what is drawn a loose piece is touched: a press that just misses its edge still takes it, and the
/// least gap keeps it clear of its neighbours' touch.
inline constexpr float touchSlack = 12;
/// As Pack, for the outlines within which pieces are touched, `touchSlack` beyond what is drawn, so that what is drawn
/// keeps `gap` from the others and more from the shelf's edges.
std::optional<std::vector<Vec2>> PackTouched(const std::vector<std::vector<Vec2>>& touched, Rect shelf, float gap);

/// Where the figures of a game stand on a board, and the shelf beside them: a column on the left, `margin` wider on
/// each side than the widest figure, and the rest of the board on its right, each `margin` from the other and from the
/// board's edges.
struct Layout {
    Rect figures, shelf;
};
Layout LayOut(Rect board, const std::vector<const Figure*>& figures, float unit, float margin);

/// Every figure, by its name: "cat", "boat", "fish", "kitten", "house", "goldfish", "rocket", "tulip" and "bird".
const Figure& FigureNamed(const std::string& name);
std::vector<std::string> FigureNames();

}  // namespace zendalo::content::tangram
