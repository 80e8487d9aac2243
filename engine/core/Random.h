#pragma once

#include <cstdint>

// Two sources of randomness with different jobs. The xorshift128 generator
// serves presentation only (animation phases, explosions, particles, shake):
// it is never seeded, saved or restored. Everything random that changes play
// comes from RandomFloatFromSeed, whose result depends on its argument alone,
// so a replay gives the same game.

struct RandomState {
    std::uint32_t x = 123456789;
    std::uint32_t y = 362436069;
    std::uint32_t z = 521288629;
    std::uint32_t w = 88675123;

    // One xorshift128 step; returns the new w.
    std::uint32_t Next() {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // The one generator of the game; callers that step it inline use this.
    static RandomState& Global();
};

std::uint32_t RandomU32();
// A value in [lo, hi] (lo <= hi), computed in unsigned arithmetic.
std::int32_t RandomInt(std::int32_t lo, std::int32_t hi);
// In [0, 1]: values of the draw from 2^32 - 128 up round to exactly 1.
float RandomFloat();
float RandomFloatRange(float a, float b);

// A value in [0, 1] that depends only on the 32 bits of `seed`: the bits
// mixed by SeedHash, scaled.
float RandomFloatFromSeed(float seed);
// The mixing of RandomFloatFromSeed on any 32 bits: four words of the
// Mersenne Twister's seeding recurrence, then one xorshift128 step on them.
std::uint32_t SeedHash(std::uint32_t bits);
