/*
 * Holds the size, the palette and the packed pixels of an image with two pixels to a byte.
 */
#pragma once

#include <cstdint>
#include <vector>

// A 4-bit image with a 16-colour palette (blue, green, red, reserved).
class DIB4 {
public:
    void Create(int width, int height) {
        width_ = width;
        height_ = height;
        // Rows are padded to whole 4-byte units: width 10 gives (10 + 7) / 8 * 4 = 8 bytes. All
        // pixels start at index 0.
        pixels_.assign(static_cast<std::size_t>((width + 7) / 8 * 4) * height, 0);
    }
    void FreePixels() {
        // clear() alone would keep the capacity. Size and palette stay as they were.
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    bool HasPixels() const { return !pixels_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    std::uint8_t palette[16][4] = {};

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};
