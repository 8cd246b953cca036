/*
 * Plays a block-drop puzzle on strings, one per column, to find out whether just one order of
 * figures solves it.
 */
#include "kit/drop_board.h"

#include <algorithm>

namespace zendalo::content {
namespace {

/// Some block lies on a cell that is marked for another kind.
bool Clashes(const Pile& pile, const Pile& target) {
    // A column fits as long as one string begins with the other: "12" fits "123", "13" does not.
    return !std::ranges::equal(pile, target, [](const std::string& has, const std::string& wants) {
        return has.starts_with(wants) || wants.starts_with(has);
    });
}

}  // namespace

Pile Dropped(Pile pile, const Figure& figure) {
    // The bottom row lands first, as piles are written from the floor up.
    for (auto row = figure.rbegin(); row != figure.rend(); ++row) {
        for (std::size_t column = 0; column < pile.size(); ++column) {
            if (row->at(column) != bubble) pile[column] += row->at(column);
        }
    }
    return pile;
}

bool HasOneSolution(const DropPuzzle& puzzle) {
    Pile pile(puzzle.target.size());
    for (int turn = 0; turn < puzzle.drops; ++turn) {
        for (int i = 0; i < std::ssize(puzzle.figures); ++i) {
            // Fails if the intended figure clashes or another one does not.
            if (Clashes(Dropped(pile, puzzle.figures[i]), puzzle.target) == (i == turn)) return false;
        }
        pile = Dropped(pile, puzzle.figures[turn]);
    }
    return pile == puzzle.target;
}

}  // namespace zendalo::content
