/*
 * Searches the positions of a sliding puzzle breadth first, so the first judged position of the
 * wanted kind is reached in the fewest moves; when none can be reached, the result is empty.
 */
#include "kit/slide_board.h"

#include <algorithm>
#include <deque>
#include <set>

namespace zendalo::content {

std::optional<std::vector<SlideBoard::Move>> SlideBoard::Route(bool toRightAnswer) const {
    const int pieces = static_cast<int>(places.size());
    std::set<std::vector<int>> seen{places};
    std::deque<std::pair<std::vector<int>, std::vector<Move>>> open{{places, {}}};
    for (; !open.empty(); open.pop_front()) {
        const auto& [now, moves] = open.front();
        // Once no piece rests on a free cell the position is judged, and one of the other kind is
        // not searched further.
        if (std::ranges::none_of(now, [&](int cell) { return digits.at(cell) == '0'; })) {
            bool isRight = true;
            for (int i = 0; i < pieces; ++i) isRight = isRight && digits[now[i]] == '1' + i;
            if (isRight == toRightAnswer) return moves;
            continue;
        }
        for (int piece = 0; piece < pieces; ++piece) {
            const int from = now[piece];
            for (const int to : {from - 1, from + 1, from - columns, from + columns}) {
                if (to < 0 || to >= std::ssize(digits) || digits[to] == '9' || std::ranges::count(now, to)) continue;
                // Stops a step from wrapping round a row's end: with 3 columns, cells 2 and 3
                // differ in both row and column.
                if (to / columns != from / columns && to % columns != from % columns) continue;
                std::vector<int> next = now;
                next[piece] = to;
                if (!seen.insert(next).second) continue;
                open.emplace_back(next, moves).second.push_back({piece, to});
            }
        }
    }
    return std::nullopt;
}

}  // namespace zendalo::content
