/*
 * Paints the visual components and sizes the outermost canvas. Each Paint works out corners in its
 * object's own space and hands them to the Painter as quads, stretched sprites or triangles. Lines
 * are the exception: they are laid out in pixels, so that their width ignores the object's scale,
 * and then taken back through the inverse transform. The Describe functions list the fields that
 * templates can set, each starting with those of its base class.
 */
#include "runtime/visuals.h"

#include "runtime/camera.h"
#include "runtime/display.h"
#include "runtime/painter.h"

namespace zendalo {
namespace {

/// A soft-edged disc. Lines are drawn with it, whole at their points and its middle column between them.
class DiscTexture final : public Texture {
public:
    Picture Pixels(int level) const override {
        const int side = fullSide >> level;
        const float radius = static_cast<float>(side) / 2;
        Picture disc(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Coverage falls from 1 to 0 across one pixel at the rim. With side 128 the radius
                // is 64, so a pixel centre 63.25 from the middle gets 64 - 0.25 - 63.25 = 0.5.
                const float cover = std::clamp(radius - 0.25f - glm::length(Vec2(x, y) + 0.5f - radius), 0.f, 1.f);
                // The multiplication copies the coverage into all four bytes: 0.5 gives 127, and
                // so 0x7F7F7F7F.
                disc.pixels[y * side + x] = static_cast<std::uint32_t>(cover * 255) * 0x01010101;
            }
        }
        return disc;
    }

    // Picks the smallest level that is still at least as wide as the disc on screen, within levels
    // 0 to 4. For 40 pixels log2(128 / 40) is 1.67, cut to level 1, which is 64 wide. Discs over
    // 128 pixels use level 0.
    static int LevelFor(float pixels) {
        return std::clamp(static_cast<int>(std::log2(fullSide / std::max(pixels, 1.f))), 0, 4);
    }

private:
    static constexpr int fullSide = 128;
};

}  // namespace

Canvas* Canvas::Of(const Object* object) {
    for (; object; object = object->Parent()) {
        if (auto* canvas = object->Find<Canvas>()) return canvas;
    }
    return nullptr;
}

bool Canvas::IsShowing() const {
    // The search starts at the parent, since starting at the owner would find this canvas again
    // and never end.
    const Canvas* outer = Of(Owner().Parent());
    return IsEnabled() && (!outer || outer->IsShowing());
}

void Canvas::FillScreen() {
    // A canvas inside another one keeps the rectangle and scale it was given.
    if (Of(Owner().Parent())) return;
    const Vec2 screen = ScreenSize();
    // The height is fixed in design units and the width follows the screen's shape: at 1920 x 1080
    // it is 1.78 times the height. This runs each update, so a change of screen size is picked up.
    Owner().sizeDelta = {designSize.y * screen.x / screen.y, designSize.y};
    Owner().localScale = Vec3(1 / unitsPerWorldUnit);
    Owner().localZ = worldZ;
}

void Image::Describe(Type<Image>& type) {
    type.Extends<Visual>();
    type.Field("sprite", &Image::sprite);
    type.Field("fit", &Image::fit);
    type.Field("fill", &Image::fill);
    type.Field("fillAmount", &Image::fillAmount);
}

void Image::Paint(Painter& painter) const {
    Rect area = Owner().LocalRect();
    // A texture fills the whole rectangle; fit, fill and fillAmount have no effect on it.
    if (texture) return painter.Quad(texture, area, color);
    if (sprite && fit != Fit::Stretch) {
        // For a 50 x 50 sprite in a 200 x 100 area the scales are 4 and 2. Contain takes 2 and
        // draws 100 x 100; Cover takes 4 and draws 200 x 200, past the area's top and bottom.
        const Vec2 scales = area.Size() / sprite->Size();
        const float scale = fit == Fit::Contain ? std::min(scales.x, scales.y) : std::max(scales.x, scales.y);
        area = Rect::Around(area.Centre(), sprite->Size() * scale);
    }
    const float amount = fill == Fill::Whole ? 1 : std::clamp(fillAmount, 0.f, 1.f);
    if (fill == Fill::Clockwise) return PaintClockwise(painter, area, amount);

    const Vec2 part = fill == Fill::FromBottom ? Vec2(1, amount) : Vec2(amount, 1);
    const Rect filled{area.min, area.min + area.Size() * part};
    // A bordered sprite is a bar, and keeps its rounded end as it fills.
    if (sprite && (amount == 1 || sprite->Border() > 0)) return painter.Stretch(sprite, filled, color);
    // Texture v runs downwards, so a quarter filled from the bottom shows v from 0.75 to 1, the
    // picture's lowest quarter. The level is chosen by the full area, so it does not change while
    // the image fills.
    painter.Quad(sprite, filled, color, {{0, 1 - part.y}, {part.x, 1}},
                 sprite ? painter.LevelFor(*sprite, area.Size()) : 0);
}

// Builds a fan of triangles from the centre, starting at the top. Offsets are fractions of the
// area, from -0.5 to 0.5 on each axis.
void Image::PaintClockwise(Painter& painter, Rect area, float amount) const {
    const auto vertexAt = [&](Vec2 offset) {
        return DrawList::Vertex{area.Centre() + offset * area.Size(), color, {0.5f + offset.x, 0.5f - offset.y}};
    };
    const auto rimAt = [&](float degrees) {
        const Vec2 direction = Direction(90 - degrees);
        // Dividing by twice the larger component moves the direction out to the rectangle's edge:
        // at 45 degrees both components become 0.5, which is the corner.
        return vertexAt(direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y))));
    };
    std::vector<DrawList::Vertex> fan;
    // Slices of 45 degrees put a vertex on every corner they pass, so none is cut off. An amount
    // of 0.4 is 144 degrees: three full slices and one of 9 degrees. An amount of 0 gives no
    // triangles.
    for (int from = 0; static_cast<float>(from) < amount * 360; from += 45) {
        const auto start = static_cast<float>(from);
        fan.insert(fan.end(), {vertexAt({}), rimAt(start), rimAt(std::min(start + 45, amount * 360))});
    }
    painter.Triangles(sprite, fan, sprite ? painter.LevelFor(*sprite, area.Size()) : 0);
}

void Renderer::Describe(Type<Renderer>& type) {
    type.Extends<Visual>();
    type.Field("sortingOrder", &Renderer::sortingOrder);
}

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("size", &SpriteRenderer::size);
}

void SpriteRenderer::Paint(Painter& painter) const {
    if (sprite && painter.IsInDepth(painter.ToPixels().origin.z))
        painter.Stretch(sprite, Rect::Around({}, ShownSize()), color);
}

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("points", &LineRenderer::points);
    type.Field("isInWorldSpace", &LineRenderer::isInWorldSpace);
    type.Field("width", &LineRenderer::width);
}

// Sorts by the first point within the camera's depth, which need not be the nearest one. With no
// such point it falls back to the object's own origin.
float LineRenderer::Distance(const Painter& painter, const Affine& toPixels) const {
    for (const Vec3 point : points) {
        const float distance = (isInWorldSpace ? painter.WorldToPixels() : toPixels)(point).z;
        if (painter.IsInDepth(distance)) return distance;
    }
    return toPixels.origin.z;
}

void LineRenderer::Paint(Painter& painter) const {
    static const auto disc = std::make_shared<const DiscTexture>();
    const Affine& toPixels = isInWorldSpace ? painter.WorldToPixels() : painter.ToPixels();
    const Affine toLocal = painter.ToPixels().Inverse();
    const float radius = width * painter.WorldToPixels().Scale().x / 2;

    std::vector<DrawList::Vertex> triangles;
    // Adds a quad as two triangles, with `side` reaching from the middle line to one edge. Its
    // corners arrive in pixels and are stored in local space.
    const auto strip = [&](Vec2 from, Vec2 to, Vec2 side, float uFrom, float uTo) {
        const DrawList::Vertex a{toLocal(from - side), color, {uFrom, 0}}, b{toLocal(from + side), color, {uFrom, 1}};
        const DrawList::Vertex c{toLocal(to + side), color, {uTo, 1}}, d{toLocal(to - side), color, {uTo, 0}};
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    };
    std::optional<Vec2> previous;
    for (const Vec3 point : points) {
        const Vec3 projected = toPixels(point);
        const Vec2 here = projected;
        if (!painter.IsInDepth(projected.z)) {
            // Forgetting the point leaves the gap; the next visible one starts a new stretch with
            // only its disc.
            previous.reset();
        } else if (previous != here) {
            // A full disc at each point forms the round ends and joins.
            strip(here - Vec2(radius, 0), here + Vec2(radius, 0), {0, radius}, 0, 1);
            if (previous) {
                // A point that lands on the previous pixel position was skipped above, so this
                // never normalises a zero vector.
                const Vec2 along = glm::normalize(here - *previous);
                // Both ends use u = 0.5, which stretches the disc's middle column along the
                // segment and keeps its soft edges.
                strip(*previous, here, Vec2(-along.y, along.x) * radius, 0.5f, 0.5f);
            }
            previous = here;
        }
    }
    painter.Triangles(disc, triangles, DiscTexture::LevelFor(2 * radius));
}

}  // namespace zendalo
