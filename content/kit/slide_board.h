#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zendalo::content {

/// A slide puzzle on paper. Piece i belongs on the digit i + 1.
struct SlideBoard {
    struct Move {
        int piece, to;
    };

    int columns = 0;
    std::string digits;       ///< Row by row: '0' is free and '9' a wall.
    std::vector<int> places;  ///< The cell of each piece.

    /// The fewest moves to the right answer, or to a wrong one, that pass no other judgement on the way.
    std::optional<std::vector<Move>> Route(bool toRightAnswer) const;
};

}  // namespace zendalo::content
