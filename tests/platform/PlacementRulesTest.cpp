#include "platform/PlacementRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

WindowPlacement Placement(int left, int top, int right, int bottom) {
    WindowPlacement p;
    p.normalPosition = {left, top, right, bottom};
    return p;
}

TEST(PlacementRules, RectRoundTripsThroughTheRecord) {
    const WindowPlacement p = PlacementFromRect({100, 50, 640, 576}, WindowPlacement::kShowNormal);
    EXPECT_EQ(p.length, 44u);
    EXPECT_EQ(p.showCmd, WindowPlacement::kShowNormal);
    EXPECT_EQ(p.normalPosition.right, 740);
    EXPECT_EQ(p.normalPosition.bottom, 626);
    PixelRect r;
    ASSERT_TRUE(RectFromPlacement(p, r));
    EXPECT_EQ(r, (PixelRect{100, 50, 640, 576}));
}

TEST(PlacementRules, DamagedRecordsAreRefused) {
    PixelRect r;
    EXPECT_FALSE(RectFromPlacement(WindowPlacement{}, r)) << "all zero: an empty entry";
    EXPECT_FALSE(RectFromPlacement(Placement(100, 100, 50, 200), r)) << "inside out";
    EXPECT_FALSE(RectFromPlacement(Placement(0, 0, 100000, 100), r)) << "absurd size";
    EXPECT_FALSE(RectFromPlacement(Placement(INT_MIN, 0, INT_MAX, 100), r)) << "no overflow";
    // Far away but sane in size: accepted, to be clamped.
    ASSERT_TRUE(RectFromPlacement(Placement(INT_MAX - 100, 0, INT_MAX, 100), r));
    EXPECT_EQ(r.width, 100);
}

TEST(PlacementRules, ClampedOntoTheDisplayItOverlapsMost) {
    const std::vector<PixelRect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        PixelRect in, want;
    };
    const Case cases[] = {
        {{100, 100, 640, 576}, {100, 100, 640, 576}},       // inside: kept
        {{1800, 100, 640, 576}, {1920, 100, 640, 576}},     // mostly on the second
        {{1500, 100, 640, 576}, {1280, 100, 640, 576}},     // mostly on the first
        {{5000, 5000, 640, 576}, {1280, 504, 640, 576}},    // on none: the primary
        {{-300, -20, 320, 288}, {0, 0, 320, 288}},          // half off the top left
        {{0, 0, 2560, 2304}, {0, 0, 1920, 1080}},           // larger than the display
        {{2000, 900, 640, 576}, {2000, 448, 640, 576}},     // second display is shorter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        EXPECT_EQ(ClampToDisplays(c.in, displays), c.want);
    }
    EXPECT_EQ(ClampToDisplays({5000, 5000, 10, 10}, {}), (PixelRect{5000, 5000, 10, 10}));
}

}  // namespace
