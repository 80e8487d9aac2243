#pragma once

#include <cstdint>

// The sheet position of the cell that shows an object turned by `angle`
// degrees: `cells` cells cover a full turn in steps of 360 / cells, each
// centred on its angle, laid out left to right in `rows` rows from (x0, y0).
// Nothing is written when rows is 0 or a row would hold no cell.
void SpriteCellFromAngle(std::int32_t& x, std::int32_t& y, float angle, std::int32_t cells, std::int32_t rows,
                         std::int32_t x0, std::int32_t y0, std::int32_t cellW, std::int32_t cellH);
// The same for sprites that look alike after a half turn (anchor markers,
// reticles, chain links): only the angle modulo 180 picks the cell, so only
// the first cells / 2 of them come out.
void SpriteCellFromAngle180(std::int32_t& x, std::int32_t& y, float angle, std::int32_t cells, std::int32_t rows,
                            std::int32_t x0, std::int32_t y0, std::int32_t cellW, std::int32_t cellH);
// The same for sprites that look alike under a quarter turn: only the angle
// modulo 90 picks the cell, the cells still count for a full turn, in one
// row. Nothing is written when cells is 0.
void SpriteCellFromAngle90(std::int32_t& x, std::int32_t& y, float angle, std::int32_t cells, std::int32_t x0,
                           std::int32_t y0, std::int32_t cellW, std::int32_t cellH);
// The cell (0-15) of a sprite that looks the same after a half turn, in
// steps of 11.25 degrees: angle + offset wrapped into [0, 360) and then into
// [0, 180). Bullets and streaks pass half a step (5.625) to centre the cells
// on their headings.
std::int32_t HalfTurnCell(float angle, float offset);
