#pragma once

#include "runtime/text_layout.h"
#include "runtime/visuals.h"

namespace zendalo {

/// UI text, wrapped inside its object's rectangle. Text that would not fit is set smaller, so it is not clipped.
class Text final : public Visual {
public:
    static void Describe(Type<Text>& type);

    std::string text;
    Font font;
    float fontSize = 56;
    bool isBold = false;
    TextAlign align = TextAlign::Centre;

    /// Where the words lie in the object's frame, and the size they were set in.
    TextBlock::Extent Measure() const;

    void Paint(Painter& painter) const override;

private:
    /// The words as last painted, and as painted at another scale, by a second camera that sees them too.
    mutable std::shared_ptr<const class TextTexture> rendered, renderedAtOtherScale;

    TextBlock Block() const { return {text, font, fontSize, isBold, align, Owner().Size()}; }
};

}  // namespace zendalo
