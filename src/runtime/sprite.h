#pragma once

#include <array>
#include <atomic>

#include "runtime/asset.h"
#include "runtime/picture.h"

namespace zendalo {

/// A PNG picture with a natural size in canvas units. It is unpacked only when it is drawn.
class Sprite final : public AssetData, public Texture {
public:
    struct Shape {
        Vec2 size;         ///< Zero means one unit for each pixel.
        float border = 0;  ///< The rim that keeps its size when the sprite is stretched, as a card's corners must.

        RECORD_FIELDS(size, border)
    };

    /// Throws PictureError on a truncated or damaged PNG.
    Sprite(Shape shape, std::string png);

    Vec2 Size() const { return shape.size; }
    float Border() const { return shape.border; }
    Vec2 PixelSize() const { return pixelSize; }

    Picture Pixels(int level) const override;
    bool IsOpaque() const override;
    bool UnpacksOnAnyThread() const override { return true; }
    std::optional<Rect> Content(int level) const override;
    /// The rows of fully opaque texels through the middle of the picture, as a panel's are, as wide as its middle
    /// row's run of them and as high as that run goes on.
    std::optional<Rect> Opaque(int level) const override;

    static constexpr std::string_view kind = "sprites";
    std::string_view Kind() const override { return kind; }
    Json Describe(Linker&) const override { return ToJson(shape); }
    std::string_view Bytes() const override { return png; }

private:
    Shape shape;
    std::string png;
    Vec2 pixelSize;
    /// Content of each level as texels from the top left, x and y of the first and past the last in 16 bits each,
    /// written by Pixels on whichever thread unpacks it; zero until then.
    using Bounds = std::array<std::atomic<std::uint64_t>, 8>;
    mutable Bounds content{};
    /// The same of the opaque rectangle of each level; one of nothing where the middle texel is not opaque.
    mutable Bounds opaque{};

    /// The rectangle of the bounds of a level in uv, grown by so many texels; none while unknown, and one of nothing
    /// where they hold no texel, or too few to be shrunk by as many.
    std::optional<Rect> Texels(const Bounds& ofLevels, int level, float grown) const;
};

}  // namespace zendalo
