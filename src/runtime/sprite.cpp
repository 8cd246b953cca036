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
        content[level].store(Bound(left, 0) | Bound(top, 1) | Bound(right, 2) | Bound(bottom, 3),
                             std::memory_order_release);
    }
    return picture;
}

std::optional<Rect> Sprite::Content(int level) const {
    if (level < 0 || level >= std::ssize(content)) return std::nullopt;
    const std::uint64_t bounds = content[level].load(std::memory_order_acquire);
    if (bounds == 0) return std::nullopt;
    Vec2 size = pixelSize;
    for (int i = 0; i < level; ++i) size = glm::ceil(size / 2.f);  // as Picture::Halved
    const Vec2 first(BoundAt(bounds, 0), BoundAt(bounds, 1)), past(BoundAt(bounds, 2), BoundAt(bounds, 3));
    if (past.x <= first.x) return Rect{};
    return Rect{(first - 1.f) / size, (past + 1.f) / size};
}

bool Sprite::IsOpaque() const {
    constexpr std::size_t colourTypeAt = 25;
    constexpr char rgbWithoutAlpha = 2;
    return png[colourTypeAt] == rgbWithoutAlpha;
}

}  // namespace zendalo
