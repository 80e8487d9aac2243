#include "platform/PresentLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PresentLayout, LargestWholeScaleCentredAndCroppedWhenTooSmall) {
    struct Case {
        int w, h;
        PixelRect want;
    };
    const Case cases[] = {
        {160, 144, {0, 0, 160, 144}},
        {320, 288, {0, 0, 320, 288}},
        {640, 576, {0, 0, 640, 576}},
        {1280, 1152, {0, 0, 1280, 1152}},
        {400, 300, {40, 6, 320, 288}},      // between scales: the smaller one
        {641, 577, {0, 0, 640, 576}},       // odd margins round toward zero
        {100, 100, {-30, -22, 160, 144}},   // smaller than the picture: scale 1, cropped evenly
        {159, 1000, {0, 428, 160, 144}},    // one side too small is enough for scale 1
        {0, 0, {-80, -72, 160, 144}},
        {640, 480, {80, 24, 480, 432}},     // the full-screen mode: scale 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(WholeScaleRect(c.w, c.h, 160, 144), c.want);
    }
}

TEST(PresentLayout, FullScreenShowsThe640By480PictureOnAnyDesktop) {
    // A real 640 x 480 mode: as windowed at that size.
    EXPECT_EQ(FullscreenPictureRect(640, 480, 160, 144), (PixelRect{80, 24, 480, 432}));
    // Twice as large: everything doubles.
    EXPECT_EQ(FullscreenPictureRect(1280, 960, 160, 144), (PixelRect{160, 48, 960, 864}));
    // A wide desktop: the 4:3 screen is pillar-boxed, the picture inside it.
    EXPECT_EQ(FitRect(1920, 1080, 640, 480), (PixelRect{240, 0, 1440, 1080}));
    EXPECT_EQ(FullscreenPictureRect(1920, 1080, 160, 144), (PixelRect{420, 54, 1080, 972}));
    // A tall one: letter-boxed.
    EXPECT_EQ(FitRect(1000, 1000, 640, 480), (PixelRect{0, 125, 1000, 750}));
    // Nothing to draw into.
    EXPECT_EQ(FitRect(0, 1000, 640, 480), PixelRect{});
}

}  // namespace
