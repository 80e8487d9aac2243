#pragma once

#include <cstdint>
#include <cstring>

// A coarse byte grid over the 192 x 144 playing field that tells items
// whether an enemy lies under them. It only affects drawing.
struct OccupancyGrid {
    static constexpr int kRows = 16;
    static constexpr int kColumns = 24;

    std::uint8_t cells[kRows][kColumns] = {};
    float scaleX = 0.125f;       // a column is 8 pixels wide
    float scaleY = 0.11111111f;  // a row is 9 pixels high

    void Clear() { std::memset(cells, 0, sizeof cells); }
    // The cell under a field point; 0 outside the grid.
    std::uint8_t CellAt(float x, float y) const {
        const int column = static_cast<int>(x * scaleX);
        const int row = static_cast<int>(y * scaleY);
        if (column < 0 || column >= kColumns || row < 0 || row >= kRows) {
            return 0;
        }
        return cells[row][column];
    }
};
