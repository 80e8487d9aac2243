#pragma once

// The background scenes of the tests and benchmarks: a background image
// whose cells name themselves by colour, the view put back to its first
// state, a mixed set of objects of every kind, and the hash of the 4-bit
// screen.

#include <cstdint>

#include "stage/BackGroundObject.h"

class BackGroundView;
class DIB4;

namespace backscene {

inline constexpr int kImageWidth = 256;
inline constexpr int kImageHeight = 352;
inline constexpr int kCell = 16;
// Below the grid of cells: a checkered cell of 0 and 2 at (0, 288), then a
// strip of solid colour 4 to the right of it and under it.
inline constexpr int kCheckerX = 0, kCheckerY = 288;
inline constexpr int kStripX = 16, kStripY = 288, kStripColour = 4;
inline constexpr std::uint8_t kCheckerInk = 2;

// The colour of the 16 x 16 cell at column c, row r of the grid above the
// strip: 1 + (c + 3r) mod 15, so the cells of any 2 x 2 block differ.
constexpr std::uint8_t CellColour(int column, int row) {
    return static_cast<std::uint8_t>(1 + (column + 3 * row) % 15);
}

// Paints the image and gives it a palette of 16 distinct greys and hues.
void PaintCellImage(DIB4& image);

// The view as the game starts it: no objects, no scroll, the first camera,
// no flare, animation 1, 1, 1.
void ResetView(BackGroundView& view);

// An object at a world point with a 16 x 16 cell of the grid.
BackGroundObject Object(std::int32_t kind, float x, float y, float z, int column, int row, std::int32_t life);

// n objects of every kind in turn, spread over the view in front of the
// first camera, with long lives.
void AddMixedObjects(BackGroundView& view, int n);

// FNV-1a over the screen's pixel bytes, top row first.
std::uint64_t HashScreen(const DIB4& screen);

}  // namespace backscene
