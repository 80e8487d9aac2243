/*
 * Turns a ".bmp" file of 1, 4, 8, 16, 24 or 32 bits per pixel into a DIB4 with a palette of at
 * most 16 colours. Load reads the file into memory and passes the bytes to Decode, which checks
 * headers, palette and pixel data against the file size before it touches a pixel. Decode then
 * picks the target palette, maps each colour to its nearest entry and packs the indices two to a
 * byte. The image is built in a local DIB4 and moved to the target last, so a failure leaves the
 * target alone.
 */
#include "engine/image/BmpFileReader.h"

#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/files/ByteStream.h"
#include "engine/files/RegularFile.h"

// Stored as blue, green, red, reserved, so entry 1 is dark red. Used when a file has no palette or
// one of more than 16 entries.
const std::uint8_t BmpFileReader::kStandardPalette[DIB4::kColours][kRgbQuadBytes] = {
    {0x00, 0x00, 0x00, 0}, {0x00, 0x00, 0x80, 0}, {0x00, 0x80, 0x00, 0}, {0x00, 0x80, 0x80, 0},
    {0x80, 0x00, 0x00, 0}, {0x80, 0x00, 0x80, 0}, {0x80, 0x80, 0x00, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0x00, 0x00, 0xFF, 0}, {0x00, 0xFF, 0x00, 0}, {0x00, 0xFF, 0xFF, 0},
    {0xFF, 0x00, 0x00, 0}, {0xFF, 0x00, 0xFF, 0}, {0xFF, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0},
};

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// One colour channel of a packed pixel, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // Only the lowest unbroken run of set bits counts. The mask 0x7C00 gives shift 10, five bits
    // and max 31.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            const int bits = std::countr_one(m >> shift);
            // Shifting a 32-bit value by 32 is undefined, so the full mask needs its own case.
            max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
        }
    }
    int Value(std::uint32_t pixel) const {
        // An absent channel reads as 0, which also avoids dividing by zero below.
        if (max == 0) {
            return 0;
        }
        // 64 bits, because a wide channel times 255 overflows 32. Adding max / 2 rounds to the
        // nearest: 16 of 31 becomes (4080 + 15) / 31 = 132.
        const std::uint64_t v = ((pixel & mask) >> shift) & max;
        return static_cast<int>((v * 255 + max / 2) / max);
    }
};

struct Palette {
    Rgb colours[256];
    int count = 0;
};

// Uses squared RGB distance. The strict comparison lets the lowest index win a tie, and an empty
// palette gives 0.
int Nearest(const Palette& palette, Rgb c) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < palette.count; ++i) {
        const long dr = c.r - palette.colours[i].r;
        const long dg = c.g - palette.colours[i].g;
        const long db = c.b - palette.colours[i].b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Assembled from bytes, lowest first, so p needs no alignment and the host's byte order does not
// matter.
std::uint32_t LoadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}

// An even x is the high half of its byte, an odd x the low half: x = 5 changes the low half of
// byte 2. index must be 0 to 15, or it spills into the neighbouring pixel.
void PutIndex(std::uint8_t* row, int x, int index) {
    std::uint8_t& byte = row[x >> 1];
    byte = (x & 1) != 0 ? static_cast<std::uint8_t>((byte & 0xF0) | index)
                        : static_cast<std::uint8_t>((byte & 0x0F) | index << 4);
}

}  // namespace

bool BmpFileReader::Decode(std::span<const std::uint8_t> file, DIB4* target) {
    if (target == nullptr) {
        return false;
    }
    ByteReader in(file);
    BitmapFileHeader fileHeader;
    fileHeader.Read(in);
    BitmapInfoHeader info;
    info.Read(in);
    if (!in.Ok() || fileHeader.bfType != BitmapFileHeader::kType) {
        return false;
    }
    // The 40-byte header and its longer versions (52, 56, 108, 124 bytes),
    // which only add fields after the common ones.
    const std::uint32_t headerSize = info.biSize;
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124) {
        return false;
    }
    const int bits = info.biBitCount;
    const bool bitFields = info.biCompression == BitmapInfoHeader::kBitFields;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    if (!(info.biCompression == BitmapInfoHeader::kUncompressed ||
          (bitFields && (bits == 16 || bits == 32)))) {
        return false;
    }
    const bool topDown = info.biHeight < 0;
    const std::int64_t width = info.biWidth;
    // Widened before negating, since the lowest 32-bit value has no positive counterpart.
    const std::int64_t height = topDown ? -std::int64_t{info.biHeight} : info.biHeight;
    if (width < 1 || width > DIB4::kMaxFileSide || height < 1 || height > DIB4::kMaxFileSide) {
        return false;
    }

    // Bit-field masks follow the common fields, inside a longer header or
    // right after a 40-byte one.
    std::uint64_t paletteOffset = BitmapFileHeader::kBytes + std::uint64_t{headerSize};
    // Without bit fields, 16-bit pixels hold five bits per channel and 32-bit pixels eight.
    Channel red(bits == 16 ? 0x7C00u : 0x00FF0000u);
    Channel green(bits == 16 ? 0x03E0u : 0x0000FF00u);
    Channel blue(bits == 16 ? 0x001Fu : 0x000000FFu);
    if (bitFields) {
        const std::uint64_t masks = BitmapFileHeader::kBytes + BitmapInfoHeader::kBytes;
        if (masks + 12 > file.size()) {
            return false;
        }
        red = Channel(LoadU32(file.data() + masks));
        green = Channel(LoadU32(file.data() + masks + 4));
        blue = Channel(LoadU32(file.data() + masks + 8));
        // Here the masks lie between header and palette and push the palette back; a longer header
        // already counts them in its size.
        if (headerSize == BitmapInfoHeader::kBytes) {
            paletteOffset += 12;
        }
    }

    Palette palette;
    const std::uint32_t indexed = bits <= 8 ? 1u << bits : 0u;
    std::uint32_t entries = info.biClrUsed;
    // A count of 0 means a full palette, 16 entries for 4 bits. Deeper files keep their count as
    // it stands, as their palette is optional.
    if (bits <= 8 && (entries == 0 || entries > indexed)) {
        entries = indexed;
    }
    // Palette::colours has room for 256.
    if (entries > 256) {
        return false;
    }
    if (paletteOffset + std::uint64_t{entries} * kRgbQuadBytes > file.size()) {
        return false;
    }
    palette.count = static_cast<int>(entries);
    const std::uint8_t* quads = file.data() + paletteOffset;
    for (int i = 0; i < palette.count; ++i) {
        palette.colours[i] = Rgb{quads[4 * i + kRed], quads[4 * i + kGreen], quads[4 * i + kBlue]};
    }

    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which round up to 16 bytes.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t dataOffset = fileHeader.bfOffBits;
    // Covers the whole pixel area at once, so the loops below read rows without further checks.
    if (dataOffset + rowBytes * static_cast<std::uint64_t>(height) > file.size()) {
        return false;
    }

    DIB4 image;
    if (!image.Create(static_cast<int>(width), static_cast<int>(height))) {
        return false;
    }

    // The palette the indices refer to, and for indexed files the index
    // each file index becomes.
    const bool ownPalette = palette.count >= 1 && palette.count <= DIB4::kColours;
    Palette chosen;
    if (ownPalette) {
        chosen.count = palette.count;
        std::memcpy(image.palette, quads, static_cast<std::size_t>(palette.count) * kRgbQuadBytes);
        // A 4-bit palette is kept byte for byte, reserved bytes included; other depths have them
        // cleared.
        if (bits != 4) {
            for (int i = 0; i < palette.count; ++i) {
                image.palette[i][kReserved] = 0;
            }
        }
    } else {
        chosen.count = DIB4::kColours;
        std::memcpy(image.palette, kStandardPalette, sizeof image.palette);
    }
    for (int i = 0; i < chosen.count; ++i) {
        chosen.colours[i] = Rgb{image.palette[i][kRed], image.palette[i][kGreen],
                                image.palette[i][kBlue]};
    }
    std::uint8_t indexMap[256] = {};
    for (std::uint32_t i = 0; i < indexed; ++i) {
        // An index beyond the file's palette counts as black.
        const Rgb colour = static_cast<int>(i) < palette.count ? palette.colours[i] : Rgb{};
        indexMap[i] = static_cast<std::uint8_t>(Nearest(chosen, colour));
    }

    // No decoded channel is -1, so the first pixel always triggers a search. After that, runs of
    // one colour reuse the last result.
    Rgb lastColour{-1, -1, -1};
    int lastIndex = 0;
    for (std::int64_t r = 0; r < height; ++r) {
        const std::uint8_t* in = file.data() + dataOffset + static_cast<std::uint64_t>(r) * rowBytes;
        // In a bottom-up file of height 10, the first stored row becomes y = 9.
        const int y = static_cast<int>(topDown ? r : height - 1 - r);
        std::uint8_t* out = image.Row(y);
        // The file packs 4-bit pixels as PutIndex does and its palette was copied in order, so
        // rows go over unchanged, without their padding. An odd width rounds up: 5 pixels take 3
        // bytes.
        if (bits == 4) {
            std::memcpy(out, in, static_cast<std::size_t>((width + 1) / 2));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            int index = 0;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. With 1 bit, x = 10 is in byte 1 at
                // shift 7 - 2 = 5.
                const int shift = bits * (perByte - 1 - x % perByte);
                index = indexMap[(in[x / perByte] >> shift) & ((1 << bits) - 1)];
            } else {
                Rgb colour;
                if (bits == 24) {
                    colour = Rgb{in[3 * x + 2], in[3 * x + 1], in[3 * x]};
                } else {
                    const std::uint32_t pixel =
                        bits == 16 ? static_cast<std::uint32_t>(in[2 * x] | in[2 * x + 1] << 8)
                                   : LoadU32(in + 4 * x);
                    colour = Rgb{red.Value(pixel), green.Value(pixel), blue.Value(pixel)};
                }
                if (colour.r != lastColour.r || colour.g != lastColour.g ||
                    colour.b != lastColour.b) {
                    lastColour = colour;
                    lastIndex = Nearest(chosen, colour);
                }
                index = lastIndex;
            }
            PutIndex(out, x, index);
        }
    }
    *target = std::move(image);
    return true;
}

bool BmpFileReader::Load(const std::string& path, DIB4* target) {
    int error = 0;
    const int fd = OpenRegularFileForReading(path, error);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (f == nullptr) {
        // When fdopen fails, the descriptor still belongs to this function; on success fclose
        // closes it.
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    // The size limit is checked before the buffer is allocated.
    ok = ok && size >= 0 && static_cast<std::uint64_t>(size) <= kMaxFileBytes &&
         std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        // An empty vector may have a null data pointer, so fread is skipped for it.
        ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    return ok && Decode(bytes, target);
}
