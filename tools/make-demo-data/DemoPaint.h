#pragma once

#include <cstdint>

#include "engine/image/DIB4.h"

// What the painters of the demo images share: palettes from RGB triples
// and a fixed scatter of positions.
namespace demo {

struct Rgb {
    std::uint8_t r, g, b;
};

inline void SetPalette(DIB4& image, const Rgb (&colours)[DIB4::kColours]) {
    for (int i = 0; i < DIB4::kColours; ++i) {
        image.palette[i][kBlue] = colours[i].b;
        image.palette[i][kGreen] = colours[i].g;
        image.palette[i][kRed] = colours[i].r;
        image.palette[i][kReserved] = 0;
    }
}

// A small, fixed sequence, so the pictures come out the same every time.
struct Scatter {
    std::uint32_t state;
    std::uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

}  // namespace demo
