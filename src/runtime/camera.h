#pragma once

#include <exception>
#include <functional>

#include "runtime/component.h"
#include "runtime/picture.h"

namespace zendalo {

class Painter;
class RenderTarget;

/// An orthographic view along +z. The World makes the main one; a scene may hold further ones.
class Camera final : public Component {
public:
    static constexpr float standardZ = -10;
    static constexpr float standardHalfHeight = 5;

    static void Describe(Type<Camera>& type);
    static Camera& Main() { return *main; }

    float halfHeight = standardHalfHeight;  ///< In world units.
    float farDistance = 109;                ///< From the standard place, z = 100 is out of sight.
    Color background = black;

    /// The z of a screen point is its distance from the camera.
    Vec3 ScreenToWorld(Vec3 screenPoint) const;
    Vec2 ScreenToWorld(Vec2 screenPoint) const { return ScreenToWorld(Vec3(screenPoint, 0)); }
    Vec3 WorldToScreen(Vec3 worldPoint) const;
    /// Maps the world onto a target of that many pixels.
    Affine WorldToPixels(Vec2 targetSize) const;

    /// Renders at once what the camera sees, UI and this frame's changes included, and reads it back to memory.
    Picture Render(Vec2 pixels);
    /// Takes what the camera sees now, UI and this frame's changes included, and has the display draw it and read it
    /// back over this and the next frames (Display::RenderAside); `then` gets the picture or what stood in its way.
    void RenderAside(Vec2 pixels, std::function<void(Picture, std::exception_ptr)> then);
    /// Paints what the camera sees now onto the target, at its size, or only onto `part` of it (in pixels from the
    /// bottom left) when that is all that is shown of it. Nothing is read back: the display draws it there when
    /// something that shows the target is drawn.
    void RenderInto(RenderTarget& target, std::optional<Rect> part = std::nullopt);

    /// Raised when the camera has painted the scene, to paint over it.
    Event<Painter&> OnAfterRender;

private:
    friend class World;

    static inline Singleton<Camera> main;
};

/// In pixels, without the bars of a letterboxed window.
Vec2 ScreenSize();

}  // namespace zendalo
