/*
 * Builds a bitmap file in memory from a 4-bit image, writing its parts in file order through one
 * byte writer.
 */
#include "support/PackBitmap.h"

#include "engine/image/BitmapInfoHeader.h"
#include "engine/files/ByteStream.h"
#include "engine/image/DIB4.h"

std::vector<std::uint8_t> PackBitmapBytes(const DIB4& image) {
    constexpr std::uint32_t kPixelOffset =
        BitmapFileHeader::kBytes + BitmapInfoHeader::kBytes + sizeof image.palette;
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    BitmapFileHeader file;
    file.bfType = BitmapFileHeader::kType;
    // Pixels follow the palette without a gap, so their offset is the sum of the parts before
    // them.
    file.bfOffBits = kPixelOffset;
    file.bfSize = static_cast<std::uint32_t>(kPixelOffset + image.PixelBytes());
    file.Write(out);
    image.Header().Write(out);
    for (const auto& entry : image.palette) {
        out.Bytes(entry);
    }
    out.Bytes({image.Pixels(), image.PixelBytes()});
    return bytes;
}
