#pragma once

#include <cstdint>

// The demo data's own type face: the 96 printable ASCII characters (0x20 to
// 0x7F) as 5 x 7 dot matrices, one byte per row from the top, bit 4 the
// leftmost column.
namespace demo {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphCount = 96;
inline constexpr char kFirstGlyph = ' ';

// The rows of a character; characters outside the face give the blank.
const std::uint8_t* GlyphRows(char c);

inline bool GlyphDot(char c, int x, int y) {
    return x >= 0 && x < kGlyphWidth && y >= 0 && y < kGlyphHeight &&
           ((GlyphRows(c)[y] >> (kGlyphWidth - 1 - x)) & 1) != 0;
}

}  // namespace demo
