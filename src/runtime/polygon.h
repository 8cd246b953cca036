#pragma once

#include <array>
#include <vector>

#include "runtime/geometry.h"

/// Outlines that do not cross themselves, convex or not, in either winding.
namespace zendalo::polygon {

Rect Bounds(const std::vector<Vec2>& outline);
bool Contains(const std::vector<Vec2>& outline, Vec2 point);
/// Whether `a`, moved by `shift`, shares any area with `b`.
bool Overlap(const std::vector<Vec2>& a, Vec2 shift, const std::vector<Vec2>& b);
bool IsConvex(const std::vector<Vec2>& outline);
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> outline);

}  // namespace zendalo::polygon
