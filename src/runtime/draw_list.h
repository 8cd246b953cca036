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

}  // namespace zendalo
