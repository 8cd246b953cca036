/*
 * Works out angles and 2D affine maps, where a map applies its axes first and adds its origin
 * last.
 */
#include "runtime/geometry.h"

namespace zendalo {

float NormalizeDegrees(float degrees) {
    const float turned = std::fmod(degrees, 360.f);
    const float positive = turned < 0 ? turned + 360 : turned;
    // A tiny negative angle plus 360 rounds to exactly 360 in a float, which lies outside the
    // range, so it becomes 0.
    return positive < 360 ? positive : 0;
}

Vec2 Direction(float degrees) {
    if (degrees == 0) return {1, 0};
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

Affine Affine::Of(Vec3 position, float degrees, Vec3 scale) {
    const Vec2 right = Direction(degrees);
    return {right * scale.x, Vec2(-right.y, right.x) * scale.y, scale.z, position};
}

Rect Affine::operator()(const Rect& rect) const {
    const Vec2 size = rect.Size();
    return Rect::Around((*this)(rect.Centre()), glm::abs(xAxis * size.x) + glm::abs(yAxis * size.y));
}

Affine Affine::operator*(const Affine& inner) const {
    return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
            zScale * inner.zScale, (*this)(inner.origin)};
}

Affine Affine::Inverse() const {
    const float factor = IsCollapsed() ? 0 : 1 / Determinant();
    Affine inverse{Vec2(yAxis.y, -xAxis.y) * factor, Vec2(-yAxis.x, xAxis.x) * factor, zScale == 0 ? 0 : 1 / zScale};
    // The origin is still zero here, so this call applies just the inverted axes: scale 2 with
    // origin 6 gives scale 0.5 and origin -3.
    inverse.origin = -inverse(origin);
    return inverse;
}

}  // namespace zendalo
