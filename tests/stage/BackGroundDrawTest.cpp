// The background renderer on the cell image: where and how big each kind
// is drawn, which copy it uses, the animation cells, the lens flare, the
// scroll and shake offsets, and hostile values from a script.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "BackGroundFixture.h"

namespace {

using backscene::CellColour;
using backscene::Object;

class Renderer : public BackGroundFixture {
public:
    // One frame: the view's update, then the background pass alone.
    void Frame() {
        Step();
        DrawBackGround();
    }
    // An object projected to (sx, sy) at the depth by the first camera.
    static BackGroundObject At(std::int32_t kind, float sx, float sy, float depth, int column, int row,
                               std::int32_t life = 10) {
        return Object(kind, (sx - 80.0f) * depth, depth, (72.0f - sy) * depth, column, row, life);
    }
};

TEST_F(Renderer, AFixedCellAtTheCentreCoversItsPixelsAndTheScrollMovesSpritesButNotPixels) {
    struct Case {
        const char* what;
        float scroll, shakeX, shakeY;
        const char* box;  // the cell's pixels
        int pixelX;       // where the kind-12 pixel lands
    };
    const Case cases[] = {
        {"scroll 16, no shake", 16, 0, 0, "72..87 x 64..79", 40},
        {"scroll 32: sprites 16 to the left", 32, 0, 0, "56..71 x 64..79", 40},
        {"scroll 0", 0, 0, 0, "88..103 x 64..79", 40},
        {"a shake moves sprites too", 16, 3, -2, "69..84 x 66..81", 40},
    };
    for (const Case& c : cases) {
        view().ClearObjects();
        SetScroll(c.scroll);
        play().shakeX = c.shakeX;
        play().shakeY = c.shakeY;
        view().AddObject(At(3, 80, 72, 1, 2, 3));
        Frame();
        EXPECT_EQ(InkedBox(), c.box) << c.what;
        EXPECT_EQ(CountOnScreen(CellColour(2, 3)), 256) << c.what;
        // The pixel's colour is the low byte of srcX.
        view().ClearObjects();
        BackGroundObject pixel = At(12, 40.5f, 20.5f, 1, 0, 0);
        pixel.srcX = 0x10B;
        view().AddObject(pixel);
        Frame();
        EXPECT_EQ(InkedBox(), std::to_string(c.pixelX) + ".." + std::to_string(c.pixelX) + " x 20..20") << c.what;
        EXPECT_EQ(Pixel(40, 20), 11) << c.what;
    }
}

TEST_F(Renderer, ScaledKindsDivideTheirSizeByTheDepth) {
    struct Case {
        float depth;
        int w, h;  // a 16 x 8 rectangle
        const char* box;
    };
    const Case cases[] = {
        {0.5f, 16, 8, "63..94 x 63..78"},    // 32.5 x 16.5 drawn 32 x 16, corner trunc(80 - 16.25)
        {1.0f, 16, 8, "71..86 x 67..74"},    // 16.5 x 8.5: 16 x 8
        {2.0f, 16, 8, "75..82 x 69..72"},    // 8.5 x 4.5: 8 x 4
        {40.0f, 16, 8, "none"},              // 0.9 x 0.7 truncates to nothing
    };
    for (const Case& c : cases) {
        view().ClearObjects();
        BackGroundObject o = At(1, 80, 72, c.depth, 4, 2);
        o.width = c.w;
        o.height = c.h;
        view().AddObject(o);
        Frame();
        EXPECT_EQ(InkedBox(), c.box) << "depth " << c.depth;
    }
}

// Each kind over a backdrop of colour 4, with the checkered cell of 0 and 2
// at depth 0.5: its size says scaled or fixed, its colours which copy.
TEST_F(Renderer, EveryKindDrawsAtItsSizeWithItsCopy) {
    struct Case {
        std::int32_t kind;
        int size;                   // 32 scaled, 16 fixed
        std::uint8_t under0, under2;  // what the checker's 0 and 2 pixels become
    };
    constexpr std::uint8_t kOpaque0 = 0, kKept = 4, kAdded = 6, kTwo = 2;
    const Case cases[] = {
        {0, 32, kOpaque0, kTwo}, {1, 32, kKept, kTwo}, {2, 32, kKept, kAdded},
        {3, 16, kOpaque0, kTwo}, {4, 16, kKept, kTwo}, {5, 16, kKept, kAdded},
        {6, 32, kOpaque0, kTwo}, {7, 32, kKept, kTwo}, {8, 32, kKept, kAdded},
        {9, 16, kOpaque0, kTwo}, {10, 16, kKept, kTwo}, {11, 16, kKept, kAdded},
        {13, 16, kKept, kAdded},  // the light, without a flare sprite
    };
    for (const Case& c : cases) {
        view().ClearObjects();
        // The backdrop: a fixed 64 x 64 block of the strip, farther away.
        BackGroundObject backdrop = At(3, 80, 72, 4, 0, 0);
        backdrop.srcX = backscene::kStripX;
        backdrop.srcY = backscene::kStripY;
        backdrop.width = backdrop.height = 64;
        view().AddObject(backdrop);
        BackGroundObject probe = At(c.kind, 80, 72, 0.5f, 0, 0);
        probe.srcX = backscene::kCheckerX;
        probe.srcY = backscene::kCheckerY;
        view().AddObject(probe);
        Frame();
        const int left = c.size == 32 ? 63 : 72;
        const int top = c.size == 32 ? 55 : 64;
        const int half = c.size * c.size / 2;
        EXPECT_EQ(CountIn(left, top, c.size, c.size, c.under0), half) << "kind " << c.kind;
        EXPECT_EQ(CountIn(left, top, c.size, c.size, c.under2), half) << "kind " << c.kind;
        EXPECT_EQ(CountOnScreen(kKept), 64 * 64 - (c.under0 == kKept ? half : c.size * c.size))
            << "kind " << c.kind << ": the backdrop around it";
    }
}

TEST_F(Renderer, AnimatedCellsCountDownTheLifeInAGrid) {
    // 2 frames per cell, 4 cells in 2 rows: a 2 x 2 grid from cell (6, 2).
    view().SetCellAnimation(2, 4, 2);
    view().AddObject(At(9, 80, 72, 1, 6, 2, 8));
    const int lifeDrawn[] = {7, 6, 5, 4, 3, 2, 1, 0, -1};
    const int cellShown[] = {3, 3, 2, 2, 1, 1, 0, 0, 3};
    for (int i = 0; i < 9; ++i) {
        Frame();
        ASSERT_EQ(view().objects[0].life, lifeDrawn[i]);
        const int cell = cellShown[i];
        EXPECT_EQ(CountOnScreen(CellColour(6 + cell % 2, 2 + cell / 2)), 256) << "life " << lifeDrawn[i];
    }
}

TEST_F(Renderer, FewerCellsThanRowsDrawOneColumnWithoutDividingByZero) {
    struct Case {
        std::uint8_t cells, rows;
        std::int32_t life;  // at the draw
        int cellRow;        // of the single column
    };
    // 1020 allows cellCount < rows; the columns are then taken as 1.
    const Case cases[] = {{1, 3, 5, 0}, {2, 3, 1, 1}, {2, 3, 0, 0}, {3, 4, 2, 2}};
    for (const Case& c : cases) {
        view().ClearObjects();
        view().SetCellAnimation(1, c.cells, c.rows);
        view().AddObject(At(10, 80, 72, 1, 3, 1, c.life + 1));
        Frame();
        EXPECT_EQ(CountOnScreen(CellColour(3, 1 + c.cellRow)), 256) << int{c.cells} << " cells, " << int{c.rows} << " rows";
        EXPECT_EQ(view().rows, c.rows) << "the stored bytes stay";
    }
}

// The flare sprite is the solid 16 x 16 cell of colour 2 and the light
// draws nothing of its own, so a pixel's value is 2 times the number of
// flare sprites over it, and the ink adds up to 2 times their areas.
TEST_F(Renderer, TheLensFlareLiesOnTheLineThroughTheCentreInsideTheScreenOnly) {
    view().flare = {16, 0, 16, 16};
    ASSERT_EQ(CellColour(1, 0), 2);
    constexpr int kAreas = 8 * 8 + 16 * 16 + 32 * 32 + 48 * 48;  // k = 1, 2, 4, 5
    struct Case {
        const char* what;
        float sx, sy;
        const char* box;
        int ink;
    };
    const Case cases[] = {
        // All four centred on the light: 8 x 8 at (76, 68) ... 48 x 48 at (56, 48).
        {"at the centre", 80, 72, "56..103 x 48..95", 2 * kAreas},
        // Steps of (10, -6) toward the centre: centres (100, 60), (90, 66),
        // (70, 78) and (60, 84).
        {"right of and above the centre", 110, 54, "36..103 x 56..107", 2 * kAreas},
        {"just inside the right edge", 159.5f, 72, "", -1},
        {"at x = 160", 160, 72, "none", 0},
        {"beyond x = 160", 200, 72, "none", 0},
        {"at y = 0", 80, 0, "none", 0},
        {"at x = 0", 0, 72, "none", 0},
    };
    for (const Case& c : cases) {
        view().ClearObjects();
        BackGroundObject light = At(13, c.sx, c.sy, 1, 0, 0);
        light.width = light.height = 0;
        view().AddObject(light);
        Frame();
        int ink = 0;
        for (std::uint8_t v = 1; v < 16; ++v) {
            ink += v * CountOnScreen(v);
        }
        if (c.ink < 0) {
            EXPECT_GT(ink, 0) << c.what;
            continue;
        }
        EXPECT_EQ(InkedBox(), c.box) << c.what;
        EXPECT_EQ(ink, c.ink) << c.what;
    }
    // At the centre all four cover the middle 8 x 8.
    view().ClearObjects();
    BackGroundObject light = At(13, 80, 72, 1, 0, 0);
    light.width = light.height = 0;
    view().AddObject(light);
    Frame();
    EXPECT_EQ(CountIn(76, 68, 8, 8, 8), 64);
}

TEST_F(Renderer, NothingBehindTheCameraIsDrawnWhateverItsKind) {
    for (std::int32_t kind = 0; kind <= 13; ++kind) {
        view().AddObject(Object(kind, 0, -1, 0, kind, 0, 10));
        view().AddObject(Object(kind, 0, 0, 0, kind, 1, 10));  // on the eye's plane
    }
    // Kinds outside 0..13, in front of the camera.
    for (std::int32_t kind : {14, -1, std::numeric_limits<std::int32_t>::min()}) {
        view().AddObject(At(kind, 80, 72, 1, 1, 1));
    }
    Frame();
    EXPECT_EQ(InkedBox(), "none");
    for (const BackGroundObject& o : view().objects) {
        if (o.kind >= 0 && o.kind <= 13) {
            EXPECT_EQ(o.depth, -1.0f) << "kind " << o.kind;
        }
    }
}

// What a damaged script can put into the view: every conversion saturates,
// an object at no number or of infinite size is skipped, sums of positions
// and cell offsets are taken in 64 bits. The sanitizer build fails on any
// undefined conversion or overflow.
TEST_F(Renderer, HostileValuesAreSkippedOrClippedAndASpriteAtTheEyeFillsTheScreen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    view().SetCellAnimation(255, 255, 1);
    view().flare = {kMax, kMin, kMax, kMax};
    const float places[][3] = {
        {nan, 1, 0}, {0, nan, 0}, {0, 1, nan}, {inf, 1, 0}, {-inf, 1, -inf}, {0, inf, 0},
        {3.0e38f, 1, -3.0e38f}, {1, 1.0e-30f, 1}, {0, 1.0e-45f, 0}, {-3.0e38f, 0.5f, 3.0e38f},
    };
    for (std::int32_t kind = 0; kind <= 13; ++kind) {
        for (const auto& p : places) {
            view().AddObject(Object(kind, p[0], p[1], p[2], 0, 0, kMax));
        }
        BackGroundObject huge = Object(kind, 0, 1, 0, 0, 0, kMin + 1);
        huge.srcX = kMax;
        huge.width = kMax;
        huge.height = kMin;
        view().AddObject(huge);
        huge.srcX = kMin;
        huge.srcY = kMax;
        huge.width = kMin;
        huge.height = kMax;
        view().AddObject(huge);
    }
    Frame();
    Frame();
    // A scaled cell a millionth in front of the eye covers every pixel.
    view().ClearObjects();
    view().AddObject(Object(0, 0, 1.0e-6f, 0, 5, 5, 3));
    Frame();
    EXPECT_EQ(CountOnScreen(CellColour(5, 5)), 160 * 144);
}

}  // namespace
