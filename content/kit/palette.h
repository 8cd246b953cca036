/*
 * Holds the colours that the kit shares, and derives darker and lighter tones from them at compile
 * time.
 */
#pragma once

#include "runtime/geometry.h"

namespace zendalo::content {

inline constexpr Color ink = Color::Hex(0x4a3b2f);
inline constexpr Color paper = Color::Hex(0xfff6df);
inline constexpr Color sand = Color::Hex(0xeadcb4);
inline constexpr Color coral = Color::Hex(0xff8a65);
inline constexpr Color sun = Color::Hex(0xffb92e);
inline constexpr Color sky = Color::Hex(0x54aef5);
inline constexpr Color leaf = Color::Hex(0x6cc04a);
inline constexpr Color lilac = Color::Hex(0xa78bdb);
inline constexpr Color pebble = Color::Hex(0xa9afc4);

/// The darker tone of a card's lip, or of a figure's shadowed side.
constexpr Color Shade(Color color) {
    // White and paper get a fixed warm tone instead of the scaling below.
    if (color == white) return sand;
    if (color == paper) return Color::Hex(0xdfba7c);
    // Green is cut most and red least, which warms the tone: 0.5 in each channel gives 0.41, 0.38
    // and 0.39. Alpha is kept.
    return {color.r * 0.82f, color.g * 0.76f, color.b * 0.78f, color.a};
}

constexpr Color Tint(Color color, float share = 0.6f) { return color.MixedWith(white, share); }

}  // namespace zendalo::content
