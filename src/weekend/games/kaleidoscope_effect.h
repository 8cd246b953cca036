#pragma once

#include "runtime/camera.h"
#include "runtime/draw_list.h"
#include "runtime/visuals.h"

namespace zendalo {

/// A kaleidoscope of what its camera sees. Each frame the camera renders the part of its view that the pattern shows
/// into a texture that stays on the display; one triangle of that picture is then repeated, mirrored from each piece to
/// the next, as a fan of wedges, as rings of hexagons or as rings of squares, and the pattern is shown on
/// `targetImage`. While `isCameraRotate` is set the camera turns slowly, so the pattern moves. Whatever no piece covers
/// is black.
class KaleidoscopeEQEffect final : public Component {
public:
    enum class EffectType { TriangleMode, HexagonMode, RectangleMode };

    /// A corner of a piece: where it samples the view and where it is drawn, both from (0, 0) at the bottom left
    /// to (1, 1) at the top right.
    struct Corner {
        Vec2 source, position;
    };

    static void Describe(Type<KaleidoscopeEQEffect>& type);

    bool isCameraRotate = true;
    float rotateVelocity = 25;  ///< Degrees a second.
    EffectType effectType = EffectType::TriangleMode;
    /// Wedges in triangle mode (4 or more, even), rings in the others.
    int number = 6;
    Vec2 center{0.5f};
    /// A piece's size, in heights of the view. Triangle mode keeps it negative, which turns the fan half a turn.
    float radius = 0.5f;
    /// Where the source triangle points, in degrees clockwise from straight up.
    float angle = 0;
    /// The source lies at radius / scale from the centre.
    float scale = 1;
    /// Shows the pattern; the camera renders at its size on the screen, and does not see the canvas that holds it.
    Ref<Image> targetImage;

    void SetTriangleMode();
    void SetHexagonMode();
    /// The squares take the radius as positive, like the hexagons.
    void SetRectangleMode();
    void ToggleCameraRoation() {}

    /// The pieces of the current mode, three corners each. `aspect` is the view's height over its width: the
    /// pattern stays round in pixels.
    std::vector<Corner> Pieces(float aspect) const;
    /// What the camera saw in the last frame, which stays on the display; made again only when its size changes.
    const RenderTarget* CachedTexture() const { return cachedTexture.get(); }

private:
    std::shared_ptr<RenderTarget> cachedTexture, pattern;

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    Vec2 PixelSize() const;
    /// The pixels of the view that the pieces sample: the camera paints no others.
    static Rect SampledPart(const std::vector<Corner>& pieces, Vec2 size);
    void PaintPattern(Painter& painter, const std::vector<Corner>& pieces);
};

}  // namespace zendalo
