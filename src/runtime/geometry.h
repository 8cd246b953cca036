#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/record.h"

namespace zendalo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

/// Moves at most `step` along the straight line, and lands exactly on the target.
template <class V>
V MoveTowards(V from, V to, float step) {
    const float distance = glm::distance(from, to);
    return distance <= step ? to : from + (to - from) * (step / distance);
}

/// The same angle in [0, 360).
float NormalizeDegrees(float degrees);
/// The unit vector at that angle, counter-clockwise from the x axis.
Vec2 Direction(float degrees);

struct Rect {
    Vec2 min, max;

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.f, centre + size / 2.f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    Rect Intersection(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    Rect Grown(float margin) const { return {min - margin, max + margin}; }

    bool operator==(const Rect&) const = default;
};

/// A map of the plane, with a depth that is only scaled and shifted: all that an orthographic view can show.
struct Affine {
    Vec2 xAxis{1, 0}, yAxis{0, 1};
    float zScale = 1;
    Vec3 origin;

    static Affine Of(Vec3 position, float degrees, Vec3 scale);

    Vec3 operator()(Vec3 p) const { return origin + Vec3(xAxis * p.x + yAxis * p.y, zScale * p.z); }
    Vec2 operator()(Vec2 p) const { return Vec2(origin) + xAxis * p.x + yAxis * p.y; }
    /// The smallest upright rectangle around the mapped one.
    Rect operator()(const Rect& rect) const;
    Affine operator*(const Affine& inner) const;

    /// A collapsed axis maps everything to 0.
    Affine Inverse() const;
    bool IsCollapsed() const { return Determinant() == 0; }
    float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    Vec2 Scale() const { return {glm::length(xAxis), glm::length(yAxis)}; }
};

/// Channels from 0 to 1, alpha not multiplied in.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return {static_cast<float>(rgb >> 16 & 0xff) / 255, static_cast<float>(rgb >> 8 & 0xff) / 255,
                static_cast<float>(rgb & 0xff) / 255, alpha};
    }
    static constexpr Color Grey(float value, float alpha = 1) { return {value, value, value, alpha}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color MixedWith(Color o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;

    RECORD_FIELDS(r, g, b, a)
};

inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color transparent{1, 1, 1, 0};

template <glm::length_t length>
struct Codec<glm::vec<length, float>> {
    static Json Write(const glm::vec<length, float>& vector, Linker*) {
        Json::Array items;
        for (int i = 0; i < length; ++i) items.emplace_back(vector[i]);
        return items;
    }
    static void Read(const Json& json, glm::vec<length, float>& vector, Linker*) {
        if (json.AsArray().size() != length) throw JsonError("expected " + std::to_string(length) + " numbers");
        for (int i = 0; i < length; ++i) vector[i] = detail::FiniteFloat(json.AsArray()[i]);
    }
};

}  // namespace zendalo
