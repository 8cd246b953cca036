#pragma once

#include <functional>
#include <span>

#include "runtime/component.h"
#include "runtime/draw_list.h"

namespace zendalo {

class Camera;
class Sprite;

/// Walks the scene for a camera and collects what its visuals paint, back to front.
class Painter {
public:
    /// With `part`, in pixels from the bottom left, only what lies in it is painted, and the rest of the target
    /// shows the camera's background.
    static DrawList Paint(Camera& camera, Vec2 targetSize, std::optional<Rect> part = std::nullopt);
    /// What `paint` paints alone, onto a target of that size in pixels, without walking the scene.
    static DrawList PaintOnly(Vec2 targetSize, const std::function<void(Painter&)>& paint);

    /// Triangles whose positions are in the frame of the object being painted (pixels, after a render).
    void Triangles(std::shared_ptr<const Texture> texture, std::span<const DrawList::Vertex> vertices, int level = 0);
    /// `uv` counts from the texture's top left.
    void Quad(std::shared_ptr<const Texture> texture, Rect area, Color color, Rect uv = {{0, 0}, {1, 1}},
              int level = 0);
    /// Fills the area, keeping the sprite's border at its own size.
    void Stretch(const Asset<Sprite>& sprite, Rect area, Color color);

    /// The smallest copy of a sprite that is still sharp when shown at that size.
    int LevelFor(const Sprite& sprite, Vec2 shownSize) const;
    /// Maps the painted object's frame onto pixels; z becomes the distance from the camera.
    const Affine& ToPixels() const { return state.toPixels; }
    const Affine& WorldToPixels() const { return worldToPixels; }
    bool IsInDepth(float distance) const { return distance >= 0 && distance <= farDistance; }
    bool IsInSight(Rect area) const { return state.toPixels(area).Overlaps(state.clip); }
    Vec2 TargetSize() const { return list.size; }

private:
    /// Whether a quad over the area colours any pixel. One that only touches the edge, as the map's backgrounds on
    /// either side of the one in view do, does not, and its picture need not be unpacked and held by the display; nor
    /// does a turned one whose box reaches over the clip while the quad lies beside it.
    bool IsShown(Rect area) const;
    /// The pixels of a quad that its texture's content reaches, as a clip of the painted one, where leaving out the
    /// rest is worth a batch of its own; an empty one where it reaches none.
    std::optional<Rect> ContentOf(const Texture* texture, Rect area, Rect uv, int level) const;

    struct State {
        Affine toPixels;
        Color tint;
        Rect clip;
    };
    struct Item {
        const class Visual* visual;
        State state;
    };
    /// What sorts as one: a canvas with all its UI, or a single sprite or line.
    struct Layer {
        int order;
        float distance;
        std::vector<Item> items;
    };

    DrawList list;
    State state;
    Affine worldToPixels;
    float farDistance = 0;
    std::vector<Layer> layers;

    void Collect(const Object& object, State inherited, std::optional<std::size_t> canvas);
};

}  // namespace zendalo
