/*
 * Converts pen colours to and from text, and rubs out line points and stickers at a finger's
 * position.
 */
#include "sessions/pens.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "runtime/physics.h"

namespace zendalo::pens {

std::optional<Color> ParseColor(std::string_view text) {
    std::array<int, 3> channels{};
    const char* next = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (i > 0 && (next == end || *next++ != '_')) return std::nullopt;
        // An empty or overflowing number comes back as an error, while a minus sign is parsed and
        // so needs the range check below.
        const auto [stop, error] = std::from_chars(next, end, channels[i]);
        if (error != std::errc() || channels[i] < 0 || channels[i] > 255) return std::nullopt;
        next = stop;
    }
    // Text left over after the third number, as in "255_93_36_1", makes the whole colour invalid.
    if (next != end) return std::nullopt;
    return Color{static_cast<float>(channels[0]) / 255, static_cast<float>(channels[1]) / 255,
                 static_cast<float>(channels[2]) / 255, 1};
}

std::string ColorText(Color color) {
    // Rounded, because a channel that comes out just under 93 would be cut to 92 by the cast
    // alone.
    const auto channel = [](float value) { return static_cast<int>(std::lround(value * 255)); };
    return fmt::format("{}_{}_{}", channel(color.r), channel(color.g), channel(color.b));
}

bool IsInEraserReach(Vec2 point, Vec2 finger) {
    // The edges count: a finger at height 2 reaches from 1.5 to 2.1.
    return std::abs(point.x - finger.x) <= eraserHalfWidth && point.y >= finger.y - eraserBelow &&
           point.y <= finger.y + eraserAbove;
}

void EraseAround(LineRenderer& line, Vec2 finger) {
    for (Vec3& point : line.points) {
        if (IsInEraserReach(point, finger)) point.z = erasedDepth;
    }
}

void RemoveStickerAt(Vec2 worldPoint) {
    if (Collider* hit = ColliderAt(worldPoint); hit && hit->Owner().tag == "QSticker") hit->Owner().Destroy();
}

}  // namespace zendalo::pens
