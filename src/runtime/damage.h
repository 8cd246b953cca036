#pragma once

#include "runtime/draw_list.h"

namespace zendalo {

/// Where a picture of `before` must be drawn again to become a picture of `after`, two lists of the same size and
/// background: the areas, in whole pixels from the bottom left, of the triangles that came, went or changed from one
/// to the other (in their vertices, or in their batch's texture, level, version or clip). Outside them each pixel is
/// painted by the same triangles in the same order in both. The areas do not overlap, and there are at most
/// `mostAreas` of them: where there would be more, the nearest are joined into the rectangle around them. None when
/// the two look the same.
std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after, std::size_t mostAreas = 8);

}  // namespace zendalo
