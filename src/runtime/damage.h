#pragma once

#include "runtime/draw_list.h"

namespace zendalo {

/// Where a picture of `before` must be drawn again to become a picture of `after`, two lists of the same size and
/// background: the pixels, whole pixels from the bottom left, of the triangles that came, went or changed from one to
/// the other (in their vertices, or in their batch's texture, level, version or clip), in rectangles that do not
/// overlap. Outside them each pixel is painted by the same triangles in the same order in both. Where they would take
/// more than `mostAreas` rectangles, they are taken whole on a grid of cells as coarse as it needs to be to take no
/// more. None when the two look the same.
std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after, std::size_t mostAreas = 16);

}  // namespace zendalo
