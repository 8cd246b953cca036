/*
 * Converts between world and screen through one transform, and paints the camera's view into a
 * draw list that goes to the current World's display or to a render target.
 */
#include "runtime/camera.h"

#include "runtime/display.h"
#include "runtime/painter.h"
#include "runtime/world.h"

namespace zendalo {

void Camera::Describe(Type<Camera>& type) {
    type.Field("halfHeight", &Camera::halfHeight);
    type.Field("farDistance", &Camera::farDistance);
    type.Field("background", &Camera::background);
}

Affine Camera::WorldToPixels(Vec2 targetSize) const {
    const float pixelsPerUnit = targetSize.y / (2 * halfHeight);
    const Affine view = Affine::Of(Owner().Position(), Owner().Angle(), Vec3(1)).Inverse();
    // Applied from right to left: the view puts the camera at the origin, then the scale and shift
    // put it mid-target. At 1920 by 1080 and a half height of 5, a unit is 108 pixels, so a point
    // one unit right of an unturned camera lands at x = 1068.
    return Affine::Of({targetSize / 2.f, 0}, 0, {pixelsPerUnit, pixelsPerUnit, 1}) * view;
}

Vec3 Camera::ScreenToWorld(Vec3 screenPoint) const { return WorldToPixels(ScreenSize()).Inverse()(screenPoint); }
Vec3 Camera::WorldToScreen(Vec3 worldPoint) const { return WorldToPixels(ScreenSize())(worldPoint); }

Picture Camera::Render(Vec2 pixels) { return World::Current().backends.display.Render(Painter::Paint(*this, pixels)); }

void Camera::RenderAside(Vec2 pixels, std::function<void(Picture, std::exception_ptr)> then) {
    World::Current().backends.display.RenderAside(Painter::Paint(*this, pixels), std::move(then));
}

void Camera::RenderInto(RenderTarget& target, std::optional<Rect> part) {
    target.Show(Painter::Paint(*this, target.Size(), part));
}

Vec2 ScreenSize() { return World::Current().backends.display.ScreenSize(); }

}  // namespace zendalo
