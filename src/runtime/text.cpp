/*
 * Draws a text as a texture that is kept between paints. Paint looks for one with the same words
 * and scale and makes a new one only if neither of the two kept fits, while Measure borrows the
 * extent of the latest when its words match.
 */
#include "runtime/text.h"

#include "runtime/painter.h"

namespace zendalo {

class TextTexture final : public Texture {
public:
    TextTexture(TextBlock given, float pixelsPerUnit)
        : block(std::move(given)),
          pixelsPerUnit(pixelsPerUnit),
          extent(block.Measure()),
          area(extent.area.Grown(extent.fontSize * overhang)) {}

    // The order matters: extent is measured from block, and area is grown from extent.
    const TextBlock block;
    const float pixelsPerUnit;
    const TextBlock::Extent extent;
    const Rect area;

    Picture Pixels(int) const override { return block.Rasterize(extent, area, pixelsPerUnit); }

private:
    static constexpr float overhang = 0.3f;  // Signs may reach beyond their line.
};

void Text::Describe(Type<Text>& type) {
    type.Extends<Visual>();
    type.Field("text", &Text::text);
    type.Field("font", &Text::font);
    type.Field("fontSize", &Text::fontSize);
    type.Field("isBold", &Text::isBold);
    type.Field("align", &Text::align);
}

TextBlock::Extent Text::Measure() const {
    TextBlock block = Block();
    // The scale need not match, since an extent is measured in the box's units.
    TextBlock::Extent extent = rendered && rendered->block == block ? rendered->extent : block.Measure();
    const Vec2 corner = Owner().LocalRect().min;
    extent.area = {corner + extent.area.min, corner + extent.area.max};
    return extent;
}

void Text::Paint(Painter& painter) const {
    const Rect box = Owner().LocalRect();
    if (text.empty() || !painter.IsInSight(box)) return;
    // By the screen and not by the object's scale, so that a text that grows or pulses is rendered only once.
    constexpr float oversampling = 1.5f;
    // At 2 screen pixels per canvas unit this gives 3.
    const float pixelsPerUnit = oversampling * painter.WorldToPixels().Scale().x / Canvas::unitsPerWorldUnit;
    TextBlock block = Block();
    const auto fits = [&](const auto& texture) {
        return texture && texture->block == block && texture->pixelsPerUnit == pixelsPerUnit;
    };
    if (!fits(rendered) && fits(renderedAtOtherScale)) {
        // Two cameras of different scales thus trade places without rendering again.
        std::swap(rendered, renderedAtOtherScale);
    } else if (!fits(rendered)) {
        // Changed words make both textures stale, so neither is kept.
        const bool isSameWords = rendered && rendered->block == block;
        renderedAtOtherScale = isSameWords ? std::move(rendered) : nullptr;
        rendered = std::make_shared<TextTexture>(std::move(block), pixelsPerUnit);
    }
    painter.Quad(rendered, {box.min + rendered->area.min, box.min + rendered->area.max}, color);
}

}  // namespace zendalo
