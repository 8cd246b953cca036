#pragma once

#include "runtime/sprite.h"

namespace zendalo::content {

/// One of the six pictures of the chapter map. They are windows on one drawing that joins up with itself.
Asset<Sprite> MapBackground(int index);

/// The pad on which a chapter stands.
Asset<Sprite> ChapterPad(Color color);
inline constexpr Vec2 chapterPadSize{330, 250};

/// A wrapped present; `variant` chooses its colours.
Asset<Sprite> WrappedGift(int variant);

}  // namespace zendalo::content
