/*
 * Compares every target pixel that ScalePicture leaves behind with a value worked out separately
 * in the test. Picture supplies a bottom-up source whose values spell out their own column and
 * row, and each target starts full of a marker, so a wrong source pixel and a write in the wrong
 * place both show up. The first test goes through placements, croppings and clips with a
 * floating-point formula, the second through whole scales with integer division. Targets are read
 * top row first, unlike the source.
 */
#include "platform/PictureScaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The largest source value made here is 0x8F009F (row 143, column 159), so a pixel still holding
// this marker was never written.
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// A picture whose every pixel differs, stored bottom-up: the value names
// the pixel's column and its row counted from the top.
std::vector<std::uint32_t> Picture(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    // The top row goes last in memory: with h = 3 and w = 5, y = 0 fills indices 10 to 14.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[static_cast<std::size_t>(h - 1 - y) * w + x] = 0x10000u * y + x;
    return p;
}

TEST(PictureScaler, EachPixelTakesTheSourcePixelUnderItsCentreInsideTheClipOnly) {
    struct Case {
        const char* what;
        int sourceW, sourceH, targetW, targetH;
        PixelRect to, clip;
    };
    const Case cases[] = {
        {"as it is", 5, 3, 5, 3, {0, 0, 5, 3}, {0, 0, 5, 3}},
        {"a whole scale, placed", 5, 3, 20, 14, {2, 1, 15, 9}, {0, 0, 20, 14}},
        {"x4 of the game's picture", 160, 144, 640, 576, {0, 0, 640, 576}, {0, 0, 640, 576}},
        {"full screen on 1280 x 1024", 160, 144, 1280, 1024, {160, 80, 960, 864}, {0, 0, 1280, 1024}},
        {"a 1920 x 1080 desktop: 6.75 times", 160, 144, 1920, 1080, {420, 54, 1080, 972}, {0, 0, 1920, 1080}},
        {"not a whole scale, either way", 5, 3, 12, 12, {0, 1, 7, 10}, {0, 0, 12, 12}},
        {"larger than the area: cropped both sides", 5, 3, 8, 4, {-3, -1, 15, 6}, {0, 0, 8, 4}},
        {"the clip keeps the bar above free", 5, 3, 10, 9, {0, 0, 10, 6}, {0, 3, 10, 6}},
        {"outside the clip altogether", 5, 3, 10, 6, {0, 0, 5, 3}, {5, 3, 5, 3}},
        {"nothing to scale into", 5, 3, 6, 6, {0, 0, 0, 3}, {0, 0, 6, 6}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> source = Picture(c.sourceW, c.sourceH);
        std::vector<std::uint32_t> target(static_cast<std::size_t>(c.targetW) * c.targetH, kUntouched);
        ScalePicture(source.data(), c.sourceW, c.sourceH, target.data(), c.targetW, c.to, c.clip);
        int wrong = 0;
        for (int y = 0; y < c.targetH; ++y) {
            for (int x = 0; x < c.targetW; ++x) {
                const bool inClip = x >= c.clip.x && x < c.clip.x + c.clip.width && y >= c.clip.y &&
                                    y < c.clip.y + c.clip.height;
                const bool inPicture =
                    x >= c.to.x && x < c.to.x + c.to.width && y >= c.to.y && y < c.to.y + c.to.height;
                std::uint32_t want = kUntouched;
                // A target rectangle of zero width never gets past this test, which keeps the
                // divisions below from dividing by zero.
                if (inClip && inPicture) {
                    // The half picks the pixel's centre: 5 columns over 7 give 0, 1, 1, 2, 3, 3,
                    // 4. With the picture at x = -3 and 15 wide, target column 0 gives 3.5 * 5 /
                    // 15 and so source column 1.
                    const int sx = static_cast<int>(std::floor((x - c.to.x + 0.5) * c.sourceW / c.to.width));
                    const int sy = static_cast<int>(std::floor((y - c.to.y + 0.5) * c.sourceH / c.to.height));
                    want = 0x10000u * sy + sx;
                }
                const std::uint32_t got = target[static_cast<std::size_t>(y) * c.targetW + x];
                // Every mismatch is counted but only the first three are printed, so one broken
                // case cannot flood the log.
                if (got != want && ++wrong <= 3) {
                    ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " is " << std::hex << got
                                  << ", not " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(PictureScaler, AWholeScaleRepeatsEveryPixelScaleByScaleTimes) {
    const std::vector<std::uint32_t> source = Picture(160, 144);
    for (int scale : {1, 2, 3, 4, 6, 8}) {
        const int w = 160 * scale, h = 144 * scale;
        std::vector<std::uint32_t> target(static_cast<std::size_t>(w) * h, kUntouched);
        ScalePicture(source.data(), 160, 144, target.data(), w, {0, 0, w, h}, {0, 0, w, h});
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += target[static_cast<std::size_t>(y) * w + x] != 0x10000u * (y / scale) + x / scale;
        EXPECT_EQ(wrong, 0) << "x" << scale;
    }
}

}  // namespace
