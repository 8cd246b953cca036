#include "kit/tangram.h"

#include <gmock/gmock.h>

#include <numbers>

#include "runtime/polygon.h"

namespace zendalo::testing {
namespace {

using namespace content::tangram;

bool IsInside(Vec2 point, const std::vector<Vec2>& corners) {
    bool isInside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec2 &a = corners[i], &b = corners[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            isInside = !isInside;
    }
    return isInside;
}

// Each figure is written out by hand, corner by corner: a slip would leave a piece lying over another, or a gap.
TEST(Tangram, EveryFigureIsTheSevenPiecesSideBySide) {
    const std::vector<std::string> names = FigureNames();
    ASSERT_GE(names.size(), 9u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Figure& figure = FigureNamed(name);
        std::multiset<Kind> kinds;
        for (const Piece& piece : figure.pieces) kinds.insert(piece.kind);
        EXPECT_EQ(kinds, (std::multiset{Kind::Large, Kind::Large, Kind::Middle, Kind::Small, Kind::Small, Kind::Square,
                                        Kind::Rhomboid}));
        // Samples on a fine grid, a little off its lines so that none falls on a shared edge.
        constexpr float step = 0.02f;
        const Rect bounds = figure.Bounds();
        int covered = 0, overlaps = 0;
        const Vec2 first = bounds.min + Vec2(0.0037f, 0.0071f);
        for (int i = 0; first.x + static_cast<float>(i) * step < bounds.max.x; ++i) {
            for (int j = 0; first.y + static_cast<float>(j) * step < bounds.max.y; ++j) {
                const float x = first.x + static_cast<float>(i) * step, y = first.y + static_cast<float>(j) * step;
                const auto count = std::ranges::count_if(
                    figure.pieces, [&](const Piece& piece) { return IsInside({x, y}, piece.corners); });
                covered += count > 0;
                overlaps += count > 1;
            }
        }
        EXPECT_LT(overlaps * step * step, 0.01f);
        // The whole square has a side of twice the square root of two.
        EXPECT_NEAR(covered * step * step, 8, 0.05f);
    }
}

// A finished figure's face is drawn in the round that RoomAt finds: it must lie whole inside one piece, and not be
// squeezed into a corner when a roomier piece holds the same point.
TEST(Tangram, TheRoomForAFaceLiesWholeInOnePieceAndIsTheRoomiest) {
    for (const std::string& name : FigureNames()) {
        SCOPED_TRACE(name);
        const Figure& figure = FigureNamed(name);
        const Room room = RoomAt(figure, figure.face);
        const auto holds = [&](const Piece& piece, float radius) {
            for (int i = 0; i < 36; ++i) {
                const float angle = static_cast<float>(i) * 10 * std::numbers::pi_v<float> / 180;
                if (!IsInside(room.centre + radius * Vec2(std::cos(angle), std::sin(angle)), piece.corners))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(
            std::ranges::any_of(figure.pieces, [&](const Piece& piece) { return holds(piece, room.radius * 0.98f); }));
        // No round of more than a hundredth wider fits in the piece found.
        EXPECT_FALSE(
            std::ranges::any_of(figure.pieces, [&](const Piece& piece) { return holds(piece, room.radius * 1.02f); }));
        // A small triangle's round is the least that a face gets.
        EXPECT_GE(room.radius, 0.29f);
    }
    EXPECT_THROW(RoomAt(FigureNamed("cat"), {40, 40}), std::logic_error);
}

// What a child must see and touch is as wide as the piece where it is narrowest: a small triangle lying on its long
// side is only half as wide as its legs are long times the square root of two, however it is turned.
TEST(Tangram, APieceIsAsWideAsItsLeastHeight) {
    constexpr float r = std::numbers::sqrt2_v<float>;
    const struct {
        Kind kind;
        float across;
    } cases[] = {{Kind::Small, r / 2}, {Kind::Rhomboid, r / 2}, {Kind::Square, 1}, {Kind::Middle, 1}, {Kind::Large, r}};
    for (const auto& [kind, across] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_NEAR(NarrowestWidth(kind), across, 1e-4f);
        for (const float angle : {45.f, 90.f, 135.f})
            EXPECT_NEAR(NarrowestWidth(Turned(ShapeOf(kind), angle, true)), across, 1e-4f);
    }
    // Legs as long as the least touch leave the narrowest pieces short of it.
    EXPECT_THROW(RequireWidthsOf(160, 160), std::logic_error);
    EXPECT_NO_THROW(RequireWidthsOf(UnitFor(160), 160));
    EXPECT_NEAR(UnitFor(160), 160 * r, 1);
}

TEST(Tangram, AGrownOutlineKeepsItsSidesThatFarOutWhicheverWayItGoesRound) {
    const std::vector<Vec2> triangle{{0, 0}, {100, 0}, {0, 100}};
    for (const bool isReversed : {false, true}) {
        std::vector<Vec2> corners = triangle;
        if (isReversed) std::ranges::reverse(corners);
        const std::vector<Vec2> grown = Grown(corners, 10);
        EXPECT_TRUE(polygon::Contains(grown, {-9, 50}));
        EXPECT_TRUE(polygon::Contains(grown, {50 + 7, 50 + 7}));
        EXPECT_FALSE(polygon::Contains(grown, {-11, 50}));
        EXPECT_FALSE(polygon::Contains(grown, {50 + 7.5f, 50 + 7.5f}));
    }
}

// Two large triangles whose boxes do not fit side by side on the shelf nest along their long sides, at the gap from
// each other and from the shelf's edges, and the two are put in the shelf's middle; a third has no room.
TEST(Tangram, TrianglesNestOnAShelfAndKeepTheirGap) {
    const std::vector<Vec2> lower{{-200, -200}, {200, -200}, {-200, 200}}, upper{{200, -200}, {200, 200}, {-200, 200}};
    const Rect shelf{{100, 100}, {620, 640}};
    constexpr float gap = 20;
    const std::optional<std::vector<Vec2>> shifts = Pack({lower, upper}, shelf, gap);
    ASSERT_TRUE(shifts);
    std::vector<std::vector<Vec2>> placed;
    for (const auto& [outline, shift] : {std::pair{lower, shifts->at(0)}, std::pair{upper, shifts->at(1)}}) {
        placed.push_back(outline);
        for (Vec2& corner : placed.back()) {
            corner += shift;
            EXPECT_TRUE(shelf.Grown(-gap + 0.1f).Contains(corner));
        }
    }
    EXPECT_FALSE(polygon::Overlap(placed[0], {}, placed[1]));
    // Moved a little less than the gap towards each other along the normal of their long sides, they still do not
    // touch: the gap is kept.
    const Vec2 normal = glm::normalize(Vec2(1, 1));
    EXPECT_FALSE(polygon::Overlap(placed[1], -normal * (gap - 1), placed[0]));
    const Rect both = polygon::Bounds(placed[0]), other = polygon::Bounds(placed[1]);
    EXPECT_NEAR((both.Centre().x + other.Centre().x) / 2, shelf.Centre().x, 1);
    EXPECT_NEAR((std::max(both.max.y, other.max.y) + std::min(both.min.y, other.min.y)) / 2, shelf.Centre().y, 1);
    EXPECT_FALSE(Pack({lower, upper, lower}, shelf, gap));
    EXPECT_FALSE(Pack({lower}, Rect{{0, 0}, {420, 420}}, gap));
}

TEST(Tangram, APieceOfTheWrongShapeIsRefused) {
    EXPECT_NO_THROW(Piece(Kind::Small, {{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_NO_THROW(Piece(Kind::Rhomboid, {{0, 0}, {1, 0}, {0, 1}, {-1, 1}}));
    EXPECT_THROW(Piece(Kind::Small, {{0, 0}, {2, 0}, {0, 2}}), std::logic_error);
    EXPECT_THROW(Piece(Kind::Square, {{0, 0}, {1, 0}, {1.2f, 1}, {0.2f, 1}}), std::logic_error);
}

}  // namespace
}  // namespace zendalo::testing
