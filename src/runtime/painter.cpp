/*
 * Turns the scene under the world's root into a DrawList for one camera. Collect walks the objects
 * and files each visual under a layer, together with the transform, tint and clip that it
 * inherits. Paint then sorts the layers from back to front and has each visual paint itself. The
 * visual calls back into Quad, Stretch or Triangles, which work from the shared state member, so
 * state has to be set before a visual is painted.
 */
#include "runtime/painter.h"

#include <array>
#include <ranges>

#include "runtime/camera.h"
#include "runtime/guard.h"
#include "runtime/visuals.h"
#include "runtime/world.h"

namespace zendalo {

DrawList Painter::Paint(Camera& camera, Vec2 targetSize, std::optional<Rect> part) {
    Painter painter;
    painter.list.size = targetSize;
    painter.list.background = camera.background;
    painter.worldToPixels = camera.WorldToPixels(targetSize);
    painter.farDistance = camera.farDistance;
    // The clip starts as the wanted part, cut to the target, and Collect can only narrow it.
    const Rect whole = Rect{{0, 0}, targetSize}.Intersection(part.value_or(Rect{{0, 0}, targetSize}));
    painter.Collect(World::Current().Root(), {painter.worldToPixels, white, whole}, std::nullopt);

    // Lower orders come first, then greater distances: two layers of order 0 at distances 5 and 2
    // have the keys (0, -5) and (0, -2), so the further one is painted first and the nearer covers
    // it. The sort is stable, so full ties keep the order of the tree walk.
    std::ranges::stable_sort(painter.layers, {},
                             [](const Layer& layer) { return std::pair(layer.order, -layer.distance); });
    for (const Layer& layer : painter.layers) {
        for (const Item& item : layer.items) {
            painter.state = item.state;
            Guard(item.visual, [&] { item.visual->Paint(painter); });
        }
    }
    // Handlers paint over the finished scene in plain pixels, and must not inherit the state of
    // the last visual.
    painter.state = {Affine(), white, whole};
    Guard(&camera, [&] { camera.OnAfterRender.Raise(painter); });
    // A plain return would copy the list, because it is a member and not a local variable.
    return std::move(painter.list);
}

DrawList Painter::PaintOnly(Vec2 targetSize, const std::function<void(Painter&)>& paint) {
    Painter painter;
    painter.list.size = targetSize;
    painter.state = {Affine(), white, {{0, 0}, targetSize}};
    paint(painter);
    return std::move(painter.list);
}

// The state comes by value, so what an object adds to it reaches its children but not its
// siblings. The canvas is an index into layers, not a pointer, because pushing a layer may move
// the others in memory.
void Painter::Collect(const Object& object, State inherited, std::optional<std::size_t> canvas) {
    inherited.tint.a *= object.opacity;
    if (!object.IsActiveSelf() || object.IsDoomed() || inherited.tint.a <= 0) return;
    inherited.toPixels = inherited.toPixels * object.ToParent();

    // Stylers get a loop of their own before the visuals, so that a style holds for all visuals of
    // the object, whatever the order of its components.
    for (const auto& component : object.components) {
        if (const auto* styler = dynamic_cast<const Styler*>(component.get()); styler && component->IsEnabled()) {
            const Styler::Style style = styler->CurrentStyle();
            inherited.tint = inherited.tint * style.tint;
            inherited.toPixels = inherited.toPixels * Affine::Of({}, 0, {style.scale, style.scale, 1});
            if (style.clips) inherited.clip = inherited.clip.Intersection(inherited.toPixels(object.LocalRect()));
        } else if (const auto* own = dynamic_cast<const Canvas*>(component.get())) {
            // A canvas that is not showing opens no layer, so plain visuals on it and below it are
            // dropped until a showing canvas opens one. Renderers do not depend on this, since
            // each makes its own layer.
            canvas.reset();
            if (!own->IsShowing()) continue;
            canvas = layers.size();
            layers.push_back({own->sortingOrder, inherited.toPixels.origin.z});
        }
    }
    for (const auto& component : object.components) {
        const auto* visual = dynamic_cast<const Visual*>(component.get());
        if (!visual || !visual->IsRunning()) continue;
        if (const auto* renderer = dynamic_cast<const Renderer*>(visual)) {
            layers.push_back(
                {renderer->sortingOrder, renderer->Distance(*this, inherited.toPixels), {{visual, inherited}}});
        } else if (canvas) {
            layers[*canvas].items.push_back({visual, inherited});
        }
    }
    for (const auto& child : object.children) Collect(*child, inherited, canvas);
}

void Painter::Triangles(std::shared_ptr<const Texture> texture, std::span<const DrawList::Vertex> vertices, int level) {
    if (vertices.empty()) return;
    // Only the last batch may grow. Joining an earlier one would paint these triangles beneath
    // whatever was painted in between.
    if (list.batches.empty() || list.batches.back().texture != texture || list.batches.back().level != level ||
        list.batches.back().clip != state.clip) {
        // Read before the move below empties the pointer.
        const int version = texture ? texture->Version() : 0;
        list.batches.push_back({std::move(texture), level, version, state.clip});
    }
    list.batches.back().vertexCount += static_cast<int>(vertices.size());
    for (const DrawList::Vertex& vertex : vertices) {
        list.vertices.push_back({state.toPixels(vertex.position), vertex.color * state.tint, vertex.uv});
    }
}

bool Painter::IsShown(Rect area) const {
    const Rect shown = state.toPixels(area).Intersection(state.clip);
    if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) return false;
    const Affine& to = state.toPixels;
    // Without a turn or slant the box is the quad itself, so the test above was exact.
    if (to.xAxis.y == 0 && to.yAxis.x == 0) return true;
    // Its box is over the clip, but one of its own sides may still part the two, as with a long line of text that
    // the kaleidoscope's turning camera sees near the edge of what it paints. The clip has a pixel of room, for its
    // rounding to whole pixels.
    const Rect clip = state.clip.Grown(1);
    const std::array corners{to(area.min), to(Vec2(area.max.x, area.min.y)), to(area.max),
                             to(Vec2(area.min.x, area.max.y))};
    const std::array clipCorners{clip.min, Vec2(clip.max.x, clip.min.y), clip.max, Vec2(clip.min.x, clip.max.y)};
    // A gap between the two projections on either axis proves the shapes apart. The axes need no
    // unit length, as both projections are scaled alike.
    for (const Vec2 axis : {to.xAxis, to.yAxis}) {
        const auto along = [&](Vec2 point) { return glm::dot(point, axis); };
        const auto [low, high] = std::ranges::minmax(corners | std::views::transform(along));
        const auto [clipLow, clipHigh] = std::ranges::minmax(clipCorners | std::views::transform(along));
        if (high <= clipLow || clipHigh <= low) return false;
    }
    return true;
}

void Painter::Quad(std::shared_ptr<const Texture> texture, Rect area, Color color, Rect uv, int level) {
    if (color.a * state.tint.a <= 0 || area.Size().x <= 0 || area.Size().y <= 0 || !IsShown(area)) return;
    // The area's y runs up while v runs down, so the lower corners take uv.max.y.
    const DrawList::Vertex lowLeft{area.min, color, {uv.min.x, uv.max.y}},
        lowRight{{area.max.x, area.min.y}, color, uv.max};
    const DrawList::Vertex topLeft{{area.min.x, area.max.y}, color, uv.min},
        topRight{area.max, color, {uv.max.x, uv.min.y}};
    const std::array vertices{lowLeft, lowRight, topRight, lowLeft, topRight, topLeft};
    const std::optional<Rect> content = ContentOf(texture.get(), area, uv, level);
    if (!content) return Triangles(std::move(texture), vertices, level);
    // Phrased as a negation so that a NaN side also counts as empty.
    if (!(content->min.x < content->max.x && content->min.y < content->max.y)) return;
    // The narrower clip is for this quad alone; it is put back because later quads of the same
    // visual use the same state.
    const Rect clip = std::exchange(state.clip, *content);
    Triangles(std::move(texture), vertices, level);
    state.clip = clip;
}

std::optional<Rect> Painter::ContentOf(const Texture* texture, Rect area, Rect uv, int level) const {
    const std::optional<Rect> content = texture ? texture->Content(level) : std::nullopt;
    if (!content) return std::nullopt;
    // The share of the quad that the content takes, along each side, with v counting down from the top.
    const auto along = [](float low, float high, float from, float to) {
        // The uv may run backwards on a mirrored quad, hence the min and max: content from 0.25 to
        // 0.5 on a uv from 1 to 0 gives 0.75 and 0.5, so the share is 0.5 to 0.75.
        const float a = (low - from) / (to - from), b = (high - from) / (to - from);
        return std::pair(std::clamp(std::min(a, b), 0.f, 1.f), std::clamp(std::max(a, b), 0.f, 1.f));
    };
    const auto [left, right] = along(content->min.x, content->max.x, uv.min.x, uv.max.x);
    const auto [top, bottom] = along(content->min.y, content->max.y, uv.min.y, uv.max.y);
    if (!(left < right && top < bottom)) return Rect{};
    const Vec2 size = area.Size();
    // Shares in v are taken off the top: on an area with y from 0 to 100, content from 0.1 to 0.4
    // covers y from 60 to 90.
    const Rect part{{area.min.x + left * size.x, area.max.y - bottom * size.y},
                    {area.min.x + right * size.x, area.max.y - top * size.y}};
    // Whole pixels, with one more around them for the rounding of the map.
    const Rect pixels = state.toPixels(part), whole = state.toPixels(area).Intersection(state.clip);
    const Rect clip = Rect{glm::floor(pixels.min) - 1.f, glm::ceil(pixels.max) + 1.f}.Intersection(state.clip);
    // A quad of its own clip is a batch of its own, which costs a draw of each changed rectangle it reaches: worth
    // it only where it leaves out a quarter of the quad, and a thousand pixels.
    const auto areaOf = [](const Rect& rect) { return std::max(rect.Size().x, 0.f) * std::max(rect.Size().y, 0.f); };
    // A visible 100 by 100 quad must save 2500 pixels, a quarter; one of 60 by 60 must save 1024,
    // since its quarter is only 900.
    if (areaOf(whole) - areaOf(clip) < std::max(areaOf(whole) / 4, 1024.f)) return std::nullopt;
    return clip;
}

void Painter::Stretch(const Asset<Sprite>& sprite, Rect area, Color color) {
    if (sprite->Border() == 0) return Quad(sprite, area, color, {{0, 0}, {1, 1}}, LevelFor(*sprite, area.Size()));

    // Half the area is the limit, so that opposite borders never cross: a border of 20 in an area
    // of 100 by 30 shrinks to 15. The middle row is then 0 high, and Quad skips it.
    const float border = std::min({sprite->Border(), area.Size().x / 2, area.Size().y / 2});
    const int level = LevelFor(*sprite, sprite->Size() * (border / sprite->Border()));
    const Vec2 rim = sprite->Border() / sprite->Size();
    const std::array corners{area.min, area.min + border, area.max - border, area.max};
    const std::array uvs{Vec2(0), rim, 1.f - rim, Vec2(1)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Rows count up from the bottom and uvs down from the top, so row 0 takes uvs[2] to
            // uvs[3].
            Quad(sprite, {{corners[column].x, corners[row].y}, {corners[column + 1].x, corners[row + 1].y}}, color,
                 {{uvs[column].x, uvs[2 - row].y}, {uvs[column + 1].x, uvs[3 - row].y}}, level);
        }
    }
}

int Painter::LevelFor(const Sprite& sprite, Vec2 shownSize) const {
    constexpr int smallestLevel = 3;
    // A little enlargement is allowed, so that a sprite that pulses around one size keeps its level.
    constexpr float tolerance = 0.85f;
    const Vec2 shown = glm::abs(shownSize) * state.toPixels.Scale() / sprite.PixelSize();
    int level = 0;
    // Each level halves the picture, so each step doubles the scale that is left. Shown at 0.55 of
    // its size, a sprite starts at 0.4675 and gets level 1; at 0.6 it starts at 0.51 and stays at
    // level 0. A size of 0 ends at the smallest level.
    for (float scale = std::max(shown.x, shown.y) * tolerance; scale <= 0.5f && level < smallestLevel; scale *= 2)
        ++level;
    return level;
}

}  // namespace zendalo
