#pragma once

#include "runtime/picture.h"

namespace zendalo {

/// One picture of the scene as textured triangles. Equal lists look the same, which is how idle frames are skipped.
struct DrawList {
    struct Vertex {
        Vec2 position;  ///< Pixels from the bottom left.
        Color color;
        Vec2 uv;  ///< From the texture's top left.

        bool operator==(const Vertex&) const = default;
    };

    /// A run of triangles that share a texture and a clip.
    struct Batch {
        std::shared_ptr<const Texture> texture;  ///< Null for plain colour.
        int level = 0;
        int version = 0;
        Rect clip;
        int vertexCount = 0;

        bool operator==(const Batch&) const = default;
    };

    Vec2 size;
    Color background;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;

    bool operator==(const DrawList&) const = default;
};

/// A picture that stays on the display, as what a camera sees: the display draws its list into a texture of its
/// own when something that shows it is drawn, and it is never read back to memory.
class RenderTarget final : public Texture {
public:
    explicit RenderTarget(Vec2 size) : size(size) {}

    Vec2 Size() const { return size; }
    /// Takes what to draw next, at the target's size. A list equal to the last keeps the version, so that what shows
    /// the target is not drawn again for it.
    void Show(DrawList drawing) {
        drawing.size = size;
        if (drawing == list) return;
        list = std::move(drawing);
        ++version;
    }

    const DrawList* Drawing() const override { return &list; }
    int Version() const override { return version; }
    /// Drawing starts from an opaque background, and blending keeps it opaque.
    bool IsOpaque() const override { return true; }
    /// Black, for a display that cannot draw into a texture.
    Picture Pixels(int) const override { return {static_cast<int>(size.x), static_cast<int>(size.y), 0xff000000}; }

private:
    Vec2 size;
    DrawList list;
    int version = 0;
};

}  // namespace zendalo
