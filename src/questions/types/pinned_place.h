#pragma once

#include "runtime/world.h"

// Random places for the pieces that roam a board.

namespace zendalo {

/// For a coordinate that is free.
inline constexpr float unpinned = -1;

/// Where the piece's centre can be with all of it on the board.
inline Rect RoomWithin(const Object& board, const Object& piece) {
    return Rect::Around(Vec2(board.LocalPosition()), board.Size() - piece.Size() * Vec2(piece.localScale));
}

/// With both coordinates pinned, the place keeps one of them.
inline Vec2 RandomPlaceIn(const Rect& room, float fixedX, float fixedY) {
    bool keepsX = fixedX != unpinned, keepsY = fixedY != unpinned;
    if (keepsX && keepsY) (Dice().Coin() ? keepsX : keepsY) = false;
    return {keepsX ? fixedX : Dice().Float(room.min.x, room.max.x),
            keepsY ? fixedY : Dice().Float(room.min.y, room.max.y)};
}

}  // namespace zendalo
