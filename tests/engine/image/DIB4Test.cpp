/*
 * Exercises the 4-bit image class: how it sizes its rows, what a refused call or a release leaves
 * behind, and how it loads a bitmap out of a pack file. The load tests share a fixture that writes
 * a pack into a temporary folder and opens it, which has to happen before an entry can be loaded
 * by name. Expected pixels come from the image whose bytes went into the pack, so a load is judged
 * by a round trip.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/image/ImageFixtures.h"
#include "engine/image/ReferenceDraw.h"
#include "engine/image/DIB4.h"
#include "engine/core/GameState.h"
#include "engine/files/PackFile.h"

namespace {

using imagetest::MakePackBmp;
using imagetest::PackItem;
using imagetest::RandomImage;
using imagetest::SamePixels;
using imagetest::TempFolder;

// Four bits per pixel, rounded up to whole 32-bit words: 9 pixels need 36 bits, so two words or 8
// bytes, and 17 pixels need 68 bits, so 12 bytes.
TEST(DIB4, CreateSizesRowsInWholeWords) {
    struct Case {
        int w, h, stride;
    };
    for (const Case& c : {Case{160, 144, 80}, Case{1, 1, 4}, Case{8, 1, 4}, Case{9, 1, 8},
                          Case{17, 3, 12}}) {
        DIB4 image;
        ASSERT_TRUE(image.Create(c.w, c.h));
        EXPECT_EQ(image.Stride(), c.stride) << c.w;
        EXPECT_EQ(image.PixelBytes(), static_cast<std::size_t>(c.stride * c.h));
        const BitmapInfoHeader& h = image.Header();
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.w);
        EXPECT_EQ(h.biHeight, c.h);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, 4);
        EXPECT_EQ(h.biCompression, 0u);
        EXPECT_EQ(h.biSizeImage, static_cast<std::uint32_t>(c.stride * c.h));
        EXPECT_EQ(h.biXPelsPerMeter, 3780);
        EXPECT_EQ(h.biYPelsPerMeter, 3780);
        EXPECT_EQ(h.biClrUsed, 0u);
        EXPECT_EQ(h.biClrImportant, 0u);
    }
}

TEST(DIB4, BadSizesChangeNothingAndFreeEmpties) {
    DIB4 image;
    ASSERT_TRUE(image.Create(9, 2));
    // These two marks, one in the palette and one in the pixels, show below whether a refused
    // Create touched either.
    image.palette[5][kRed] = 0x80;
    reference::PutPixel(image, 3, 1, 7);
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 5}, std::pair{5, -3}}) {
        EXPECT_FALSE(image.Create(w, h));
    }
    EXPECT_EQ(image.Width(), 9);
    EXPECT_EQ(reference::GetPixel(image, 3, 1), 7);
    EXPECT_EQ(image.palette[5][kRed], 0x80);

    image.FreePixels();  // the exit teardown: pixels go, the palette stays
    EXPECT_FALSE(image.HasPixels());
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Stride(), 0);
    EXPECT_EQ(image.palette[5][kRed], 0x80);

    // The palette mark outlived FreePixels, so this Create is what has to clear it.
    ASSERT_TRUE(image.Create(4, 4));
    EXPECT_EQ(image.palette[5][kRed], 0) << "a new image starts with a zero palette";
    image.palette[1][kBlue] = 1;
    image.Free();
    EXPECT_FALSE(image.HasPixels());
    // Free wipes the header and the palette too, where FreePixels kept the palette.
    EXPECT_EQ(image.Header().biSize, 0u);
    EXPECT_EQ(image.palette[1][kBlue], 0);
    image.Free();  // idempotent
}

TEST(DIB4, TheGameScreenIsMadeAtStart) {
    // The instance is shared by the whole process, so the test only reads it through a const
    // reference. The byte count is 80 per row times 144 rows.
    const DIB4& screen = GameState::Instance().screen;
    ASSERT_TRUE(screen.HasPixels());
    EXPECT_EQ(screen.Stride(), 80);
    EXPECT_EQ(screen.PixelBytes(), 11520u);
    EXPECT_EQ(screen.Header().biSizeImage, 11520u);
    EXPECT_EQ(screen.Header().biXPelsPerMeter, 3780);
}

class PackLoad : public testing::Test {
protected:
    // The pack must be complete on disk before the reader opens it. ASSERT_TRUE returns from this
    // function only, so after a failure here the calling test still runs on.
    void Write(const std::vector<PackItem>& items) {
        imagetest::WritePack(folder_.File("data.pck"), items);
        ASSERT_TRUE(pack_.Open(folder_.File("data.pck")));
    }
    // Members are destroyed in reverse order, so the reader goes before the folder that holds its
    // file.
    TempFolder folder_;
    PackFileReader pack_;
    std::mt19937 rng_{5};
};

TEST_F(PackLoad, ReadsHeaderPaletteAndPixelsAsStored) {
    DIB4 original = RandomImage(21, 9, rng_, 0x33);
    std::vector<std::uint8_t> bytes = MakePackBmp(original);
    // The file's own header values replace those of Create.
    bytes[14 + 24] = 0x13;  // biXPelsPerMeter
    bytes[14 + 32] = 16;    // biClrUsed
    bytes[10] = 0;          // bfOffBits: not consulted, the pixels follow the palette
    Write({{u"sprite.bmp", bytes}});

    DIB4 loaded;
    ASSERT_TRUE(loaded.LoadFromPack(&pack_, u"sprite.bmp"));
    EXPECT_TRUE(SamePixels(loaded, original));
    EXPECT_EQ(0, std::memcmp(loaded.palette, original.palette, sizeof loaded.palette));
    EXPECT_EQ(loaded.Stride(), 12);
    // 3780 is 0x0EC4. The patch replaced its low byte alone, hence 0x0E13.
    EXPECT_EQ(loaded.Header().biXPelsPerMeter, 0x0E13);
    EXPECT_EQ(loaded.Header().biClrUsed, 16u);
}

TEST_F(PackLoad, RefusesWhatItCannotReadAndKeepsTheTarget) {
    const DIB4 original = RandomImage(16, 4, rng_);
    const std::vector<std::uint8_t> good = MakePackBmp(original);
    // One damaged variant of the good file: a patch, a cut, or both fields left at their defaults.
    struct Bad {
        std::u16string name;
        std::size_t offset;  // where to patch the good file
        std::vector<std::uint8_t> patch;
        std::size_t keep = 0;  // cut the file to this size when not 0
    };
    // Splits the value low byte first, the order in which bitmap headers store numbers.
    auto u32 = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                         static_cast<std::uint8_t>(v >> 16),
                                         static_cast<std::uint8_t>(v >> 24)};
    };
    // Offsets add the 14 bytes of the file header to a field's place in the info header: 4 is the
    // width, 8 the height, 14 the depth, 16 the compression. A width of 4096 needs 2048 bytes per
    // row, far more than a 16 x 4 file holds. The cut to 60 bytes ends 6 bytes past the two
    // headers.
    const std::vector<Bad> bad = {
        {u"magic.bmp", 0, {'M', 'B'}},
        {u"depth8.bmp", 14 + 14, {8, 0}},
        {u"rle.bmp", 14 + 16, u32(2)},
        {u"core.bmp", 14, u32(12)},
        {u"v5.bmp", 14, u32(124)},
        {u"zero.bmp", 14 + 4, u32(0)},
        {u"wide.bmp", 14 + 4, u32(4097)},
        {u"topdown.bmp", 14 + 8, u32(static_cast<std::uint32_t>(-4))},
        {u"tall.bmp", 14 + 8, u32(4096)},  // legal size, but the entry lacks the pixels
        {u"huge.bmp", 14 + 4, u32(4096)},
        {u"short.bmp", 0, {}, good.size() - 1},
        {u"header.bmp", 0, {}, 60},
    };
    std::vector<PackItem> items;
    for (const Bad& b : bad) {
        // Each variant starts from a fresh copy, so the damage of one case doesn't reach the next.
        std::vector<std::uint8_t> bytes = good;
        std::copy(b.patch.begin(), b.patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(b.offset));
        if (b.keep != 0) bytes.resize(b.keep);
        items.push_back({b.name, bytes});
    }
    items.push_back({u"good.bmp", good});
    Write(items);

    // SamePixels compares sizes and pixels but no palette, so the tag 0x77 in palette entry 0
    // stands in for that check.
    DIB4 target = RandomImage(5, 5, rng_, 0x77);
    const DIB4 before = imagetest::Clone(target);
    for (const Bad& b : bad) {
        EXPECT_FALSE(target.LoadFromPack(&pack_, b.name.c_str()))
            << std::string(b.name.begin(), b.name.end());
        EXPECT_TRUE(SamePixels(target, before));
        EXPECT_EQ(target.palette[0][kBlue], 0x77);
    }
    EXPECT_FALSE(target.LoadFromPack(&pack_, u"missing.bmp"));
    EXPECT_FALSE(target.LoadFromPack(&pack_, nullptr));
    EXPECT_FALSE(target.LoadFromPack(nullptr, u"good.bmp"));
    PackFileReader closed;
    EXPECT_FALSE(target.LoadFromPack(&closed, u"good.bmp"));
    EXPECT_TRUE(SamePixels(target, before));

    // Loading from the same pack into the same target shows that the refusals spoiled neither; the
    // target goes from 5 x 5 to 16 x 4.
    ASSERT_TRUE(target.LoadFromPack(&pack_, u"good.bmp"));
    EXPECT_TRUE(SamePixels(target, original));
}

}  // namespace
