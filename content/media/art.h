#pragma once

#include <fmt/core.h>

#include "runtime/sprite.h"
#include "runtime/text_layout.h"

namespace zendalo::content {

struct SvgOptions {
    float border = 0;         ///< See Sprite::Shape.
    float pixelsPerUnit = 1;  ///< 0.75 is sharp on a 1080-line screen.
    Vec2 origin;              ///< The top left corner of the part that is drawn.
};

/// Draws SVG markup (the inside of an <svg> element, y downwards) as a sprite of that size in canvas units.
Asset<Sprite> Svg(Vec2 size, const std::string& markup, SvgOptions options = {});

/// The size in canvas units of the box around what the sprite draws: its pixels that are at least half opaque. A
/// picture padded with empty room looks no larger for it.
Vec2 DrawnSize(const Asset<Sprite>& sprite);

/// The markup of resources/art/<name>.svg, without its outer element.
std::string ArtMarkup(const std::string& name);
/// That drawing as a sprite, at the size of its viewBox.
Asset<Sprite> Art(const std::string& name);

/// An object of the Noto set, by its name there ("red-apple"). Throws on a name that the set lacks.
Asset<Sprite> Noto(const std::string& name, float size = 288);
/// The same as markup, to be part of a larger drawing.
std::string NotoMarkup(const std::string& name, Vec2 centre, float size);

/// Words in white on a clear sprite as large as their box, for videos. Screens use the Text component.
Asset<Sprite> Lettering(const TextBlock& block);

/// The same picture under a name by which the app asks for it.
Asset<Sprite> Named(std::string name, const Asset<Sprite>& sprite);

/// "#rrggbb".
std::string Css(Color color);

}  // namespace zendalo::content

/// Lets fmt::format put a colour straight into markup.
template <>
struct fmt::formatter<zendalo::Color> {
    static constexpr auto parse(format_parse_context& context) { return context.begin(); }
    static auto format(zendalo::Color color, format_context& context) {
        const std::string css = zendalo::content::Css(color);
        return std::copy(css.begin(), css.end(), context.out());
    }
};
