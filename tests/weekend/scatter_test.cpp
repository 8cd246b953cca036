#include "weekend/scatter.h"

#include <gmock/gmock.h>

#include <set>

namespace zendalo::testing {
namespace {

// The scatter-and-return games throw their pieces into these columns: a piece that came down in its own would be in
// place before the child had done anything.
TEST(ColumnMap, DealsEveryColumnOnceAndNoPieceItsOwnAndEachOrderTurnsUp) {
    for (std::size_t pieces = 2; pieces <= 5; ++pieces) {
        SCOPED_TRACE(pieces);
        std::set<std::vector<std::size_t>> orders;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            ColumnMap columns;
            for (std::size_t i = 0; i < pieces; ++i) columns.Add({static_cast<float>(i), 0});
            Random random(seed);
            std::vector<std::size_t> order;
            for (std::size_t piece = pieces; piece-- > 0;) {  // Pieces land in any order.
                const auto column = static_cast<std::size_t>(columns.TakeFor(piece, random).x);
                EXPECT_NE(column, piece);
                order.insert(order.begin(), column);
            }
            EXPECT_EQ(std::set(order.begin(), order.end()).size(), pieces);
            orders.insert(order);
            EXPECT_THROW(columns.TakeFor(0, random), std::logic_error);
        }
        // The ways in which no piece is in its own column: 1, 2, 9 and 44.
        const std::array<std::size_t, 6> muddles{1, 0, 1, 2, 9, 44};
        EXPECT_EQ(orders.size(), muddles.at(pieces));
    }
}

}  // namespace
}  // namespace zendalo::testing
