#pragma once

#include <bit>
#include <cstdint>

// A row of a 4-bit image is a run of little-endian 32-bit words of 8 pixels.
// In memory order each byte holds two pixels, the left one in the high
// nibble, so pixel j of a word sits at bit 4 + 4j - 8 * (j mod 2). Swapping
// the two nibbles of every byte gives linear order, pixel j at bit 4j, where a
// shift by 4k bits moves every pixel k places.
static_assert(std::endian::native == std::endian::little,
              "the word-wise drawing reads pixel bytes as little-endian words");

namespace nibble {

inline constexpr int kPixelsPerWord = 8;

constexpr std::uint32_t SwapNibbles(std::uint32_t w) {
    return ((w >> 4) & 0x0F0F0F0Fu) | ((w & 0x0F0F0F0Fu) << 4);
}

// Bit position of pixel j (0 to 7) in a word in memory order.
constexpr int PixelShift(int j) { return 4 + 4 * j - 8 * (j & 1); }

// The memory-order mask of the pixels first .. first + count - 1 of a word.
constexpr std::uint32_t RunMask(int first, int count) {
    const std::uint32_t linear = count >= kPixelsPerWord ? 0xFFFFFFFFu : (1u << (4 * count)) - 1u;
    return SwapNibbles(linear << (4 * first));
}

// Whole nibbles set wherever a pixel of s is not 0.
constexpr std::uint32_t NonZeroMask(std::uint32_t s) {
    const std::uint32_t m = (((s & 0x77777777u) + 0x77777777u) | s) & 0x88888888u;
    return (m - (m >> 3)) | m;
}

// d with the pixels under mask taken from n.
constexpr std::uint32_t Merge(std::uint32_t d, std::uint32_t n, std::uint32_t mask) {
    return d ^ ((d ^ n) & mask);
}

// One colour index in all 8 pixels.
constexpr std::uint32_t Repeat(std::uint32_t colour) { return (colour & 0xFu) * 0x11111111u; }

}  // namespace nibble

// min(15, (a AND 14) + (b AND 14)) in each of the 8 pixels. Clearing bit 0 of
// every nibble leaves room for the carry of the nibble below, so each pixel's
// sum stays its own; the top nibble's carry would fall off the word, so it is
// added apart, 4 bits lower. Nibbles that carried are set to 15.
constexpr std::uint32_t AddNibblesSaturated(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t sum = (a & 0xEEEEEEEEu) + (b & 0xEEEEEEEEu);
    const std::uint32_t top = ((a >> 4) & 0x0E000000u) + ((b >> 4) & 0x0E000000u);
    const std::uint32_t carried = ((sum & 0x11111110u) >> 4) | (top & 0x10000000u);
    return (sum & 0xEEEEEEEEu) | (carried * 0xFu);
}
