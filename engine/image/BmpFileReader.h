#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/image/DIB4.h"

// Reads loose ".bmp" files into 4-bit images. Uncompressed files of 1, 4, 8,
// 16, 24 and 32 bits per pixel are read, bottom-up or top-down, with
// 40-byte or larger info headers (bit-field masks for 16 and 32 bits).
//
// 4-bit files keep their indices and palette. Every other depth is converted
// by one rule: each pixel takes the index of the nearest colour (smallest
// squared RGB distance, the lower index on a tie) of the file's own palette
// when that palette has 1 to 16 entries, otherwise of StandardPalette; the
// image's palette is then that palette. An index past the end of a file's
// palette is black.
class BmpFileReader {
public:
    // The 16 colours of the Windows default palette, in RGBQUAD order.
    static const std::uint8_t kStandardPalette[DIB4::kColours][kRgbQuadBytes];
    // Larger files are refused unread: a 4096 x 4096 image at 32 bits with
    // room for headers and a palette.
    static constexpr std::uint64_t kMaxFileBytes = 4096ull * 4096 * 4 + 65536;

    // True, with target replaced, when the bytes are a readable bitmap;
    // otherwise target keeps what it had.
    static bool Decode(std::span<const std::uint8_t> file, DIB4* target);
    // Decode of the file at path (UTF-8).
    static bool Load(const std::string& path, DIB4* target);
};
