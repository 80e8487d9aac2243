#pragma once

#include <cstdint>

// A fixed scatter of values over a range, so that every run of a benchmark
// meets the same scene.
struct BenchScatter {
    std::uint32_t state;
    float Next(float range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) * 0x1p-24f * range;
    }
};
