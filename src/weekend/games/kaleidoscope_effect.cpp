/*
 * Cuts one triangle out of what the camera sees and repeats it, mirrored, over the target image.
 * Each late update runs in a fixed order: pick a pixel size, compute the pieces of the current
 * mode, render the sampled part of the view with the shown canvas hidden, then paint the pieces
 * from that texture into the pattern. PieceMaker turns center, radius, angle and scale into
 * corners, and each mode lays them out on its own grid. The mode setters also choose the sign of
 * the radius, which the geometry uses.
 */
#include "weekend/games/kaleidoscope_effect.h"

#include <numbers>

#include "runtime/painter.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr float turn = 2 * std::numbers::pi_v<float>;

/// Builds the pieces of one mode in the frame of the view, where x is squeezed by the aspect.
class PieceMaker {
public:
    PieceMaker(const KaleidoscopeEQEffect& effect, float aspect) : effect(effect), aspect(aspect) {}

    /// The direction of a fraction of a turn, clockwise from straight up.
    Vec2 Dir(float fraction) const { return {aspect * std::sin(turn * fraction), std::cos(turn * fraction)}; }
    /// A point at that fraction of a turn and that many radii from the centre, drawn or sampled.
    Vec2 Drawn(float fraction, float radii) const { return effect.center + Dir(Alpha() + fraction) * Radius() * radii; }
    Vec2 Source(float fraction, float radii) const {
        // Dividing by scale shrinks the sampled triangle while the drawn one keeps its size: a
        // scale of 2 samples at half the distance, so the view appears twice as large. It must not
        // be zero.
        return effect.center + Dir(Alpha() + fraction) * Radius() * radii / effect.scale;
    }
    float Alpha() const { return effect.angle / 360; }
    float Radius() const { return effect.radius; }

    void Piece(std::array<KaleidoscopeEQEffect::Corner, 3> corners) {
        pieces.insert(pieces.end(), corners.begin(), corners.end());
    }

    const KaleidoscopeEQEffect& effect;
    // Applied to x alone. On a 1024 by 576 target it is 0.5625, so a radius of 0.5 reaches 288
    // pixels sideways (0.5 * 0.5625 * 1024) and 288 upwards (0.5 * 576).
    const float aspect;
    std::vector<KaleidoscopeEQEffect::Corner> pieces;
};

int Mod3(int value) { return ((value % 3) + 3) % 3; }

void Fan(PieceMaker& make) {
    // The count must be even: the last wedge is then mirrored and meets wedge 0, which is not, so
    // both sample the same edge there. 7 is lowered to 6, and anything below 4 becomes 4.
    const int n = make.effect.number >= 4 ? make.effect.number - make.effect.number % 2 : 4;
    const auto half = 0.5f / static_cast<float>(n);
    const Vec2 a = make.Source(-half, 1), b = make.Source(half, 1), centre = make.effect.center;
    for (int k = 0; k < n; ++k) {
        const float middle = static_cast<float>(k) / static_cast<float>(n);
        const bool mirrored = k % 2 == 1;
        make.Piece({{{mirrored ? b : a, make.Drawn(middle - half, 1)},
                     {mirrored ? a : b, make.Drawn(middle + half, 1)},
                     {centre, centre}}});
    }
}

int Rings(const KaleidoscopeEQEffect& effect) { return effect.number >= 2 ? effect.number : 1; }

void Hexagons(PieceMaker& make) {
    const Vec2 centre = make.effect.center;
    const std::array source{centre, make.Source(-1.f / 12, 1), make.Source(1.f / 12, 1)};
    for (int g = 1; g <= Rings(make.effect); ++g) {
        const auto rings = static_cast<float>(g);
        for (int s = 0; s < 6; ++s) {
            const float ta = (static_cast<float>(s) - 0.5f) / 6, tb = (static_cast<float>(s) + 0.5f) / 6;
            const Vec2 pa = make.Drawn(ta, rings), pb = make.Drawn(tb, rings);
            const Vec2 qa = make.Drawn(ta, rings - 1), qb = make.Drawn(tb, rings - 1);
            const auto outer = [&](int part) { return pa + (pb - pa) * (static_cast<float>(part) / rings); };
            const auto inner = [&](int part) {
                // The first ring's inner edge is the centre itself, and has no parts to divide by.
                return g == 1 ? centre : qa + (qb - qa) * (static_cast<float>(part) / (rings - 1));
            };
            const bool even = s % 2 == 0;
            // Neighbouring sides mirror each other, so a corner that two pieces share samples the same point.
            const auto pick = [&](int evenIndex, int oddIndex) { return source.at(even ? evenIndex : oddIndex); };
            // Grid corners cycle through the three source corners: on an even side outer(n) of
            // ring g and inner(n) of ring g + 1 both get index (g + n) % 3. An odd side swaps 1
            // and 2 and keeps 0: for g = 1, n = 0 an even side picks 1, 2, 0 and an odd side 2, 1,
            // 0.
            for (int n = 0; n < g; ++n) {
                const int l = g - 1 + n;
                make.Piece({{{pick(Mod3(l + 1), 2 - Mod3(l)), outer(n)},
                             {pick(Mod3(l + 2), 2 - Mod3(l + 1)), outer(n + 1)},
                             {pick(Mod3(l), 2 - Mod3(l + 2)), inner(n)}}});
            }
            // These triangles fill the gaps between neighbours of the loop above, so the first
            // ring has none.
            for (int n = 1; n < g; ++n) {
                const int l = g - 1 + n;
                make.Piece({{{pick(Mod3(l), 2 - Mod3(l + 2)), inner(n)},
                             {pick(Mod3(l - 1), 2 - Mod3(l + 1)), inner(n - 1)},
                             {pick(Mod3(l + 1), 2 - Mod3(l)), outer(n)}}});
            }
        }
    }
}

// Covers the rings with right triangles whose legs are one radius long and whose corners sample
// the centre, the middle of a side and a corner of the source square. Ring i takes 4 * (4i - 2)
// pieces, so the first has 8 and the second 24.
void Squares(PieceMaker& make) {
    const KaleidoscopeEQEffect& effect = make.effect;
    const float r = effect.radius;
    const Vec2 corner = make.Source(1.f / 8, std::numbers::sqrt2_v<float>), side = make.Source(0, 1);
    const Vec2 middle = effect.center;
    const float phi = effect.angle * turn / 360;
    const Vec2 right(std::sin(phi + turn / 4), std::cos(phi + turn / 4)), up(std::sin(phi), std::cos(phi));
    const std::array<std::pair<Vec2, Vec2>, 4> axes{{{right, up}, {-up, right}, {-right, -up}, {up, -right}}};
    for (int i = 1; i <= Rings(effect); ++i) {
        const bool odd = i % 2 == 1;
        // A ring's outer corners are the next ring's inner ones, so the two samples trade places
        // from ring to ring; otherwise neighbouring rings would not match along their shared edge.
        const Vec2 out = odd ? corner : middle, in = odd ? middle : corner;
        for (const auto& [xAxis, yAxis] : axes) {
            const Vec2 x = xAxis * r * Vec2(make.aspect, 1), y = yAxis * r * Vec2(make.aspect, 1);
            const auto at = [&](int along, int rings) {
                return effect.center + x * static_cast<float>(along) + y * static_cast<float>(rings);
            };
            for (int k = 0; k < i; ++k) {
                const int c0 = 2 * k - i;
                make.Piece({{{out, at(c0, i)}, {side, at(c0 + 1, i)}, {in, at(c0 + 1, i - 1)}}});
                make.Piece({{{side, at(c0 + 1, i)}, {out, at(c0 + 2, i)}, {in, at(c0 + 1, i - 1)}}});
                if (k == i - 1) continue;
                make.Piece({{{out, at(c0 + 2, i)}, {side, at(c0 + 2, i - 1)}, {in, at(c0 + 1, i - 1)}}});
                make.Piece({{{out, at(c0 + 2, i)}, {in, at(c0 + 3, i - 1)}, {side, at(c0 + 2, i - 1)}}});
            }
        }
    }
}

}  // namespace

void KaleidoscopeEQEffect::Describe(Type<KaleidoscopeEQEffect>& type) {
    type.Field("isCameraRotate", &KaleidoscopeEQEffect::isCameraRotate);
    type.Field("rotateVelocity", &KaleidoscopeEQEffect::rotateVelocity);
    type.Field("number", &KaleidoscopeEQEffect::number);
    type.Field("center", &KaleidoscopeEQEffect::center);
    type.Field("radius", &KaleidoscopeEQEffect::radius);
    type.Field("angle", &KaleidoscopeEQEffect::angle);
    type.Field("scale", &KaleidoscopeEQEffect::scale);
    type.Field("targetImage", &KaleidoscopeEQEffect::targetImage);
    type.Method("SetTriangleMode", &KaleidoscopeEQEffect::SetTriangleMode);
    type.Method("SetHexagonMode", &KaleidoscopeEQEffect::SetHexagonMode);
    type.Method("SetRectangleMode", &KaleidoscopeEQEffect::SetRectangleMode);
    type.Method("ToggleCameraRoation", &KaleidoscopeEQEffect::ToggleCameraRoation);
}

// Takes the absolute value first, so setting the mode twice does not flip the fan back.
void KaleidoscopeEQEffect::SetTriangleMode() {
    effectType = EffectType::TriangleMode;
    radius = -std::abs(radius);
}

void KaleidoscopeEQEffect::SetHexagonMode() {
    effectType = EffectType::HexagonMode;
    radius = std::abs(radius);
}

void KaleidoscopeEQEffect::SetRectangleMode() {
    effectType = EffectType::RectangleMode;
    radius = std::abs(radius);
}

std::vector<KaleidoscopeEQEffect::Corner> KaleidoscopeEQEffect::Pieces(float aspect) const {
    PieceMaker make(*this, aspect);
    switch (effectType) {
        case EffectType::TriangleMode: Fan(make); break;
        case EffectType::HexagonMode: Hexagons(make); break;
        case EffectType::RectangleMode: Squares(make); break;
    }
    return std::move(make.pieces);
}

// Calls the setter although the mode is already the default, because the setter is what makes the
// radius negative.
void KaleidoscopeEQEffect::OnCreate() { SetTriangleMode(); }

void KaleidoscopeEQEffect::OnDestroy() {
    if (targetImage) targetImage->texture = nullptr;
}

void KaleidoscopeEQEffect::OnUpdate() {
    if (isCameraRotate) Owner().SetLocalAngle(Owner().LocalAngle() + rotateVelocity * DeltaTime());
}

Vec2 KaleidoscopeEQEffect::PixelSize() const {
    constexpr float least = 16, most = 1024;
    const Vec2 shown = Camera::Main().WorldToPixels(ScreenSize())(targetImage->Owner().WorldRect()).Size();
    // One factor for both sides, so that the copy has the shape of the picture and the pattern stays round on it.
    const float longest = std::max(shown.x, shown.y);
    // An image shown at 2000 by 1000 is scaled by 0.512 to 1024 by 512; a smaller one is only
    // rounded. The lower bound keeps both sides above zero, since OnLateUpdate divides by the
    // width.
    return glm::max(glm::roundEven(longest > most ? shown * (most / longest) : shown), Vec2(least));
}

void KaleidoscopeEQEffect::OnLateUpdate() {
    if (!targetImage || !targetImage->Owner().IsActive()) return;
    Camera& camera = Get<Camera>();
    const Vec2 size = PixelSize();
    if (!cachedTexture || cachedTexture->Size() != size) {
        cachedTexture = std::make_shared<RenderTarget>(size);
        pattern = std::make_shared<RenderTarget>(size);
    }
    // The camera must not see the pattern, or what lies over it, or it would repeat them inside themselves.
    const Canvas* layer = Canvas::Of(&targetImage->Owner());
    Object& shown = layer ? layer->Owner() : targetImage->Owner();
    const std::vector<Corner> pieces = Pieces(size.y / size.x);
    // The old value is kept and has to come back right after the render, or the pattern would stay
    // invisible on the display.
    const float opacity = std::exchange(shown.opacity, 0.f);
    camera.RenderInto(*cachedTexture, SampledPart(pieces, size));
    shown.opacity = opacity;
    // The pattern covers the whole picture, so the scene is not painted again beneath it; what no piece covers is
    // left as the black that the target starts from.
    DrawList drawing = Painter::PaintOnly(size, [&](Painter& painter) { PaintPattern(painter, pieces); });
    drawing.background = black;
    pattern->Show(std::move(drawing));
    targetImage->texture = pattern;
}

Rect KaleidoscopeEQEffect::SampledPart(const std::vector<Corner>& pieces, Vec2 size) {
    // Starts inside out, so the first corner sets both ends. Each mode yields pieces, so this
    // start never reaches the return.
    Rect part{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Corner& corner : pieces) part = {glm::min(part.min, corner.source), glm::max(part.max, corner.source)};
    // With a margin for the pixels that the smoothing blends in at the edges.
    constexpr float margin = 2;
    // At a height of 576, sources from y = 0.067 to 0.5 span 38.6 to 288 pixels, which widen to 36
    // and 290.
    return {glm::floor(part.min * size) - margin, glm::ceil(part.max * size) + margin};
}

void KaleidoscopeEQEffect::PaintPattern(Painter& painter, const std::vector<Corner>& pieces) {
    const Vec2 size = painter.TargetSize();
    std::vector<DrawList::Vertex> vertices;
    for (const Corner& corner : pieces)
        vertices.push_back({corner.position * size, white, {corner.source.x, 1 - corner.source.y}});
    painter.Triangles(cachedTexture, vertices);
}

}  // namespace zendalo
