/*
 * Builds the inputs and comparisons that the image tests rely on: bitmap files assembled byte by
 * byte, files and packs on disk, random images, clones and a pixel comparison. Images are written
 * and read through the per-pixel reference functions, so these helpers don't depend on the
 * word-wise drawing under test. File helpers report trouble as test failures instead of returning
 * it.
 */
#include "engine/image/ImageFixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/image/ReferenceDraw.h"
#include "engine/image/BitmapInfoHeader.h"
#include "engine/files/ByteStream.h"
#include "engine/files/PackFile.h"
#include "support/PackBitmap.h"

namespace imagetest {

std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec) {
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which makes 16
    // bytes.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(spec.width) * spec.bits + 31) / 32 * 4;
    // Only behind a 40-byte header do the masks take extra room; a longer header holds them within
    // its own size.
    const std::uint32_t masks = spec.bitFields && spec.infoSize == 40 ? 12 : 0;
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(spec.palette.size()) * 4;
    const std::uint32_t offset = 14 + spec.infoSize + masks + paletteBytes;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(spec.height);

    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    BitmapFileHeader file;
    file.bfType = BitmapFileHeader::kType;
    file.bfSize = offset + imageBytes;
    file.bfOffBits = offset;
    file.Write(out);
    // A negative height marks a file whose first row is the top one.
    BitmapInfoHeader info = BitmapInfoHeader::ForImage(
        spec.width, spec.topDown ? -spec.height : spec.height, static_cast<std::uint16_t>(spec.bits),
        imageBytes);
    info.biSize = spec.infoSize;
    info.biCompression = spec.bitFields ? BitmapInfoHeader::kBitFields : BitmapInfoHeader::kUncompressed;
    // 0xFFFFFFFF means no override, so the palette's own size is written; any other value goes out
    // as it is, even if it disagrees with the palette.
    info.biClrUsed = spec.clrUsed != 0xFFFFFFFF ? spec.clrUsed
                                                 : static_cast<std::uint32_t>(spec.palette.size());
    info.Write(out);
    // Masks: 5-6-5 for 16 bits (to differ from the default 5-5-5), the
    // usual byte lanes for 32 bits.
    const std::uint32_t mask[3] = {spec.bits == 16 ? 0xF800u : 0x00FF0000u,
                                   spec.bits == 16 ? 0x07E0u : 0x0000FF00u,
                                   spec.bits == 16 ? 0x001Fu : 0x000000FFu};
    if (spec.infoSize > 40 || masks != 0) {
        for (std::uint32_t m : mask) out.U32(spec.bitFields ? m : 0);
        // The 40 bytes of fields and 12 of masks make 52, and zeros fill the rest: 72 of them for
        // a 124-byte header. An infoSize above 40 must therefore be at least 52.
        out.Zeros(spec.infoSize > 40 ? spec.infoSize - 52 : 0);
    }
    for (const Rgb& c : spec.palette) {
        out.U8(c.b);
        out.U8(c.g);
        out.U8(c.r);
        out.U8(0);
    }
    for (int r = 0; r < spec.height; ++r) {
        // In a bottom-up file the first row stored is the last of the picture: with height 4, r =
        // 0 takes y = 3.
        const int y = spec.topDown ? r : spec.height - 1 - r;
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < spec.width; ++x) {
            if (spec.bits <= 8) {
                const int perByte = 8 / spec.bits;
                // The leftmost pixel takes the highest bits. At 4 bits, x = 4 goes to byte 2 with
                // shift 4 and x = 5 to the same byte with shift 0. An index must fit its bits, or
                // it spills into the neighbour.
                const int shift = spec.bits * (perByte - 1 - x % perByte);
                row[x / perByte] |= static_cast<std::uint8_t>(spec.index(x, y) << shift);
                continue;
            }
            const Rgb c = spec.colour(x, y);
            if (spec.bits == 24) {
                row[3 * x] = c.b;
                row[3 * x + 1] = c.g;
                row[3 * x + 2] = c.r;
            } else if (spec.bits == 16) {
                // Red 255, green 128, blue 0 gives 0xFC00 as 5-6-5 and 0x7E00 as 5-5-5, so reading
                // with the wrong layout changes the colour.
                const std::uint16_t v = spec.bitFields
                                            ? static_cast<std::uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3)
                                            : static_cast<std::uint16_t>((c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3);
                row[2 * x] = static_cast<std::uint8_t>(v);
                row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            } else {
                row[4 * x] = c.b;
                row[4 * x + 1] = c.g;
                row[4 * x + 2] = c.r;
                row[4 * x + 3] = 0xFF;
            }
        }
        out.Bytes(row);
    }
    return bytes;
}

std::vector<std::uint8_t> MakePackBmp(const DIB4& image) { return PackBitmapBytes(image); }

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The leading :: is needed: without it the name would find this void function itself.
    ASSERT_TRUE(::WriteFile(path, bytes)) << path;
}

void WritePack(const std::string& path, const std::vector<PackItem>& items) {
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> entries;
    for (const PackItem& item : items) {
        entries.emplace_back(item.name, item.data);
    }
    ASSERT_TRUE(::WritePack(path, entries)) << path;
}

DIB4 RandomImage(int w, int h, std::mt19937& rng, std::uint8_t tag) {
    DIB4 image;
    EXPECT_TRUE(image.Create(w, h));
    // Of the 23 values drawn, the eight from -7 to 0 all become colour 0, so about a third of the
    // pixels are transparent.
    std::uniform_int_distribution<int> pixel(-7, 15);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            reference::PutPixel(image, x, y, std::max(0, pixel(rng)));
        }
    }
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& entry : image.palette) {
        for (auto& b : entry) b = static_cast<std::uint8_t>(byte(rng));
    }
    // Set after the random fill, which would overwrite it.
    image.palette[0][kBlue] = tag;
    return image;
}

DIB4 Clone(const DIB4& image) {
    DIB4 copy;
    if (image.HasPixels()) {
        EXPECT_TRUE(copy.Create(image.Width(), image.Height()));
        // Equal sizes give equal strides, so the buffer can be copied whole, padding included.
        std::copy_n(image.Pixels(), image.PixelBytes(), copy.Pixels());
    }
    // Must follow Create, which clears the palette. An image without pixels still passes its
    // palette on.
    std::copy_n(&image.palette[0][0], sizeof image.palette, &copy.palette[0][0]);
    return copy;
}

::testing::AssertionResult SamePixels(const DIB4& a, const DIB4& b) {
    // Sizes come first because the loops below use the bounds of a for both images. Two images of
    // size 0 match.
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return ::testing::AssertionFailure()
               << "sizes " << a.Width() << "x" << a.Height() << " and " << b.Width() << "x"
               << b.Height();
    }
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            // Reading pixel by pixel leaves out the padding: a row of 9 pixels occupies 8 bytes,
            // whose last 7 pixels don't belong to the picture.
            const int pa = reference::GetPixel(a, x, y);
            const int pb = reference::GetPixel(b, x, y);
            if (pa != pb) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << "): " << pa << " vs " << pb;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace imagetest
