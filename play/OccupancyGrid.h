#pragma once

#include <cstdint>
#include <cstring>

struct Rect;
template <class T>
class CollisionBase;

// A coarse byte grid over the 192 x 144 playing field that tells items
// whether an enemy lies under them. It only affects drawing.
struct OccupancyGrid {
    static constexpr int kRows = 16;
    static constexpr int kColumns = 24;

    std::uint8_t cells[kRows][kColumns] = {};
    float scaleX = 0.125f;       // a column is 8 pixels wide
    float scaleY = 0.11111111f;  // a row is 9 pixels high

    void Clear() { std::memset(cells, 0, sizeof cells); }
    // The cell under a field point; 0 outside the grid. A point less than a
    // cell left of or above the field truncates to column or row 0.
    std::uint8_t CellAt(float x, float y) const {
        const int column = Index(x * scaleX);
        const int row = Index(y * scaleY);
        if (column < 0 || column >= kColumns || row < 0 || row >= kRows) {
            return 0;
        }
        return cells[row][column];
    }

    // A scaled coordinate truncated toward zero. Far-off and non-finite
    // values are held to a band well outside the grid first, so that they
    // convert safely and still land outside.
    static int Index(float scaled) {
        constexpr float kBand = 64.0f;
        if (!(scaled > -kBand)) {
            return -static_cast<int>(kBand);
        }
        if (scaled > kBand) {
            return static_cast<int>(kBand);
        }
        return static_cast<int>(scaled);
    }
};

// Marks the cells under every rectangle of a shape placed at (x, y).
void MarkOccupancy(CollisionBase<float>* shape, OccupancyGrid& grid, float x, float y);
// Marks the cells under one rectangle placed at (x, y), with a border two
// cells wide on every side, so that items near an enemy blink too.
void MarkOccupancyRect(const Rect& rect, OccupancyGrid& grid, float x, float y);
