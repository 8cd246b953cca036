#include "kit/tangram.h"

#include <gmock/gmock.h>

#include <numbers>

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
        EXPECT_TRUE(std::ranges::any_of(figure.pieces, [&](const Piece& piece) { return holds(piece, room.radius * 0.98f); }));
        // No round of more than a hundredth wider fits in the piece found.
        EXPECT_FALSE(std::ranges::any_of(figure.pieces, [&](const Piece& piece) { return holds(piece, room.radius * 1.02f); }));
        // A small triangle's round is the least that a face gets.
        EXPECT_GE(room.radius, 0.29f);
    }
    EXPECT_THROW(RoomAt(FigureNamed("cat"), {40, 40}), std::logic_error);
}

TEST(Tangram, APieceOfTheWrongShapeIsRefused) {
    EXPECT_NO_THROW(Piece(Kind::Small, {{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_NO_THROW(Piece(Kind::Rhomboid, {{0, 0}, {1, 0}, {0, 1}, {-1, 1}}));
    EXPECT_THROW(Piece(Kind::Small, {{0, 0}, {2, 0}, {0, 2}}), std::logic_error);
    EXPECT_THROW(Piece(Kind::Square, {{0, 0}, {1, 0}, {1.2f, 1}, {0.2f, 1}}), std::logic_error);
}

}  // namespace
}  // namespace zendalo::testing
