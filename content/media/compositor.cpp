/*
 * Draws layered pictures into frames and converts those to planar YUV, touching only what changed.
 * Reel::Draw compares the layers with those of the frame before, marks the tiles they touch, and
 * repaints these from the background up through Composite. Reel::Changed then gives the repainted
 * boxes, which Yuv420::Convert takes to update its own copy of the frame. That copy carries over
 * from call to call, so the boxes of every Draw have to reach Convert, starting with the first,
 * which cover the whole frame. Pixels are 32 bits with alpha in the top byte, and colours are
 * premultiplied by it.
 */
#include "media/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zendalo::content {
namespace {

// Selects blue and red. Each then has eight free bits above it, so one multiplication can serve
// two channels without their mixing; green and alpha are shifted down to the same places first.
constexpr std::uint32_t evenBytes = 0x00ff00ff;

/// Mixes two pixels, `weight` out of 256 of the second, two channels at a time.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    // The two weights add up to 256, so a channel's sum is at most 255 * 256 and fits its 16 bits.
    // With 200, 100 and a weight of 64 the result is (200 * 192 + 100 * 64) / 256 = 175.
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t even = (((a & evenBytes) * keep + (b & evenBytes) * weight) >> 8) & evenBytes;
    const std::uint32_t odd = (((a >> 8) & evenBytes) * keep + ((b >> 8) & evenBytes) * weight) & ~evenBytes;
    return even | odd;
}

/// Every channel times `scale` out of 256.
std::uint32_t Scale(std::uint32_t pixel, std::uint32_t scale) {
    // `scale` may be at most 256, which leaves the pixel as it is. The odd channels need no shift
    // back, since their products already lie one byte higher.
    return (((pixel & evenBytes) * scale >> 8) & evenBytes) | ((((pixel >> 8) & evenBytes) * scale) & ~evenBytes);
}

/// Every channel times `scale` out of 255, rounded.
std::uint32_t Times255(std::uint32_t pixel, std::uint32_t scale) {
    // Adding a half and then the sum's own high byte divides by 255 with rounding, without a
    // division: 200 * 128 + 128 = 25728, plus 100 is 25828, and its high byte is 100.
    std::uint32_t even = (pixel & evenBytes) * scale + 0x00800080;
    std::uint32_t odd = ((pixel >> 8) & evenBytes) * scale + 0x00800080;
    even = ((even + ((even >> 8) & evenBytes)) >> 8) & evenBytes;
    odd = (odd + ((odd >> 8) & evenBytes)) & ~evenBytes;
    return even | odd;
}

/// The premultiplied `over` of `top` on `bottom`.
std::uint32_t Over(std::uint32_t top, std::uint32_t bottom) {
    // No channel of the sum can overflow into the next as long as no colour in `top` exceeds its
    // alpha, which is what premultiplied means. The two early returns spare the arithmetic for
    // solid and for clear pixels.
    const std::uint32_t alpha = top >> 24;
    if (alpha == 0xff) return top;
    if (top == 0) return bottom;
    const std::uint32_t sum = top + Times255(bottom, 255 - alpha);
    return sum;
}

/// The range of x, a whole pixel wider on each side, where `start + step * (x + 0.5)` lies within `low` and `high`.
void Narrow(double start, double step, double low, double high, double& from, double& to) {
    // The value hardly changes along the row, so the whole row is either in or out. An end before
    // the start marks it as empty.
    if (std::abs(step) < 1e-12) {
        if (start + step * 0.5 < low || start + step * 0.5 > high) to = from - 1;
        return;
    }
    double a = (low - start) / step - 0.5, b = (high - start) / step - 0.5;
    if (a > b) std::swap(a, b);
    // The range can only shrink, so calls for several conditions may follow one another. With
    // start 0, step 2 and limits 0 and 10, the exact range is -0.5 to 4.5 and the widened one -2
    // to 6. The spare pixels guard against rounding; the caller tests each pixel again.
    from = std::max(from, std::floor(a) - 1);
    to = std::min(to, std::ceil(b) + 1);
}

}  // namespace

void Composite(const Picture& source, const Placement& placement, Color color, bool opaque, Picture& target,
               PixelBox box) {
    const auto& [xx, yx, xy, yy, x0, y0] = placement;
    const double determinant = static_cast<double>(xx) * yy - static_cast<double>(xy) * yx;
    const int width = source.width, height = source.height;
    // A placement without area can't be inverted, and the divisions below rely on that being ruled
    // out.
    if (std::abs(determinant) < 1e-9 || width == 0 || height == 0 || color.a <= 0) return;
    box.x0 = std::max(box.x0, 0), box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, target.width), box.y1 = std::min(box.y1, target.height);

    // Source texel coordinates (texel centres at halves) of a target point are linear in it.
    const double sx = yy / determinant * width, sy = -xy / determinant * width;
    // These are the rows of the inverted placement, scaled to texels. A picture 100 texels wide
    // that lands upright on 50 pixels has sx = 2, two texels for each pixel.
    const double tx = -yx / determinant * height, ty = xx / determinant * height;
    const double s0 = -(sx * x0 + sy * y0), t0 = -(tx * x0 + ty * y0);
    // Target pixels per texel along each of the source's axes, for smoothing an opaque source's edges.
    const double acrossS = std::hypot(xx, yx) / width, acrossT = std::hypot(xy, yy) / height;
    // How far past its edges the source still shows, in texels. Blending into the surrounding
    // clear takes half a texel; an opaque source fades over half a target pixel instead, which is
    // one whole texel when two fall on a pixel.
    const double marginS = opaque ? 0.5 / acrossS : 0.5, marginT = opaque ? 0.5 / acrossT : 0.5;

    const bool tinted = color.WithAlpha(1) != Color{};
    // Out of 256 and not 255, so that full alpha becomes 256 and the scaling step can be skipped.
    // The tint's channels aren't clamped like this and must lie within 0 to 1.
    const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(color.a, 0.f, 1.f) * 256));
    const std::uint32_t tint = static_cast<std::uint32_t>(std::lround(color.r * 255)) << 16 |
                               static_cast<std::uint32_t>(std::lround(color.g * 255)) << 8 |
                               static_cast<std::uint32_t>(std::lround(color.b * 255));
    const std::uint32_t* const texels = source.pixels.data();
    // Outside an opaque source its border texels repeat, so that no clear seeps into the edges;
    // the smoothing below shapes those. Any other source is clear outside.
    const auto texel = [&](int s, int t) -> std::uint32_t {
        if (opaque) return texels[std::clamp(t, 0, height - 1) * width + std::clamp(s, 0, width - 1)];
        if (s < 0 || t < 0 || s >= width || t >= height) return 0;
        return texels[t * width + s];
    };

    // Coordinates advance in fixed point with 16 bits of fraction, held in 64 bits to leave room
    // for large steps.
    constexpr double one = 65536;
    const auto stepS = static_cast<std::int64_t>(std::llround(sx * one));
    const auto stepT = static_cast<std::int64_t>(std::llround(tx * one));
    for (int y = box.y0; y < box.y1; ++y) {
        const double rowS = s0 + sy * (y + 0.5), rowT = t0 + ty * (y + 0.5);
        // Unlike the box, this range includes its end. Both limits start inside the target and
        // only move inwards, so `out` stays within the row.
        double from = box.x0, to = box.x1 - 1;
        Narrow(rowS, sx, -marginS, width + marginS, from, to);
        Narrow(rowT, tx, -marginT, height + marginT, from, to);
        if (from > to) continue;
        const int first = static_cast<int>(from), last = static_cast<int>(to);
        // The sampling point, half a texel back so that its whole part is the top left of the four texels it mixes.
        // Counted from the row's start, so that a pixel comes out the same whatever part of the row is drawn.
        std::int64_t s = std::llround((rowS + sx * 0.5 - 0.5) * one) + stepS * first;
        std::int64_t t = std::llround((rowT + tx * 0.5 - 0.5) * one) + stepT * first;
        std::uint32_t* out = target.pixels.data() + static_cast<std::size_t>(y) * target.width + first;
        for (int x = first; x <= last; ++x, s += stepS, t += stepT, ++out) {
            // The shift rounds down for negative values too, so a point just before the first
            // texel gives -1 and not 0. The top eight bits of the fraction are the weight for Mix.
            const int is = static_cast<int>(s >> 16), it = static_cast<int>(t >> 16);
            const auto fs = static_cast<std::uint32_t>((s >> 8) & 0xff),
                       ft = static_cast<std::uint32_t>((t >> 8) & 0xff);
            std::uint32_t a, b, c, d;
            // All four texels lie inside, so they can be read without checks.
            if (is >= 0 && it >= 0 && is + 1 < width && it + 1 < height) {
                const std::uint32_t* p = texels + it * width + is;
                a = p[0], b = p[1], c = p[width], d = p[width + 1];
            } else {
                // At -1 the right or lower neighbours are still inside the source; beyond that all
                // four are clear.
                if (!opaque && (is < -1 || it < -1 || is >= width || it >= height)) continue;
                a = texel(is, it), b = texel(is + 1, it), c = texel(is, it + 1), d = texel(is + 1, it + 1);
            }
            if ((a | b | c | d) == 0) continue;
            std::uint32_t pixel = Mix(Mix(a, b, fs), Mix(c, d, fs), ft);
            std::uint32_t scale = alpha;
            if (opaque) {
                // Undoes the half texel to measure the distance to the nearest edge in target
                // pixels. Coverage grows from 0 half a pixel outside to 1 half a pixel inside: a
                // distance of 0.25 gives 0.75, and a full scale of 256 becomes 192.
                const double realS = static_cast<double>(s) / one + 0.5, realT = static_cast<double>(t) / one + 0.5;
                const double inside =
                    std::min(std::min(realS, width - realS) * acrossS, std::min(realT, height - realT) * acrossT);
                if (inside < 0.5) scale = static_cast<std::uint32_t>(scale * std::clamp(inside + 0.5, 0.0, 1.0));
            }
            // Only the source's alpha is kept. Multiplying the solid tint by it gives a
            // premultiplied pixel, as Over requires.
            if (tinted) pixel = Times255(tint | 0xff000000, pixel >> 24);
            if (scale < 256) pixel = Scale(pixel, scale);
            *out = Over(pixel, *out);
        }
    }
}

}  // namespace zendalo::content

namespace zendalo::content {

// The frame is copied from the member, since the parameter has been moved from by then. This
// relies on `background` being declared before `frame`.
Reel::Reel(Picture background) : background(std::move(background)), frame(this->background) {}

// Finds the target box around everything Composite may draw for a layer. Draw clips to this box,
// so it must not be tighter than the margins used there.
PixelBox Reel::Reach(const Layer& layer) const {
    const auto& [xx, yx, xy, yy, x0, y0] = layer.placement;
    // Sampling reaches half a texel past the edges, and smoothing half a pixel.
    const float du = std::max(0.5f / layer.picture->width, 0.5f / std::max(std::hypot(xx, yx), 1e-6f));
    const float dv = std::max(0.5f / layer.picture->height, 0.5f / std::max(std::hypot(xy, yy), 1e-6f));
    constexpr float far = std::numeric_limits<float>::max();
    float left = far, right = -far, top = far, bottom = -far;
    // The map is linear, so the four widened corners bound the whole shape, even when it is turned
    // or mirrored. A layer outside the frame yields an empty box.
    for (const float u : {-du, 1 + du}) {
        for (const float v : {-dv, 1 + dv}) {
            const float x = xx * u + xy * v + x0, y = yx * u + yy * v + y0;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return {std::max(static_cast<int>(std::floor(left)) - 1, 0), std::max(static_cast<int>(std::floor(top)) - 1, 0),
            std::min(static_cast<int>(std::ceil(right)) + 1, frame.width),
            std::min(static_cast<int>(std::ceil(bottom)) + 1, frame.height)};
}

void Reel::Mark(const PixelBox& box) {
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    const int columns = (frame.width + tile - 1) / tile;
    // The box excludes its end, hence the 1: x from 30 up to 65 touches columns 0 to 2.
    for (int row = box.y0 / tile; row <= (box.y1 - 1) / tile; ++row)
        for (int column = box.x0 / tile; column <= (box.x1 - 1) / tile; ++column) dirty[row * columns + column] = true;
}

// Layers are drawn in the order given, later ones on top. A picture is compared by its address, so
// one whose pixels are altered in place counts as unchanged.
const Picture& Reel::Draw(std::span<const Layer> layers) {
    const int columns = (frame.width + tile - 1) / tile, rows = (frame.height + tile - 1) / tile;
    reach.clear();
    for (const Layer& layer : layers) reach.push_back(Reach(layer));
    // On the first call every tile starts out dirty, and the comparison is skipped.
    dirty.assign(static_cast<std::size_t>(columns) * rows, first);
    for (std::size_t i = 0; !first && i < std::max(layers.size(), last.size()); ++i) {
        // Layers are compared by position, so one inserted at the front also marks those shifted
        // behind it. A changed layer marks both its new place and its old one, which has to be
        // wiped.
        if (i < layers.size() && i < last.size() && layers[i] == last[i]) continue;
        if (i < layers.size()) Mark(reach[i]);
        if (i < last.size()) Mark(lastReach[i]);
    }
    first = false;

    changed.clear();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!dirty[row * columns + column]) {
                ++column;
                continue;
            }
            // Neighbouring dirty tiles of a row join into one box: columns 2 to 4 give x from 64
            // up to 160. The boxes don't overlap, so nothing is blended twice.
            const int start = column;
            while (column < columns && dirty[row * columns + column]) ++column;
            changed.push_back({start * tile, row * tile, std::min(column * tile, frame.width),
                               std::min((row + 1) * tile, frame.height)});
        }
    }
    // Each box starts again from the background and gets every layer that reaches it, changed or
    // not, because they blend with one another. Composite gives a pixel the same value whatever
    // box it is drawn in, so no seams show against the tiles kept.
    for (const PixelBox& box : changed) {
        for (int y = box.y0; y < box.y1; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * frame.width + box.x0;
            std::copy_n(background.pixels.begin() + at, box.x1 - box.x0, frame.pixels.begin() + at);
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const PixelBox& r = reach[i];
            if (r.x0 >= box.x1 || r.x1 <= box.x0 || r.y0 >= box.y1 || r.y1 <= box.y0) continue;
            Composite(*layers[i].picture, layers[i].placement, layers[i].color, layers[i].opaque, frame,
                      {std::max(box.x0, r.x0), std::max(box.y0, r.y0), std::min(box.x1, r.x1), std::min(box.y1, r.y1)});
        }
    }
    last.assign(layers.begin(), layers.end());
    // Keeps the boxes in step with `last` and leaves the old vector to be refilled by the next
    // call.
    std::swap(lastReach, reach);
    return frame;
}

}  // namespace zendalo::content

namespace zendalo::content {

// The chroma planes add a quarter of the luma's size each: 640 by 360 takes 230400 + 2 * 57600 =
// 345600 bytes. Width and height should be even.
Yuv420::Yuv420(int width, int height)
    : width(width), height(height), bytes(static_cast<std::size_t>(width) * height * 3 / 2, '\0') {}

// The picture must have this object's width and height, as its rows are found by them. The
// returned view points into `bytes`, so the next call overwrites what it shows.
std::string_view Yuv420::Convert(const Picture& picture, std::span<const PixelBox> boxes) {
    auto* const luma = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::uint8_t* const blue = luma + static_cast<std::size_t>(width) * height;
    std::uint8_t* const red = blue + static_cast<std::size_t>(width / 2) * (height / 2);
    for (const PixelBox& box : boxes) {
        // Widens the box to whole blocks of two by two pixels, since each block shares one chroma
        // sample: x from 33 up to 65 becomes 32 up to 66.
        const int x0 = std::max(box.x0, 0) & ~1, y0 = std::max(box.y0, 0) & ~1;
        const int x1 = std::min((box.x1 + 1) & ~1, width & ~1), y1 = std::min((box.y1 + 1) & ~1, height & ~1);
        for (int y = y0; y < y1; y += 2) {
            const std::uint32_t* const top = picture.pixels.data() + static_cast<std::size_t>(y) * width;
            const std::uint32_t* const bottom = top + width;
            std::uint8_t* const lumaTop = luma + static_cast<std::size_t>(y) * width;
            std::uint8_t* const lumaBottom = lumaTop + width;
            std::uint8_t* const blueRow = blue + static_cast<std::size_t>(y / 2) * (width / 2);
            std::uint8_t* const redRow = red + static_cast<std::size_t>(y / 2) * (width / 2);
            for (int x = x0; x < x1; x += 2) {
                int r = 0, g = 0, b = 0;
                for (const auto& [row, out] : {std::pair{top, lumaTop}, std::pair{bottom, lumaBottom}}) {
                    for (int i = x; i < x + 2; ++i) {
                        const int pr = static_cast<int>(row[i] >> 16 & 0xff), pg = static_cast<int>(row[i] >> 8 & 0xff),
                                  pb = static_cast<int>(row[i] & 0xff);
                        // White gives (220 * 255 + 128) >> 8 = 219, plus 16 is 235; black gives
                        // 16. Alpha is ignored.
                        out[i] = static_cast<std::uint8_t>(((66 * pr + 129 * pg + 25 * pb + 128) >> 8) + 16);
                        r += pr, g += pg, b += pb;
                    }
                }
                // The sums hold four pixels, so the shift is 10 instead of 8, which also takes
                // their mean. The weights of each line add up to zero, so any grey comes out as
                // 128.
                blueRow[x / 2] = static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 512) >> 10) + 128);
                redRow[x / 2] = static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 512) >> 10) + 128);
            }
        }
    }
    return bytes;
}

}  // namespace zendalo::content
