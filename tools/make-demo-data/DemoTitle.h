#pragma once

#include <cstdint>
#include <vector>

class DIB4;

namespace demo {

// Where the title image keeps its sprites. The background tasks read theirs
// from fixed places: the black hole's particles at (64, 0), the penguin at
// (128, 32), the comet's head at (192, 128), the bubble at (192, 160) and the
// comet's trail in the 16 cells from (0, 224).
namespace title {
inline constexpr int kWidth = 256;
inline constexpr int kHeight = 288;
}  // namespace title

// The title's background image, 256 x 288: ground and water tiles, sky,
// hills and clouds, stars, the light and its flare, lamps and twinkles in
// 2 x 2 cell grids, the moon, and the cells of the background tasks.
void PaintTitleImage(DIB4& image);

// The title's script: the music, then a ten-second loop of a road running
// toward a dusk horizon under a swaying camera, with objects of every kind,
// a comet, a black hole, a penguin, a bubble, a raster wave and flat
// sprites.
std::vector<std::uint8_t> TitleScript(const char16_t* music);

}  // namespace demo
