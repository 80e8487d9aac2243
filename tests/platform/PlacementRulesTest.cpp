#include "platform/PlacementRules.h"

#include <algorithm>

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

// The record keeps the outer rectangle; the client area comes back inside
// the frame and below the bar, and never smaller than the game picture.
TEST(PlacementRules, TheOuterRectangleGivesTheClientAreaBackAtLeastThePictureSize) {
    // A bar that wraps below 320 pixels of width, as the menu does.
    const auto bar = [](int width) { return width < 320 ? 38 : 19; };
    struct Case {
        const char* what;
        PixelRect outer;
        WindowFrame frame;
        PixelRect client;
    };
    const Case cases[] = {
        {"no frame", {100, 50, 640, 595}, {}, {100, 69, 640, 576}},
        {"a frame", {100, 50, 646, 624}, {26, 3, 3, 3}, {103, 95, 640, 576}},
        {"1 x 1, no frame", {300, 200, 1, 1}, {}, {300, 238, 160, 144}},
        {"1 x 1 inside a frame", {300, 200, 1, 1}, {26, 3, 3, 3}, {303, 264, 160, 144}},
        {"wide but flat", {0, 0, 800, 40}, {}, {0, 19, 800, 144}},
        {"narrow but tall", {0, 0, 100, 700}, {}, {0, 38, 160, 662}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect client = ClientFromOuter(c.outer, c.frame, bar, 160, 144);
        EXPECT_EQ(client, c.client);
        // What is stored again is where the frame was (grown where it had to).
        const PixelRect outer = OuterFromClient(client, c.frame, bar(client.width));
        EXPECT_EQ(outer.x, c.outer.x);
        EXPECT_EQ(outer.y, c.outer.y);
        EXPECT_EQ(outer.width, std::max(c.outer.width, 160 + c.frame.left + c.frame.right));
        EXPECT_EQ(ClientFromOuter(outer, c.frame, bar, 160, 144), client) << "a round trip keeps it";
    }
}

}  // namespace
