#include "play/SpriteCells.h"

#include <cmath>

#include "play/NormalizeAngle.h"

namespace {

// Half a cell added and wrapped into [0, 360).
float CentredAngle(float angle, std::int32_t cells) {
    const float a = angle + 180.0f / static_cast<float>(cells);
    return NormalizeAngle(&a);
}

// The cell index of an angle in steps of 360 / cells. A non-finite angle
// has no cell and takes the first.
std::int32_t CellIndex(float a, std::int32_t cells) {
    const float q = a / (360.0f / static_cast<float>(cells));
    if (!(q > -2147483648.0f && q < 2147483648.0f)) {
        return 0;
    }
    return static_cast<std::int32_t>(q);
}

// The cell's place in rows of perRow cells.
void PlaceCell(std::int32_t& x, std::int32_t& y, std::int32_t index, std::int32_t perRow, std::int32_t x0,
               std::int32_t y0, std::int32_t cellW, std::int32_t cellH) {
    x = index % perRow * cellW + x0;
    y = index / perRow * cellH + y0;
}

}  // namespace

// The counts are checked before any division, so that a count of 0 never
// turns an infinite or undefined quotient into an integer.
void SpriteCellFromAngle(std::int32_t& x, std::int32_t& y, float angle, std::int32_t cells, std::int32_t rows,
                         std::int32_t x0, std::int32_t y0, std::int32_t cellW, std::int32_t cellH) {
    if (rows == 0 || cells / rows == 0) {
        return;
    }
    PlaceCell(x, y, CellIndex(CentredAngle(angle, cells), cells), cells / rows, x0, y0, cellW, cellH);
}

void SpriteCellFromAngle180(std::int32_t& x, std::int32_t& y, float angle, std::int32_t cells, std::int32_t rows,
                            std::int32_t x0, std::int32_t y0, std::int32_t cellW, std::int32_t cellH) {
    if (rows == 0 || cells / rows == 0) {
        return;
    }
    const float a = static_cast<float>(std::fmod(static_cast<double>(CentredAngle(angle, cells)), 180.0));
    PlaceCell(x, y, CellIndex(a, cells), cells / rows, x0, y0, cellW, cellH);
}

void SpriteCellFromAngle90(std::int32_t& x, std::int32_t& y, float angle, std::int32_t cells, std::int32_t x0,
                           std::int32_t y0, std::int32_t cellW, std::int32_t cellH) {
    if (cells == 0) {
        return;
    }
    const float a = static_cast<float>(std::fmod(static_cast<double>(CentredAngle(angle, cells)), 90.0));
    PlaceCell(x, y, CellIndex(a, cells), cells, x0, y0, cellW, cellH);
}

std::int32_t HalfTurnCell(float angle, float offset) {
    constexpr std::int32_t kFullTurnCells = 32;
    const float turned = angle + offset;
    const float a = static_cast<float>(std::fmod(static_cast<double>(NormalizeAngle(&turned)), 180.0));
    return CellIndex(a, kFullTurnCells);
}
