#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/picture.h"

namespace zendalo::content {

/// Where a picture lands: the map from its unit square, y downwards, to the target's pixels, as x = m[0] u + m[2] v
/// + m[4] and y = m[1] u + m[3] v + m[5].
using Placement = std::array<float, 6>;

/// Pixels of a target that may be drawn on, from `x0, y0` up to but not including `x1, y1`.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Draws `source` over `target`, sampled bilinearly through `placement`, inside `box`. A white `color` scales the
/// source by its alpha; any other colour is painted through the source's alpha, as a shape is tinted. An opaque
/// source is stretched to its rectangle's edges, which are smoothed; around any other source lies clear.
void Composite(const Picture& source, const Placement& placement, Color color, bool opaque, Picture& target,
               PixelBox box);

/// A picture placed in a frame.
struct Layer {
    const Picture* picture = nullptr;
    Placement placement{};
    Color color;
    bool opaque = false;

    bool operator==(const Layer&) const = default;
};

/// Draws one frame after another over the same background, and redraws only the tiles where some layer has come,
/// gone or changed since the frame before.
class Reel {
public:
    explicit Reel(Picture background);

    const Picture& Draw(std::span<const Layer> layers);
    /// Where the last frame drawn differs from the one before: the whole frame at first.
    std::span<const PixelBox> Changed() const { return changed; }

private:
    static constexpr int tile = 32;
    Picture background, frame;
    std::vector<Layer> last;
    std::vector<PixelBox> reach, lastReach, changed;
    std::vector<bool> dirty;
    bool first = true;

    PixelBox Reach(const Layer&) const;
    void Mark(const PixelBox&);
};

/// Frames as a film's encoder takes them: planes of luma and of each chroma at half the size, BT.601 at limited
/// range, as players expect of a film without colour tags. Each chroma sample is the mean of its four pixels.
class Yuv420 {
public:
    Yuv420(int width, int height);

    /// Converts the parts of `picture` in `boxes`, and returns the whole frame. Parts outside them are as the last
    /// frame left them.
    std::string_view Convert(const Picture& picture, std::span<const PixelBox> boxes);

private:
    int width, height;
    std::string bytes;
};

}  // namespace zendalo::content
