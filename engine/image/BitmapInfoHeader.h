#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader;
class ByteWriter;

// The Windows bitmap headers, as they stand in ".bmp" files and in front of
// every image in memory. Rows are bottom-up when biHeight is positive.
struct BitmapInfoHeader {
    static constexpr std::uint32_t kBytes = 40;
    static constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dpi
    static constexpr std::uint32_t kUncompressed = 0;
    static constexpr std::uint32_t kBitFields = 3;

    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;

    // The header an image made in memory carries.
    static BitmapInfoHeader ForImage(std::int32_t width, std::int32_t height,
                                     std::uint16_t bitCount, std::uint32_t imageBytes);

    void Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};
static_assert(sizeof(BitmapInfoHeader) == BitmapInfoHeader::kBytes);

// BITMAPFILEHEADER: what a ".bmp" file puts in front of the info header.
struct BitmapFileHeader {
    static constexpr std::uint32_t kBytes = 14;
    static constexpr std::uint16_t kType = 0x4D42;  // "BM"

    std::uint16_t bfType = 0;
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;

    void Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

// One palette entry in the RGBQUAD byte order.
enum RgbQuadByte : int { kBlue = 0, kGreen = 1, kRed = 2, kReserved = 3 };
inline constexpr std::size_t kRgbQuadBytes = 4;
