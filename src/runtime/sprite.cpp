#include "runtime/sprite.h"

namespace zendalo {

Sprite::Sprite(Shape given, std::string bytes)
    : shape(given), png(std::move(bytes)), pixelSize(Picture::CheckPng(png)) {
    if (shape.size == Vec2(0)) shape.size = pixelSize;
    if (shape.size.x <= 0 || shape.size.y <= 0 || shape.border < 0)
        throw PictureError("the sprite's size is not positive");
}

Picture Sprite::Pixels(int level) const {
    Picture picture = Picture::FromPng(png);
    for (int i = 0; i < level; ++i) picture = picture.Halved();
    return picture;
}

bool Sprite::IsOpaque() const {
    constexpr std::size_t colourTypeAt = 25;
    constexpr char rgbWithoutAlpha = 2;
    return png[colourTypeAt] == rgbWithoutAlpha;
}

}  // namespace zendalo
