#include "engine/core/Random.h"

#include <bit>

namespace {
// u32 -> [0, 1]: exact in double, one rounding to float.
float UnitFloat(std::uint32_t r) { return static_cast<float>(static_cast<double>(r) * 0x1p-32); }

// The Mersenne Twister's seeding recurrence for word i.
std::uint32_t SeedWord(std::uint32_t previous, std::uint32_t i) {
    return 1812433253u * (previous ^ (previous >> 30)) + i;
}
}  // namespace

RandomState& RandomState::Global() {
    static RandomState state;
    return state;
}

std::uint32_t RandomU32() { return RandomState::Global().Next(); }

std::int32_t RandomInt(std::int32_t lo, std::int32_t hi) {
    const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
    const std::uint32_t r = RandomU32();
    // A span of 0 is the whole 32-bit range, where the draw itself is the
    // offset.
    const std::uint32_t offset = span == 0 ? r : r % span;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + offset);
}

float RandomFloat() { return UnitFloat(RandomU32()); }

float RandomFloatRange(float a, float b) {
    const double da = a;
    return static_cast<float>(da + (static_cast<double>(b) - da) * static_cast<double>(RandomFloat()));
}

float RandomFloatFromSeed(float seed) { return UnitFloat(SeedHash(std::bit_cast<std::uint32_t>(seed))); }

std::uint32_t SeedHash(std::uint32_t s) {
    const std::uint32_t a = SeedWord(s, 0);
    const std::uint32_t b = SeedWord(a, 1);
    const std::uint32_t c = SeedWord(b, 2);
    const std::uint32_t d = SeedWord(c, 3);
    RandomState state{a, b, c, d};
    return state.Next();
}
