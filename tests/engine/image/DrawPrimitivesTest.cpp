/*
 * Exercises the drawing calls on 4-bit images, which work on words of eight pixels. The early
 * tests pin down the building blocks: saturating addition, pixel order, masks and clipping. The
 * next ones check single copies, stretches and fills against values worked out by hand. The last
 * group feeds random images and rectangles to each copy and to a plain per-pixel reference working
 * on a clone, then compares both the return value and the whole picture. Tinted and silhouette
 * copies take their colour from the global BlitFillColour, so a test sets it before it calls them.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/image/ImageFixtures.h"
#include "engine/image/ReferenceDraw.h"
#include "engine/image/DIB4.h"
#include "engine/image/DIB4Draw.h"

namespace {

using imagetest::Clone;
using imagetest::RandomImage;
using imagetest::SamePixels;
using reference::GetPixel;
using reference::PutPixel;

// The checks here use EXPECT because ASSERT contains a bare return, which a function that returns
// an image can't have.
DIB4 Solid(int w, int h, int colour) {
    DIB4 image;
    EXPECT_TRUE(image.Create(w, h));
    DIB4::FillRect(&image, 0, 0, w, h, static_cast<std::uint8_t>(colour));
    return image;
}

// 1 .. 15 everywhere, different per column, so shifted copies show.
DIB4 Columns(int w, int h) {
    DIB4 image;
    EXPECT_TRUE(image.Create(w, h));
    for (int y = 0; y < h; ++y) {
        // The value is never 0, so a transparent copy skips none of these pixels. Column 15 starts
        // again at 1.
        for (int x = 0; x < w; ++x) PutPixel(image, x, y, 1 + x % 15);
    }
    return image;
}

TEST(NibbleWords, AddNibblesSaturatedTreatsEveryPixelOnItsOwn) {
    // Every pair of values in every position, with the other pixels holding
    // values that would carry into it if the carries leaked.
    for (int position = 0; position < 8; ++position) {
        for (std::uint32_t a = 0; a < 16; ++a) {
            for (std::uint32_t b = 0; b < 16; ++b) {
                // The multiplication binds before the shift. The other pixels are 15 here and 14
                // in the second word, so each of them sums to 28 and overflows, which is the
                // hardest case for the pixel above it.
                const std::uint32_t wa = (0xFFFFFFFFu & ~(0xFu << 4 * position)) | a << 4 * position;
                const std::uint32_t wb = (0xEEEEEEEEu & ~(0xFu << 4 * position)) | b << 4 * position;
                const std::uint32_t sum = AddNibblesSaturated(wa, wb);
                for (int p = 0; p < 8; ++p) {
                    const std::uint32_t na = wa >> 4 * p & 0xF, nb = wb >> 4 * p & 0xF;
                    // The low bit of each operand is dropped before adding: 1 + 1 gives 0, 9 + 0
                    // gives 8, and 8 + 8 reaches 16 and is held at 15.
                    ASSERT_EQ(sum >> 4 * p & 0xF, std::min<std::uint32_t>(15, (na & 14) + (nb & 14)))
                        << "a=" << a << " b=" << b << " at " << position << ", pixel " << p;
                }
            }
        }
    }
    // Random words add mixtures in which some pixels overflow and their neighbours don't. The
    // fixed seed repeats the same words on every run.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t a = rng(), b = rng(), sum = AddNibblesSaturated(a, b);
        for (int p = 0; p < 8; ++p) {
            ASSERT_EQ(sum >> 4 * p & 0xF,
                      std::min<std::uint32_t>(15, (a >> 4 * p & 14) + (b >> 4 * p & 14)));
        }
    }
}

TEST(NibbleWords, PixelOrderInAWord) {
    DIB4 image;
    ASSERT_TRUE(image.Create(8, 1));
    for (int x = 0; x < 8; ++x) PutPixel(image, x, 0, x + 1);
    // Pixel 0 in bits 4-7, pixel 1 in bits 0-3, pixel 2 in bits 12-15, ...
    EXPECT_EQ(image.RowWords(0)[0], 0x78563412u);
    for (int j = 0; j < 8; ++j) {
        // Here >> binds before &, so the word is shifted first and then cut to one pixel. The
        // shifts run 4, 0, 12, 8 and so on, since the first pixel of each byte sits in its high
        // half.
        EXPECT_EQ(image.RowWords(0)[0] >> nibble::PixelShift(j) & 0xF, static_cast<unsigned>(j + 1));
    }
    EXPECT_EQ(nibble::RunMask(0, 8), 0xFFFFFFFFu);
    // The arguments are the first pixel and the number of pixels. Pixel 0 alone covers bits 4-7;
    // the run of two from pixel 1 covers bits 0-3 and 12-15, which isn't one contiguous block.
    EXPECT_EQ(nibble::RunMask(0, 1), 0x000000F0u);
    EXPECT_EQ(nibble::RunMask(1, 2), 0x0000F00Fu);
    // Any pixel other than 0 widens to F, whether it was 1, 8 or 15, and a 0 stays 0.
    EXPECT_EQ(nibble::NonZeroMask(0x10800F00u), 0xF0F00F00u);
}

TEST(ClipBlitRects, MovesBothRectanglesTogether) {
    // The first six numbers go in, the last six are what clipping should leave. In the second row
    // x = -4 moves to 0, so srcX becomes 4 and the width 12, and of the rows 140 to 155 only four
    // fit above 144.
    struct Case {
        int dstX, dstY, srcX, srcY, w, h;
        bool drawn;
        int outDstX, outDstY, outSrcX, outSrcY, outW, outH;
    };
    // Destination 160 x 144, source 32 x 16.
    const Case cases[] = {
        {10, 20, 0, 0, 16, 16, true, 10, 20, 0, 0, 16, 16},
        {-4, 140, 0, 0, 16, 16, true, 0, 140, 4, 0, 12, 4},
        {5, 5, -3, -2, 8, 8, true, 8, 7, 0, 0, 5, 6},
        {150, 0, 20, 0, 16, 16, true, 150, 0, 20, 0, 10, 16},  // cut by the destination
        {0, 0, 24, 10, 16, 16, true, 0, 0, 24, 10, 8, 6},      // cut by the source
        {-16, 0, 0, 0, 16, 16, false, 0, 0, 16, 0, 0, 16},
        {160, 0, 0, 0, 16, 16, false, 160, 0, 0, 0, 0, 16},
        {0, 0, 32, 0, 4, 4, false, 0, 0, 32, 0, 0, 4},
        {0, 0, 0, 0, 16, 0, false, 0, 0, 0, 0, 16, 0},
    };
    for (const Case& c : cases) {
        // ClipBlitRects changes its arguments in place, so it works on copies and the table stays
        // intact.
        int dstX = c.dstX, dstY = c.dstY, srcX = c.srcX, srcY = c.srcY, w = c.w, h = c.h;
        SCOPED_TRACE(testing::Message() << c.dstX << "," << c.dstY << " from " << c.srcX << ","
                                        << c.srcY << " " << c.w << "x" << c.h);
        EXPECT_EQ(ClipBlitRects(dstX, dstY, srcX, srcY, w, h, 160, 144, 32, 16), c.drawn);
        // When nothing is left to draw only the return value is checked, so the output columns of
        // those rows aren't compared.
        if (c.drawn) {
            EXPECT_EQ(dstX, c.outDstX);
            EXPECT_EQ(dstY, c.outDstY);
            EXPECT_EQ(srcX, c.outSrcX);
            EXPECT_EQ(srcY, c.outSrcY);
            EXPECT_EQ(w, c.outW);
            EXPECT_EQ(h, c.outH);
        }
    }
}

TEST(Blit, SpriteHangingOffTheBottomLeftOfTheScreen) {
    DIB4 screen = Solid(160, 144, 0);
    std::mt19937 rng(1);
    const DIB4 sprite = RandomImage(16, 16, rng);
    ASSERT_TRUE(DIB4::Blit(&sprite, &screen, -4, 140, 16, 16, 0, 0));
    for (int y = 0; y < 144; ++y) {
        for (int x = 0; x < 160; ++x) {
            const bool inside = x < 12 && y >= 140;
            // Four sprite columns are cut off on the left, so screen column 0 shows sprite column
            // 4. Pixels of colour 0 are skipped, but the screen is 0 there as well, so the
            // expected value holds for them too.
            const int expected = inside ? GetPixel(sprite, x + 4, y - 140) : 0;
            ASSERT_EQ(GetPixel(screen, x, y), expected) << x << "," << y;
        }
    }
}

TEST(Blit, MisalignedCopyTouchesExactlyItsColumns) {
    DIB4 screen = Solid(32, 10, 0);
    const DIB4 sprite = Columns(16, 8);
    // Source column 4 lands on column 3, so every pixel changes its place within a word, and
    // columns 3 to 14 span the word boundary at 8.
    ASSERT_TRUE(DIB4::Blit(&sprite, &screen, 3, 0, 12, 8, 4, 0));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 3 && x <= 14 && y < 8;
            // Screen column x shows source column x + 1. Column 3 shows source column 4, which
            // holds 5.
            EXPECT_EQ(GetPixel(screen, x, y), inside ? 1 + (x + 1) % 15 : 0) << x << "," << y;
        }
    }
}

TEST(Blit, ColourZeroIsTransparentOnlyForTheTransparentModes) {
    DIB4 src = Solid(8, 1, 0);
    PutPixel(src, 2, 0, 5);
    // One row per copy function; all of them share a signature. The last two fields are the
    // colours expected over a destination of 9 where the source holds 0 and where it holds 5.
    struct Case {
        const char* name;
        bool (*copy)(const DIB4*, DIB4*, int, int, int, int, int, int);
        int atZero, atFive;
    };
    const Case cases[] = {
        {"Blit", &DIB4::Blit, 9, 5},
        {"BlitOpaque", &DIB4::BlitOpaque, 0, 5},
        {"BlitSilhouette", &BlitSilhouette, 9, 12},
        {"BlitTinted", &DIB4::BlitTinted, 9, 15},  // (5 & 14) + (12 & 14) saturates
        {"BlitAdditive", &DIB4::BlitAdditive, 8, 12},  // 8 + 0 and 8 + 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh destination for each mode, since the copy before has changed its own. The
        // additive mode turns 9 into 8 even under source colour 0, because the addition drops the
        // low bit.
        DIB4 dst = Solid(8, 1, 9);
        // Colour 12 in all eight pixels of the word, as the copies apply it word by word.
        BlitFillColour = 0xCCCCCCCCu;
        ASSERT_TRUE(c.copy(&src, &dst, 0, 0, 8, 1, 0, 0));
        EXPECT_EQ(GetPixel(dst, 0, 0), c.atZero);
        EXPECT_EQ(GetPixel(dst, 2, 0), c.atFive);
    }
}

TEST(Blit, AdditiveAndTintedArithmetic) {
    struct Case {
        int d, s, result;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{8, 8, 15}, Case{6, 4, 10}, Case{9, 0, 8}}) {
        DIB4 dst = Solid(1, 1, c.d);
        const DIB4 src = Solid(1, 1, c.s);
        ASSERT_TRUE(DIB4::BlitAdditive(&src, &dst, 0, 0, 1, 1, 0, 0));
        EXPECT_EQ(GetPixel(dst, 0, 0), c.result) << c.d << " + " << c.s;
        DIB4 stretched = Solid(1, 1, c.d);
        // Equal source and destination sizes send the same sum through the stretching copy, which
        // must agree with the plain one.
        ASSERT_TRUE(DIB4::StretchBlitAdditive(&src, &stretched, 0, 0, 1, 1, 0, 0, 1, 1));
        EXPECT_EQ(GetPixel(stretched, 0, 0), c.result) << c.d << " + " << c.s << " stretched";
    }
    // With tint 4, source 3 gives 2 + 4 = 6 and source 14 gives 14 + 4, held at 15. Source 0
    // leaves the 7 alone, odd bit included.
    BlitFillColour = 0x44444444u;
    for (const Case& c : {Case{7, 3, 6}, Case{7, 14, 15}, Case{7, 0, 7}}) {
        DIB4 dst = Solid(1, 1, c.d);
        const DIB4 src = Solid(1, 1, c.s);
        ASSERT_TRUE(DIB4::BlitTinted(&src, &dst, 0, 0, 1, 1, 0, 0));
        EXPECT_EQ(GetPixel(dst, 0, 0), c.result) << "tint of " << c.s;
    }
}

TEST(Blit, NothingToDrawIsReportedAsSuch) {
    DIB4 empty;
    DIB4 dst = Solid(16, 16, 3);
    const DIB4 src = Solid(8, 8, 5);
    EXPECT_FALSE(DIB4::Blit(&empty, &dst, 0, 0, 8, 8, 0, 0));
    EXPECT_FALSE(DIB4::Blit(&src, &empty, 0, 0, 8, 8, 0, 0));
    EXPECT_FALSE(DIB4::Blit(nullptr, &dst, 0, 0, 8, 8, 0, 0));
    EXPECT_FALSE(DIB4::Blit(&src, &dst, 0, 0, 0, 8, 0, 0));
    EXPECT_FALSE(DIB4::Blit(&src, &dst, 0, 0, 8, 0, 0, 0));
    // Each of these three rectangles misses by the smallest step: column 16 of a 16-wide target,
    // rows -8 to -1, and column 8 of an 8-wide source.
    EXPECT_FALSE(DIB4::Blit(&src, &dst, 16, 0, 8, 8, 0, 0));
    EXPECT_FALSE(DIB4::Blit(&src, &dst, 0, -8, 8, 8, 0, 0));
    EXPECT_FALSE(DIB4::Blit(&src, &dst, 0, 0, 8, 8, 8, 0));
    // Either width of a stretch may be the one that is zero, that of the source here and that of
    // the destination next.
    EXPECT_FALSE(DIB4::StretchBlit(&src, &dst, 0, 0, 8, 8, 0, 0, 0, 8));
    EXPECT_FALSE(DIB4::StretchBlit(&src, &dst, 0, 0, 0, 8, 0, 0, 8, 8));
    EXPECT_FALSE(DIB4::StretchBlit(&src, &dst, 16, 0, 8, 8, 0, 0, 8, 8));
    EXPECT_FALSE(DIB4::StretchBlit(&empty, &dst, 0, 0, 8, 8, 0, 0, 8, 8));
    const DIB4 untouched = Solid(16, 16, 3);
    EXPECT_TRUE(SamePixels(dst, untouched));
    // Drawing from an empty sheet is how a missing image shows: nothing.
    EXPECT_FALSE(DIB4::Blit(&empty, &empty, 0, 0, 8, 8, 0, 0));
}

TEST(StretchBlit, NearestNeighbourColumns) {
    const DIB4 src = Columns(16, 1);
    DIB4 wide = Solid(40, 1, 0);
    ASSERT_TRUE(DIB4::StretchBlit(&src, &wide, 0, 0, 32, 1, 0, 0, 16, 1));
    // Each source column appears twice: columns 4 and 5 both show source column 2. Column 32 lies
    // just past the stretch and must stay 0.
    for (int x = 0; x < 32; ++x) EXPECT_EQ(GetPixel(wide, x, 0), GetPixel(src, x / 2, 0)) << x;
    EXPECT_EQ(GetPixel(wide, 32, 0), 0);

    DIB4 narrow = Solid(16, 1, 0);
    ASSERT_TRUE(DIB4::StretchBlit(&src, &narrow, 0, 0, 8, 1, 0, 0, 16, 1));
    // Halving takes the even source columns, so column 3 shows source column 6.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(narrow, x, 0), GetPixel(src, 2 * x, 0)) << x;
    EXPECT_EQ(GetPixel(narrow, 8, 0), 0);

    DIB4 shifted = Solid(16, 1, 0);
    // No scaling here; the start at column 5 tests a run that begins and ends inside a word.
    ASSERT_TRUE(DIB4::StretchBlit(&src, &shifted, 5, 0, 6, 1, 0, 0, 6, 1));
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(GetPixel(shifted, x, 0), x >= 5 && x <= 10 ? GetPixel(src, x - 5, 0) : 0) << x;
    }
}

TEST(StretchBlit, OpaqueWithinOneImage) {
    std::mt19937 rng(3);
    DIB4 image = RandomImage(64, 16, rng);
    DIB4 expected = Clone(image);
    // Source and destination are the same image in both calls, so the reference needs its own
    // clone. The rectangles share rows 2 to 4 but no column, so no pixel is read after it was
    // overwritten.
    ASSERT_TRUE(reference::Stretch(reference::Mode::Opaque, &expected, &expected, 40, 2, 20, 10, 0,
                                   0, 10, 5));
    ASSERT_TRUE(DIB4::StretchBlitOpaque(&image, &image, 40, 2, 20, 10, 0, 0, 10, 5));
    EXPECT_TRUE(SamePixels(image, expected));
}

TEST(FillRect, ClipsAndTakesAbsoluteSizes) {
    DIB4 image = Solid(160, 144, 0);
    ASSERT_TRUE(DIB4::FillRect(&image, 1, 0, 3, 1, 7));
    // A negative size counts by its absolute value and still runs right and down from the corner:
    // columns 1 to 3 of row 2, not row 1.
    ASSERT_TRUE(DIB4::FillRect(&image, 1, 2, -3, -1, 7));
    for (int y : {0, 2}) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(image, x, y), x >= 1 && x <= 3 ? 7 : 0);
    }
    EXPECT_EQ(GetPixel(image, 1, 1), 0);
    EXPECT_TRUE(DIB4::FillRect(&image, 200, 0, 5, 5, 3));   // outside: true, nothing drawn
    EXPECT_FALSE(DIB4::FillRect(&image, 0, 0, 0, 5, 3));
    DIB4 empty;
    EXPECT_FALSE(DIB4::FillRect(&empty, 0, 0, 5, 5, 3));
    // The whole screen, and edges inside one word.
    DIB4 expected = Clone(image);
    // The first rectangle covers everything after clipping, the second stays within the word of
    // columns 8 to 15, the third is cut to 10 x 4, and the fourth straddles the boundary between
    // columns 7 and 8. The fills pile up in both images, so a mismatch would carry over into the
    // later comparisons.
    for (auto [x, y, w, h, c] : {std::tuple{-5, -5, 500, 500, 12}, std::tuple{9, 3, 5, 2, 4},
                                 std::tuple{150, 140, 20, 20, 1}, std::tuple{7, 7, 2, 100, 15}}) {
        ASSERT_TRUE(DIB4::FillRect(&image, x, y, w, h, static_cast<std::uint8_t>(c)));
        ASSERT_TRUE(reference::FillRect(&expected, x, y, w, h, c));
        EXPECT_TRUE(SamePixels(image, expected)) << x << "," << y << " " << w << "x" << h;
    }
}

TEST(SetPixel, OnlyInsideTheImage) {
    DIB4 screen = Solid(160, 144, 0);
    const DIB4 before = Clone(screen);
    for (auto [x, y] : {std::pair{160, 0}, std::pair{-1, 0}, std::pair{0, 144}, std::pair{0, -1}}) {
        DIB4::SetPixel(&screen, x, y, 5);
    }
    EXPECT_TRUE(SamePixels(screen, before));
    DIB4::SetPixel(&screen, 159, 143, 0x3A);  // low 4 bits only
    DIB4::SetPixel(&screen, 0, 0, 4);
    EXPECT_EQ(GetPixel(screen, 159, 143), 0xA);
    // Pixels 158 and 159 share a byte, so the 3 in the upper half of 0x3A would show up here if it
    // weren't masked off.
    EXPECT_EQ(GetPixel(screen, 158, 143), 0);
    EXPECT_EQ(GetPixel(screen, 0, 0), 4);
    DIB4 empty;
    DIB4::SetPixel(&empty, 0, 0, 5);
    EXPECT_FALSE(empty.HasPixels());
}

// ---- the word-wise copies against the per-pixel reference ----------------

using UnscaledCopy = bool (*)(const DIB4*, DIB4*, int, int, int, int, int, int);
using StretchedCopy = bool (*)(const DIB4*, DIB4*, int, int, int, int, int, int, int, int);

// Pairs a copy with the reference mode that states its rule; the name labels failures. A new copy
// function joins the random tests by getting a row in the table.
struct UnscaledMode {
    const char* name;
    UnscaledCopy copy;
    reference::Mode mode;
};
const UnscaledMode kUnscaled[] = {
    {"Blit", &DIB4::Blit, reference::Mode::Blit},
    {"BlitOpaque", &DIB4::BlitOpaque, reference::Mode::Opaque},
    {"BlitSilhouette", &BlitSilhouette, reference::Mode::Silhouette},
    {"BlitTinted", &DIB4::BlitTinted, reference::Mode::Tinted},
    {"BlitAdditive", &DIB4::BlitAdditive, reference::Mode::Additive},
};
struct StretchedMode {
    const char* name;
    StretchedCopy copy;
    reference::Mode mode;
};
// The tinted mode has a row only in the unscaled table.
const StretchedMode kStretched[] = {
    {"StretchBlit", &DIB4::StretchBlit, reference::Mode::Blit},
    {"StretchBlitOpaque", &DIB4::StretchBlitOpaque, reference::Mode::Opaque},
    {"StretchBlitSilhouette", &StretchBlitSilhouette, reference::Mode::Silhouette},
    {"StretchBlitAdditive", &DIB4::StretchBlitAdditive, reference::Mode::Additive},
};

class Differential : public testing::Test {
protected:
    // Both ends are included.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Each test gets a new fixture, so it starts from this seed. An extra draw early in a test
    // changes all the cases after it.
    std::mt19937 rng_{20240611};
};

TEST_F(Differential, UnscaledCopiesMatchThePerPixelRule) {
    for (const UnscaledMode& m : kUnscaled) {
        SCOPED_TRACE(m.name);
        for (int trial = 0; trial < 1500; ++trial) {
            const DIB4 src = RandomImage(Between(1, 40), Between(1, 12), rng_);
            DIB4 dst = RandomImage(Between(1, 48), Between(1, 12), rng_);
            DIB4 expected = Clone(dst);
            // The ranges reach below zero and past the edges on purpose: sizes of zero or less,
            // rectangles cut on any side and rectangles that miss entirely all have to occur.
            const int w = Between(-2, 44), h = Between(-1, 14);
            const int x = Between(-20, dst.Width() + 4), y = Between(-6, dst.Height() + 2);
            const int srcX = Between(-20, src.Width() + 4), srcY = Between(-6, src.Height() + 2);
            // Neither call takes a colour argument, so this must be set before the reference runs
            // and stay unchanged until the copy is done.
            BlitFillColour = nibble::Repeat(static_cast<std::uint32_t>(Between(0, 15)));
            const bool want = reference::Copy(m.mode, &src, &expected, x, y, w, h, srcX, srcY);
            const bool got = m.copy(&src, &dst, x, y, w, h, srcX, srcY);
            // The trial number in the message, together with the fixed seed, leads back to the
            // failing case.
            ASSERT_EQ(got, want) << trial;
            ASSERT_TRUE(SamePixels(dst, expected))
                << "trial " << trial << ": " << w << "x" << h << " from (" << srcX << ", " << srcY
                << ") of " << src.Width() << "x" << src.Height() << " to (" << x << ", " << y
                << ") of " << dst.Width() << "x" << dst.Height();
        }
    }
}

TEST_F(Differential, StretchedCopiesMatchThePerPixelRule) {
    for (const StretchedMode& m : kStretched) {
        SCOPED_TRACE(m.name);
        for (int trial = 0; trial < 1500; ++trial) {
            const DIB4 src = RandomImage(Between(1, 40), Between(1, 12), rng_);
            // Far wider than the source, so that a few source columns can be spread over many
            // words. Widths and heights below start at 0 to include the refusals.
            DIB4 dst = RandomImage(Between(1, 300), Between(1, 12), rng_);
            DIB4 expected = Clone(dst);
            const int w = Between(0, 290), h = Between(0, 16);
            const int srcW = Between(0, 44), srcH = Between(0, 14);
            const int x = Between(-30, dst.Width() + 4), y = Between(-6, dst.Height() + 2);
            const int srcX = Between(-20, src.Width() + 4), srcY = Between(-6, src.Height() + 2);
            BlitFillColour = nibble::Repeat(static_cast<std::uint32_t>(Between(0, 15)));
            const bool want =
                reference::Stretch(m.mode, &src, &expected, x, y, w, h, srcX, srcY, srcW, srcH);
            // The order of the arguments puts the source size last, after the source corner.
            const bool got = m.copy(&src, &dst, x, y, w, h, srcX, srcY, srcW, srcH);
            ASSERT_EQ(got, want) << trial;
            ASSERT_TRUE(SamePixels(dst, expected))
                << "trial " << trial << ": " << srcW << "x" << srcH << " from (" << srcX << ", "
                << srcY << ") of " << src.Width() << "x" << src.Height() << " to " << w << "x" << h
                << " at (" << x << ", " << y << ") of " << dst.Width() << "x" << dst.Height();
        }
    }
}

TEST_F(Differential, CopiesWithinOneImage) {
    // Side by side in one sheet, so words at the seam hold both rectangles.
    for (const UnscaledMode& m : kUnscaled) {
        SCOPED_TRACE(m.name);
        for (int trial = 0; trial < 300; ++trial) {
            DIB4 image = RandomImage(64, 8, rng_);
            DIB4 expected = Clone(image);
            const int w = Between(1, 30), srcX = Between(0, 30);
            // The destination starts 0 to 3 columns after the source ends, so the two never
            // overlap. With srcX 0, w 5 and no gap, columns 0 to 4 go to 5 to 9 and both
            // rectangles use the word of columns 0 to 7. The largest x is 63, the last column,
            // where the copy is cut to what fits.
            const int x = srcX + w + Between(0, 3);
            BlitFillColour = nibble::Repeat(static_cast<std::uint32_t>(Between(0, 15)));
            reference::Copy(m.mode, &expected, &expected, x, 0, w, 8, srcX, 0);
            m.copy(&image, &image, x, 0, w, 8, srcX, 0);
            ASSERT_TRUE(SamePixels(image, expected)) << trial;
        }
    }
}

}  // namespace
