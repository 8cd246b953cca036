#pragma once

#include <string>
#include <vector>

// A block-drop puzzle on paper: figures of blocks that fall into the columns of a board, which the child fills.

namespace zendalo::content {

/// Rows of digits, top row first. A digit is a kind of block; a bubble bursts and leaves its cell empty.
using Figure = std::vector<std::string>;
/// The digits of each column's blocks, from the floor up.
using Pile = std::vector<std::string>;

inline constexpr char bubble = '0';

struct DropPuzzle {
    Pile target;
    /// The first `drops` fill the board, in that order.
    std::vector<Figure> figures;
    int drops = 1;
};

/// The pile after the figure has fallen onto it.
Pile Dropped(Pile pile, const Figure& figure);

/// Plays the puzzle through: the intended drops fill the board, and at each turn every other figure is wrong at once,
/// so that the child has one answer and no other.
bool HasOneSolution(const DropPuzzle& puzzle);

}  // namespace zendalo::content
