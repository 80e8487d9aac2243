#pragma once

// A rectangle in pixels: on the screen, in a window or in a drawable.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};
