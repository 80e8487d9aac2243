/*
 * Owns the memory of 4-bit images and fills them from pack entries. The pixels, stride and header
 * are set and cleared together, since finding a row takes all three; the palette is separate and
 * outlasts FreePixels. LoadFromPack checks an entry's headers, builds a second image through
 * Create and moves it into this one as its last step.
 */
#include "engine/image/DIB4.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "engine/files/ByteStream.h"
#include "engine/files/PackFile.h"

DIB4::DIB4(DIB4&& other) noexcept { *this = std::move(other); }

DIB4& DIB4::operator=(DIB4&& other) noexcept {
    // Without this check, moving an image to itself would zero its own palette in the last step.
    if (this != &other) {
        pixels_ = std::move(other.pixels_);
        stride_ = std::exchange(other.stride_, 0);
        header_ = std::exchange(other.header_, BitmapInfoHeader{});
        std::memcpy(palette, other.palette, sizeof palette);
        std::memset(other.palette, 0, sizeof other.palette);
    }
    return *this;
}

DIB4::~DIB4() { DIB4::Free(); }

bool DIB4::Create(int width, int height) {
    if (width < 1 || height < 1) {
        return false;
    }
    Free();
    // In 64 bits the product cannot overflow. A row of 9 pixels takes two words, 8 bytes, so 9 x
    // 10 pixels need 80 bytes.
    const std::int64_t stride = StrideFor(width);
    const std::int64_t bytes = stride * height;
    // The header keeps the size in 32 bits; nothing larger is an image.
    if (bytes > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    pixels_.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(bytes / 4)]());
    if (pixels_ == nullptr) {
        return false;
    }
    stride_ = static_cast<int>(stride);
    header_ = BitmapInfoHeader::ForImage(width, height, 4, static_cast<std::uint32_t>(bytes));
    return true;
}

void DIB4::Free() {
    FreePixels();
    std::memset(palette, 0, sizeof palette);
}

void DIB4::FreePixels() {
    pixels_.reset();
    stride_ = 0;
    header_ = BitmapInfoHeader{};
}

namespace {
constexpr std::uint32_t kPaletteBytes = DIB4::kColours * kRgbQuadBytes;
// File header, info header and palette: 14 + 40 + 64 bytes.
constexpr std::uint32_t kPackPixelOffset =
    BitmapFileHeader::kBytes + BitmapInfoHeader::kBytes + kPaletteBytes;  // 118
}  // namespace

bool DIB4::LoadFromPack(PackFileReader* pack, const char16_t* name) {
    if (pack == nullptr || name == nullptr || !pack->IsOpen() || !pack->Find(name)) {
        return false;
    }
    std::uint8_t head[kPackPixelOffset];
    if (!pack->Read(head, sizeof head)) {
        return false;
    }
    ByteReader in(head);
    BitmapFileHeader file;
    file.Read(in);
    BitmapInfoHeader info;
    info.Read(in);
    // The pixels are read from a fixed place, so only the one layout the
    // game's packs use is accepted, and the entry must hold all of them.
    if (!in.Ok() || pack->EntrySize() < sizeof head || file.bfType != BitmapFileHeader::kType ||
        info.biSize != BitmapInfoHeader::kBytes || info.biBitCount != 4 ||
        info.biCompression != BitmapInfoHeader::kUncompressed || info.biWidth < 1 ||
        info.biWidth > kMaxFileSide || info.biHeight < 1 || info.biHeight > kMaxFileSide) {
        return false;
    }
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(StrideFor(info.biWidth)) * static_cast<std::uint64_t>(info.biHeight);
    // A 10 x 10 image has 8-byte rows, so its entry must hold at least 118 + 80 = 198 bytes.
    if (kPackPixelOffset + pixelBytes > pack->EntrySize()) {
        return false;
    }
    DIB4 image;
    if (!image.Create(info.biWidth, info.biHeight)) {
        return false;
    }
    // This read continues where head ended, so no other read of the pack may come between the two.
    if (!pack->Read(image.Pixels(), static_cast<std::uint32_t>(pixelBytes))) {
        return false;
    }
    // The file's own header fields (image size, resolution, colour counts)
    // replace those Create set.
    image.header_ = info;
    // The entries are already in the palette's RGBQUAD order and are copied as they are.
    std::memcpy(image.palette, head + BitmapFileHeader::kBytes + BitmapInfoHeader::kBytes,
                kPaletteBytes);
    *this = std::move(image);
    return true;
}
