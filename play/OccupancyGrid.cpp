/*
 * Turns collision rectangles in field pixels into marked cells of the occupancy grid. Marks only
 * add up, so cells stay set until the grid is cleared.
 */
#include "play/OccupancyGrid.h"

#include <algorithm>

#include "play/CollisionRects.h"

void MarkOccupancy(CollisionBase<float>* shape, OccupancyGrid& grid, float x, float y) {
    const std::uint32_t n = shape->Count();
    for (std::uint32_t i = 0; i < n; ++i) {
        MarkOccupancyRect(*shape->Rect(static_cast<std::int32_t>(i)), grid, x, y);
    }
}

void MarkOccupancyRect(const Rect& rect, OccupancyGrid& grid, float x, float y) {
    const float left = rect.left + x;
    const float right = x + rect.right;
    const float top = rect.top + y;
    const float bottom = y + rect.bottom;
    // Upper bounds are exclusive: a rectangle from x 40 to 56 gives 5 - 2 = 3 and 7 + 2 = 9, so
    // columns 3 to 8.
    const int c0 = std::max(OccupancyGrid::Index(left * grid.scaleX) - 2, 0);
    const int c1 = std::min(OccupancyGrid::Index(right * grid.scaleX) + 2, OccupancyGrid::kColumns);
    const int r0 = std::max(OccupancyGrid::Index(top * grid.scaleY) - 2, 0);
    const int r1 = std::min(OccupancyGrid::Index(bottom * grid.scaleY) + 2, OccupancyGrid::kRows);
    // Far off the field the bounds cross, and memset's unsigned size would become huge.
    if (r0 >= r1 || c0 >= c1) {
        return;
    }
    for (int r = r0; r < r1; ++r) {
        std::memset(&grid.cells[r][c0], 1, static_cast<std::size_t>(c1 - c0));
    }
}
