#pragma once

#include <cstdint>
#include <vector>

class DIB4;

// A 4-bit image as the game's packs hold bitmaps: the file header, the
// 40-byte info header, 16 palette entries and the pixel rows right after.
std::vector<std::uint8_t> PackBitmapBytes(const DIB4& image);
