/*
 * Checks the reading of BMP data into a 4-bit image: 4-bit files keep their indices and palette,
 * files with a small palette keep their own colours, and deeper files are matched to the nearest
 * standard colours. The input is mostly built in memory from a BmpSpec, decoded, and read back
 * pixel by pixel. Broken copies show that a refusal leaves the target as it was, and randomly
 * damaged ones that an accepted image stays within its limits. The last two tests have ImageMagick
 * write the bitmap, so the reader is not checked against the fixtures' own writer alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/image/ImageFixtures.h"
#include "engine/image/ReferenceDraw.h"
#include "engine/image/BmpFileReader.h"
#include "engine/image/DIB4.h"
#include "engine/files/PackFile.h"

namespace {

using imagetest::BmpSpec;
using imagetest::MakeBmp;
using imagetest::Rgb;
using imagetest::TempFolder;
using reference::GetPixel;

Rgb Standard(int i) {
    const auto& q = BmpFileReader::kStandardPalette[i];
    return Rgb{q[kRed], q[kGreen], q[kBlue]};
}

Rgb PaletteColour(const DIB4& image, int i) {
    return Rgb{image.palette[i][kRed], image.palette[i][kGreen], image.palette[i][kBlue]};
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// One step right adds 3 and one step down adds 5, modulo 16, so shifted pixels, swapped neighbours
// or a picture turned upside down change the indices. At (7, 7) the sum is 21 + 35 = 56, which
// gives 8.
int Pattern(int x, int y) { return (x * 3 + y * 5) % 16; }

TEST(BmpFileReader, FourBitFilesKeepIndicesAndPalette) {
    for (bool topDown : {false, true}) {
        // The header size moves the palette and the pixels, so a reader with fixed offsets would
        // pass for one size only.
        for (std::uint32_t infoSize : {40u, 108u, 124u}) {
            SCOPED_TRACE(testing::Message() << "top-down " << topDown << ", header " << infoSize);
            BmpSpec spec;
            // 13 pixels fill six and a half bytes, which brings in a half-used last byte and row
            // padding.
            spec.width = 13;
            spec.height = 5;
            spec.topDown = topDown;
            spec.infoSize = infoSize;
            // Duplicate colours, which a nearest-colour rule would merge.
            for (int i = 0; i < 16; ++i) spec.palette.push_back(Rgb{static_cast<std::uint8_t>(i / 2 * 30), 1, 2});
            spec.index = Pattern;
            DIB4 image;
            ASSERT_TRUE(BmpFileReader::Decode(MakeBmp(spec), &image));
            ASSERT_EQ(image.Width(), 13);
            ASSERT_EQ(image.Height(), 5);
            EXPECT_EQ(image.Header().biBitCount, 4);
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 13; ++x) ASSERT_EQ(GetPixel(image, x, y), Pattern(x, y));
            }
            for (int i = 0; i < 16; ++i) EXPECT_TRUE(Same(PaletteColour(image, i), spec.palette[i]));
        }
    }
}

TEST(BmpFileReader, IndexedFilesMapToTheirOwnSmallPalette) {
    // 1 bit: two entries; 8 bits with 5 entries, two of them equal: the
    // index becomes that of the first equal colour.
    BmpSpec one;
    // 19 one-bit pixels end inside the third byte of a row, which is padded to four.
    one.width = 19;
    one.height = 3;
    one.bits = 1;
    one.palette = {Rgb{10, 20, 30}, Rgb{200, 100, 50}};
    one.index = [](int x, int y) { return (x + y) % 2; };
    DIB4 image;
    ASSERT_TRUE(BmpFileReader::Decode(MakeBmp(one), &image));
    for (int x = 0; x < 19; ++x) EXPECT_EQ(GetPixel(image, x, 2), (x + 2) % 2);
    EXPECT_TRUE(Same(PaletteColour(image, 1), one.palette[1]));
    EXPECT_TRUE(Same(PaletteColour(image, 2), Rgb{}));

    BmpSpec eight;
    eight.width = 7;
    eight.height = 2;
    eight.bits = 8;
    eight.palette = {Rgb{0, 0, 0}, Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{255, 0, 0}, Rgb{9, 9, 9}};
    eight.index = [](int x, int) { return x % 5 + (x == 6 ? 200 : 0); };  // 200: past the palette
    ASSERT_TRUE(BmpFileReader::Decode(MakeBmp(eight), &image));
    // x = 3 reads index 3, red like entry 1, and so gives 1. x = 6 stores 1 + 200 = 201, beyond
    // the five entries, and gives 0. Index 4 keeps its place: dropping the duplicate does not
    // close up the palette.
    const int expected[7] = {0, 1, 2, 1, 4, 0, 0};
    for (int x = 0; x < 7; ++x) EXPECT_EQ(GetPixel(image, x, 0), expected[x]) << x;
    EXPECT_TRUE(Same(PaletteColour(image, 4), Rgb{9, 9, 9}));
}

TEST(BmpFileReader, DeepFilesMapToTheStandardPalette) {
    // Colours near standard ones, at every depth with direct colour; an
    // 8-bit file with a full palette goes the same way.
    const Rgb near[4] = {Rgb{250, 5, 3}, Rgb{0, 0, 0}, Rgb{190, 200, 185}, Rgb{120, 130, 120}};
    const int standard[4] = {9, 0, 7, 8};
    struct Depth {
        int bits;
        bool bitFields;
    };
    for (Depth d : {Depth{16, false}, Depth{16, true}, Depth{24, false}, Depth{32, false},
                    Depth{32, true}, Depth{8, false}}) {
        SCOPED_TRACE(testing::Message() << d.bits << " bits" << (d.bitFields ? " with masks" : ""));
        BmpSpec spec;
        spec.width = 9;
        spec.height = 4;
        spec.bits = d.bits;
        spec.bitFields = d.bitFields;
        spec.colour = [&](int x, int y) { return near[(x + y) % 4]; };
        if (d.bits == 8) {
            for (int i = 0; i < 256; ++i) spec.palette.push_back(near[i % 4]);
            // Adding 4 * x uses other palette entries in each column without changing the colour,
            // as the entries repeat every four: at (8, 3) the index is 3 + 32 = 35, which is
            // near[3] again.
            spec.index = [](int x, int y) { return (x + y) % 4 + 4 * x; };
        }
        DIB4 image;
        ASSERT_TRUE(BmpFileReader::Decode(MakeBmp(spec), &image));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 9; ++x) ASSERT_EQ(GetPixel(image, x, y), standard[(x + y) % 4]);
        }
        for (int i = 0; i < 16; ++i) EXPECT_TRUE(Same(PaletteColour(image, i), Standard(i)));
    }
}

TEST(BmpFileReader, RefusesBrokenFilesAndKeepsTheTarget) {
    BmpSpec spec;
    spec.width = 10;
    spec.height = 10;
    spec.bits = 8;
    spec.palette = {Rgb{1, 2, 3}, Rgb{4, 5, 6}};
    spec.index = [](int x, int) { return x % 2; };
    const std::vector<std::uint8_t> good = MakeBmp(spec);
    // Writes value low byte first, as BMP fields are stored, into a copy, so each patched case
    // differs from the good file in one field. The value 0x4142 thus becomes the letters BA in
    // place of BM.
    auto patched = [&](std::size_t at, std::uint32_t value, int bytes) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
        return b;
    };
    // The good file has 120 bytes of pixels: 10 rows of 10 bytes, each padded to 12. An offset of
    // size - 50 leaves room for only 50 of them. 0xFFFFFFF0 + 120 wraps to 104 in 32 bits, which
    // would look like a place inside the file. Height -4097 shows that the size limit holds for
    // top-down files as well.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } bad[] = {
        {"empty", {}},
        {"only the file header", std::vector<std::uint8_t>(good.begin(), good.begin() + 14)},
        {"magic", patched(0, 0x4142, 2)},
        {"core header", patched(14, 12, 4)},
        {"odd header", patched(14, 64, 4)},
        {"width 0", patched(18, 0, 4)},
        {"width 4097", patched(18, 4097, 4)},
        {"height 0", patched(22, 0, 4)},
        {"height -4097", patched(22, static_cast<std::uint32_t>(-4097), 4)},
        {"2 bits", patched(28, 2, 2)},
        {"RLE8", patched(30, 1, 4)},
        {"masks on 8 bits", patched(30, 3, 4)},
        {"palette of 300", patched(46, 300, 4)},
        {"pixels past the end", patched(10, static_cast<std::uint32_t>(good.size() - 50), 4)},
        {"offset wraps", patched(10, 0xFFFFFFF0u, 4)},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
    };
    // The size, one pixel and one palette byte are marked, so a decoder that writes to the target
    // before it has checked the whole file is caught.
    DIB4 target;
    ASSERT_TRUE(target.Create(3, 3));
    target.palette[2][kGreen] = 0x5A;
    reference::PutPixel(target, 1, 1, 9);
    for (const auto& b : bad) {
        EXPECT_FALSE(BmpFileReader::Decode(b.bytes, &target)) << b.what;
        EXPECT_EQ(target.Width(), 3) << b.what;
        EXPECT_EQ(GetPixel(target, 1, 1), 9) << b.what;
        EXPECT_EQ(target.palette[2][kGreen], 0x5A) << b.what;
    }
    // The unpatched file loads into the same target, so the refusals above came from the damage.
    EXPECT_TRUE(BmpFileReader::Decode(good, &target));
    EXPECT_EQ(target.Width(), 10);
}

TEST(BmpFileReader, SurvivesRandomDamage) {
    BmpSpec spec;
    spec.width = 12;
    spec.height = 6;
    spec.bits = 24;
    spec.colour = [](int x, int y) { return Rgb{static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 40), 7}; };
    const std::vector<std::uint8_t> good = MakeBmp(spec);
    std::mt19937 rng(11);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<std::uint8_t> bytes = good;
        const int changes = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < changes; ++i) {
            // The changes fall in the first 70 bytes, where the headers lie and a wrong value
            // upsets sizes and offsets.
            bytes[rng() % 70] = static_cast<std::uint8_t>(rng());
        }
        if (rng() % 4 == 0) bytes.resize(rng() % bytes.size());
        DIB4 image;
        // A damaged file may still decode, for instance when only colours changed, so success is
        // no error; the image must then have pixels and a width within the limit.
        if (BmpFileReader::Decode(bytes, &image)) {
            ASSERT_TRUE(image.HasPixels());
            ASSERT_LE(image.Width(), DIB4::kMaxFileSide);
        }
    }
}

TEST(BmpFileReader, LoadsFilesAndRefusesMissingOnes) {
    TempFolder folder;
    BmpSpec spec;
    spec.bits = 4;
    // All sixteen entries are equal, yet the indices must survive: merging equal colours would
    // turn each index into 0.
    spec.palette.assign(16, Rgb{3, 4, 5});
    spec.index = Pattern;
    imagetest::WriteFile(folder.File("a.bmp"), MakeBmp(spec));
    DIB4 image;
    EXPECT_TRUE(BmpFileReader::Load(folder.File("a.bmp"), &image));
    EXPECT_EQ(GetPixel(image, 7, 7), Pattern(7, 7));
    EXPECT_FALSE(BmpFileReader::Load(folder.File("b.bmp"), &image));
    EXPECT_FALSE(BmpFileReader::Load(folder.Path(), &image)) << "a folder is no file";
    // Nor is a FIFO, which must not keep the game waiting for a writer.
    ASSERT_EQ(::mkfifo(folder.File("c.bmp").c_str(), 0600), 0);
    EXPECT_FALSE(BmpFileReader::Load(folder.File("c.bmp"), &image));
    // Still the width of a.bmp: the three refused loads left the image alone.
    EXPECT_EQ(image.Width(), 8);
}

// ---- a bitmap written by ImageMagick -------------------------------------

class ImageMagickBitmap : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (std::system("command -v convert >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "ImageMagick's convert is not installed (tools/install-deps installs it)";
        }
    }

    // A 21 x 9 picture of 16 distinct colours as a plain PPM, converted.
    std::vector<std::uint8_t> Convert(const std::string& options) {
        std::ostringstream ppm;
        ppm << "P3\n" << kW << " " << kH << "\n255\n";
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const Rgb c = Colour(x, y);
                // The int makes the channel print as a number; an 8-bit value streamed directly
                // would come out as a character.
                ppm << int{c.r} << " " << int{c.g} << " " << int{c.b} << "\n";
            }
        }
        const std::string text = ppm.str();
        imagetest::WriteFile(folder_.File("in.ppm"), std::vector<std::uint8_t>(text.begin(), text.end()));
        // timeout ends a convert that hangs, and the BMP3 prefix fixes the kind of header written,
        // on which the byte offsets in the tests rest.
        const std::string command = "timeout 60 convert '" + folder_.File("in.ppm") + "' " +
                                    options + " 'BMP3:" + folder_.File("out.bmp") + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        // If convert wrote nothing, the vector is empty, and the size assertion in the caller
        // stops the test before it reads a byte.
        std::ifstream in(folder_.File("out.bmp"), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    static Rgb Colour(int x, int y) {
        // The first 16 pixels of row 0 count through the colours, so each of the sixteen surely
        // occurs. i = 3 gives (48, 207, 111); for i = 15 the last channel is 555 % 256 = 43.
        const int i = x < 16 && y == 0 ? x : (x * 7 + y * 3) % 16;
        return Rgb{static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16),
                   static_cast<std::uint8_t>(i * 37 % 256)};
    }

    static constexpr int kW = 21;
    static constexpr int kH = 9;
    TempFolder folder_;
};

TEST_F(ImageMagickBitmap, FourBitFileLoadsIntactFromPackAndFolder) {
    const std::vector<std::uint8_t> bytes = Convert("-colors 16 -type Palette");
    // 14 + 40 bytes of headers and 16 palette entries of 4 bytes make 118, so the palette starts
    // at 54 and the pixels at 118.
    ASSERT_GT(bytes.size(), 118u);
    // Byte 28 holds the bits per pixel; with another depth the fixed offsets below would point at
    // the wrong data.
    ASSERT_EQ(bytes[28], 4) << "ImageMagick wrote another depth";
    imagetest::WritePack(folder_.File("data.pck"), {{u"magick.bmp", bytes}});
    PackFileReader pack;
    ASSERT_TRUE(pack.Open(folder_.File("data.pck")));
    DIB4 fromPack, fromFile;
    ASSERT_TRUE(fromPack.LoadFromPack(&pack, u"magick.bmp"));
    ASSERT_TRUE(BmpFileReader::Load(folder_.File("out.bmp"), &fromFile));
    for (const DIB4* image : {&fromPack, &fromFile}) {
        ASSERT_EQ(image->Width(), kW);
        ASSERT_EQ(image->Height(), kH);
        // Indices and palette exactly as in the file...
        EXPECT_EQ(0, std::memcmp(image->palette, bytes.data() + 54, 64));
        EXPECT_EQ(0, std::memcmp(image->Pixels(), bytes.data() + 118, image->PixelBytes()));
        // ...and they still make the picture.
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Colours are compared here, not indices, because convert chooses the order of the
                // palette.
                ASSERT_TRUE(Same(PaletteColour(*image, GetPixel(*image, x, y)), Colour(x, y)))
                    << x << "," << y;
            }
        }
    }
}

TEST_F(ImageMagickBitmap, TrueColourFileIsConverted) {
    const std::vector<std::uint8_t> bytes = Convert("-type TrueColor");
    ASSERT_GT(bytes.size(), 54u);
    ASSERT_EQ(bytes[28], 24) << "ImageMagick wrote another depth";
    DIB4 image;
    ASSERT_TRUE(BmpFileReader::Decode(bytes, &image));
    // Each pixel is the nearest standard colour of the picture's colour.
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Rgb c = Colour(x, y);
            long best = -1;
            for (int i = 0; i < 16; ++i) {
                const Rgb s = Standard(i);
                const long d = (c.r - s.r) * (c.r - s.r) + (c.g - s.g) * (c.g - s.g) + (c.b - s.b) * (c.b - s.b);
                if (best < 0 || d < best) best = d;
            }
            const Rgb got = PaletteColour(image, GetPixel(image, x, y));
            const long d = (c.r - got.r) * (c.r - got.r) + (c.g - got.g) * (c.g - got.g) + (c.b - got.b) * (c.b - got.b);
            // Comparing distances instead of indices accepts either of two standard colours that
            // are equally near.
            ASSERT_EQ(d, best) << x << "," << y;
        }
    }
}

}  // namespace
