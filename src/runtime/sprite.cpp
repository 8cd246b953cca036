#include "runtime/sprite.h"

namespace zendalo {

Sprite::Sprite(Shape given, std::string bytes)
    : shape(given), png(std::move(bytes)), pixelSize(Picture::CheckPng(png)) {
    if (shape.size == Vec2(0)) shape.size = pixelSize;
    if (shape.size.x <= 0 || shape.size.y <= 0 || shape.border < 0)
        throw PictureError("the sprite's size is not positive");
}

namespace {

/// A texel bound of the content in the 16 bits of its place.
std::uint64_t Bound(int texel, int place) { return static_cast<std::uint64_t>(texel) << (16 * place); }
int BoundAt(std::uint64_t bounds, int place) { return static_cast<int>(bounds >> (16 * place) & 0xffff); }

/// The bounds of the rectangle of fully opaque texels that holds the whole run of them along the middle row, as
/// high as every texel of that run stays opaque; a rectangle of nothing where the middle texel is not opaque.
std::uint64_t OpaqueMiddle(const Picture& picture) {
    const auto isOpaque = [&](int x, int y) {
        return picture.pixels[static_cast<std::size_t>(y) * picture.width + x] >> 24 == 0xff;
    };
    const int middleX = picture.width / 2, middleY = picture.height / 2;
    if (picture.width == 0 || picture.height == 0 || !isOpaque(middleX, middleY))
        return Bound(1, 0) | Bound(1, 1) | Bound(1, 2) | Bound(1, 3);
    int left = middleX, right = middleX + 1, top = middleY, bottom = middleY + 1;
    while (left > 0 && isOpaque(left - 1, middleY)) --left;
    while (right < picture.width && isOpaque(right, middleY)) ++right;
    const auto isOpaqueRow = [&](int y) {
        for (int x = left; x < right; ++x) {
            if (!isOpaque(x, y)) return false;
        }
        return true;
    };
    while (top > 0 && isOpaqueRow(top - 1)) --top;
    while (bottom < picture.height && isOpaqueRow(bottom)) ++bottom;
    return Bound(left, 0) | Bound(top, 1) | Bound(right, 2) | Bound(bottom, 3);
}

}  // namespace

Picture Sprite::Pixels(int level) const {
    Picture picture = Picture::FromPng(png);
    for (int i = 0; i < level; ++i) picture = picture.Halved();
    if (level >= 0 && level < std::ssize(content)) {
        int left = picture.width, top = picture.height, right = 0, bottom = 0;
        for (int y = 0; y < picture.height; ++y) {
            const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
            for (int x = 0; x < picture.width; ++x) {
                if (row[x] >> 24 == 0) continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = y + 1;
            }
        }
        // An empty picture is kept as a content of nothing, which no bound of zero can be taken for.
        if (right == 0) left = top = right = bottom = 1;
        opaque[level].store(OpaqueMiddle(picture), std::memory_order_release);
        content[level].store(Bound(left, 0) | Bound(top, 1) | Bound(right, 2) | Bound(bottom, 3),
                             std::memory_order_release);
    }
    return picture;
}

std::optional<Rect> Sprite::Texels(const Bounds& ofLevels, int level, float grown) const {
    if (level < 0 || level >= std::ssize(ofLevels)) return std::nullopt;
    const std::uint64_t bounds = ofLevels[level].load(std::memory_order_acquire);
    if (bounds == 0) return std::nullopt;
    Vec2 size = pixelSize;
    for (int i = 0; i < level; ++i) size = glm::ceil(size / 2.f);  // as Picture::Halved
    const Vec2 first(BoundAt(bounds, 0), BoundAt(bounds, 1)), past(BoundAt(bounds, 2), BoundAt(bounds, 3));
    const float fewest = std::max(-2 * grown, 0.f);
    if (past.x - first.x <= fewest || past.y - first.y <= fewest) return Rect{};
    return Rect{(first - grown) / size, (past + grown) / size};
}

std::optional<Rect> Sprite::Content(int level) const { return Texels(content, level, 1); }

std::optional<Rect> Sprite::Opaque(int level) const {
    // A texel in from each side, for the filter's reach and the rounding of the map.
    const std::optional<Rect> within = Texels(opaque, level, -1);
    return within && within->Size().x > 0 && within->Size().y > 0 ? within : std::nullopt;
}

bool Sprite::IsOpaque() const {
    constexpr std::size_t colourTypeAt = 25;
    constexpr char rgbWithoutAlpha = 2;
    return png[colourTypeAt] == rgbWithoutAlpha;
}

}  // namespace zendalo
