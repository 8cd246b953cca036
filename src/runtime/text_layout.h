#pragma once

#include "runtime/picture.h"

namespace zendalo {

/// A list of font families in order of preference. Every script falls back to a shipped font that has it.
struct Font {
    std::string families = "Andika,NanumBarunGothic,Noto Sans Khmer";

    bool operator==(const Font&) const = default;
    RECORD_FIELDS(families)
};

enum class TextAlign { Centre, Left, Right, TopLeft };

/// Makes the fonts of that folder the only ones there are. Call it before any text is laid out; only the first call
/// counts.
void UseFontsIn(const std::string& folder);

/// Words set in a box: shaped, wrapped, and made smaller if they would not fit otherwise.
struct TextBlock {
    std::string text;
    Font font;
    float fontSize = 56;
    bool isBold = false;
    TextAlign align = TextAlign::Centre;
    Vec2 box;

    struct Extent {
        Rect area;  ///< From the box's bottom left.
        float fontSize;
    };
    Extent Measure() const;

    /// The letters in white, on a picture that covers `area` (in the box's frame).
    Picture Rasterize(const Extent& extent, Rect area, float pixelsPerUnit) const;

    bool operator==(const TextBlock&) const = default;
};

}  // namespace zendalo
