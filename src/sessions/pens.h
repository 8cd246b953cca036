#pragma once

#include <optional>
#include <string_view>

#include "runtime/visuals.h"

namespace zendalo {

/// What the drawing tools share: the drawing question and the drawing games read their pen buttons' texts and rub
/// out alike.
namespace pens {

/// The eraser's reach around the finger, in the units of the points it rubs out.
inline constexpr float eraserHalfWidth = 0.5f, eraserBelow = 0.5f, eraserAbove = 0.1f;
/// A point moved this deep is out of every camera's sight.
inline constexpr float erasedDepth = 100;
/// The "colour" of the eraser button.
inline constexpr Color eraserColor{1, 1, 1, 0};

/// "255_93_36" as an opaque colour; nothing for anything but three numbers from 0 to 255 joined by "_".
std::optional<Color> ParseColor(std::string_view text);
/// "255_93_36", as a pen button passes its colour.
std::string ColorText(Color color);

bool IsInEraserReach(Vec2 point, Vec2 finger);
/// Moves the line's points within the eraser's reach out of sight. `finger` is in the frame of its points.
void EraseAround(LineRenderer& line, Vec2 finger);
/// Destroys the sticker under that world point, if the frontmost collider there is one ("QSticker").
void RemoveStickerAt(Vec2 worldPoint);

}  // namespace pens
}  // namespace zendalo
