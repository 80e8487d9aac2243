/*
 * Exercises the 32-bit image and the back buffer built on the same interface: creation, reads
 * outside the picture, resizing, filling, copying and the clipping of two rectangles. Most checks
 * number the pixels by position first, so that a pixel found in the wrong place tells where it
 * came from.
 */
#include <gtest/gtest.h>

#include "engine/image/DIB.h"

namespace {

// Pixel (x, y) gets y * 100 + x, so (4, 2) holds 204. Values stay distinct for widths up to 100.
void Number(DIB& dib) {
    for (int y = 0; y < dib.Height(); ++y) {
        for (int x = 0; x < dib.Width(); ++x) dib.Row(y)[x] = static_cast<std::uint32_t>(y * 100 + x);
    }
}

TEST(DIB, CreateGetPixelAndBottomUpRows) {
    DIB dib;
    EXPECT_FALSE(dib.Create(0, 4));
    EXPECT_FALSE(dib.HasPixels());
    ASSERT_TRUE(dib.Create(5, 3));
    EXPECT_EQ(dib.Header().biBitCount, 32);
    EXPECT_EQ(dib.Header().biSizeImage, 60u);
    EXPECT_EQ(dib.Header().biXPelsPerMeter, 3780);
    Number(dib);
    EXPECT_EQ(dib.Pixels()[0], 200u) << "the top row is the last in memory";
    EXPECT_EQ(DIB::GetPixel(&dib, 4, 2), 204u);
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{5, 0}, std::pair{0, -1}, std::pair{0, 3}}) {
        EXPECT_EQ(DIB::GetPixel(&dib, x, y), 0u) << x << "," << y;
    }
    dib.Free();
    EXPECT_EQ(DIB::GetPixel(&dib, 0, 0), 0u);
    EXPECT_EQ(dib.Header().biSize, 0u);
}

TEST(DIB, ResizeKeepsTheTopLeftAndFillsTheRest) {
    DIB dib;
    ASSERT_TRUE(dib.Create(4, 3));
    Number(dib);
    EXPECT_FALSE(dib.Resize(0, 3, 7));
    // Asking for the present size succeeds and keeps the pixels; the fill value 7 isn't used.
    EXPECT_TRUE(dib.Resize(4, 3, 7));
    EXPECT_EQ(DIB::GetPixel(&dib, 3, 2), 203u);
    // From 4 x 3 to 6 x 2: row 2 is dropped, while columns 4 and 5 are new and take the fill
    // colour.
    ASSERT_TRUE(dib.Resize(6, 2, 0xABCDEF));
    EXPECT_EQ(dib.Width(), 6);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(DIB::GetPixel(&dib, 3, 1), 103u);
    EXPECT_EQ(DIB::GetPixel(&dib, 4, 0), 0xABCDEFu);
    ASSERT_TRUE(dib.Resize(6, 4, 9));
    EXPECT_EQ(DIB::GetPixel(&dib, 0, 3), 9u);
    EXPECT_EQ(DIB::GetPixel(&dib, 2, 1), 102u);
}

TEST(DIB, FillAndCopyClip) {
    DIB a, b;
    ASSERT_TRUE(a.Create(6, 4));
    ASSERT_TRUE(b.Create(3, 5));
    // The width -3 counts as 3, so columns 4 to 6 are asked for and the image edge cuts off column
    // 6.
    EXPECT_TRUE(DIB::FillRect(&a, 4, 2, -3, 10, 0x11));  // columns 4 to 5, rows 2 to 3
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(DIB::GetPixel(&a, x, y), x >= 4 && y >= 2 ? 0x11u : 0u) << x << "," << y;
        }
    }
    // A rectangle wholly outside still counts as success; a missing pixel buffer doesn't.
    EXPECT_TRUE(DIB::FillRect(&a, 50, 50, 2, 2, 0x22));
    DIB empty;
    EXPECT_FALSE(DIB::FillRect(&empty, 0, 0, 2, 2, 0x22));

    Number(a);
    EXPECT_TRUE(DIB::Copy(&a, &b, 10, 10));  // cut to 3 x 4
    EXPECT_EQ(DIB::GetPixel(&b, 2, 3), 302u);
    EXPECT_EQ(DIB::GetPixel(&b, 0, 4), 0u);
    EXPECT_FALSE(DIB::Copy(&a, &empty, 2, 2));

    int dstX = -2, dstY = 0, srcX = 0, srcY = -1, w = 5, h = 5;
    // Destination is 3 x 5, source 6 x 4. Moving dstX from -2 to 0 takes srcX to 2 and w to 3;
    // moving srcY from -1 to 0 takes dstY to 1 and h to 4.
    EXPECT_TRUE(ClipDIBRects(dstX, dstY, srcX, srcY, w, h, 3, 5, 6, 4));
    EXPECT_EQ(dstX, 0);
    EXPECT_EQ(srcX, 2);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(dstY, 1);
    EXPECT_EQ(srcY, 0);
    EXPECT_EQ(h, 4);
}

TEST(DIBSection, TheBackBufferStartsAt160By144) {
    DIBSection back;
    // The constructor alone provides the pixels; no Create call comes first.
    ASSERT_TRUE(back.HasPixels());
    EXPECT_EQ(back.Width(), 160);
    EXPECT_EQ(back.Height(), 144);
    EXPECT_EQ(back.Header().biSizeImage, 160u * 144 * 4);
    back.Row(0)[0] = 0x00FF0000;
    EXPECT_TRUE(back.Resize(160, 144));
    // Growing keeps the old picture at the top left and leaves the new area 0.
    ASSERT_TRUE(back.Resize(320, 288));
    EXPECT_EQ(DIB::GetPixel(&back, 0, 0), 0x00FF0000u);
    EXPECT_EQ(DIB::GetPixel(&back, 319, 287), 0u);
    EXPECT_FALSE(back.Resize(0, 10));
    back.Free();
    EXPECT_FALSE(back.HasPixels());
}

}  // namespace
