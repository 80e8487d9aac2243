#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/image/DIB4.h"

// The drawing helpers the demo sheets' placeholder cells are made with.
namespace demo {

inline constexpr double kPi = 3.14159265358979323846;

// One cell of a sheet: pixels are set relative to its corner, and never
// outside it, so that neighbouring cells stay apart.
struct Cell {
    DIB4& sheet;
    int x, y, size;

    double Centre() const { return (size - 1) / 2.0; }
    void Dot(int px, int py, std::uint8_t colour) const {
        if (px >= 0 && py >= 0 && px < size && py < size) DIB4::SetPixel(&sheet, x + px, y + py, colour);
    }
    // Every pixel whose centre lies within the shape, coloured by `ink`
    // from its offset (dx, dy) to the cell's centre; 0 leaves it.
    template <class Ink>
    void Fill(Ink ink) const {
        for (int py = 0; py < size; ++py) {
            for (int px = 0; px < size; ++px) {
                const std::uint8_t c = ink(px - Centre(), py - Centre());
                if (c != 0) Dot(px, py, c);
            }
        }
    }
    // A line from the centre's offset (ax, ay) to (bx, by), in steps of a
    // quarter pixel.
    void Line(double ax, double ay, double bx, double by, std::uint8_t colour) const {
        const double length = std::hypot(bx - ax, by - ay);
        const int steps = std::max(1, static_cast<int>(length * 4));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            Dot(static_cast<int>(std::lround(Centre() + ax + (bx - ax) * t)),
                static_cast<int>(std::lround(Centre() + ay + (by - ay) * t)), colour);
        }
    }
};

inline double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace demo
