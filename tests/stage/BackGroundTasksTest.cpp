// The background tasks as the stage events make them, stepped through the
// game's frames: the bubble and its burst, the comet's trail, the black
// hole, the penguin, the flat sprites and the raster wave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "BackGroundFixture.h"
#include "frontend/BackWhiteFade.h"
#include "play/LineEffects.h"
#include "stage/BackImage.h"
#include "stage/BackObjectBlackHole.h"
#include "stage/BackObjectBubble.h"
#include "stage/BackObjectComet.h"
#include "stage/BackObjectPenguin.h"
#include "stage/BackRasterEffect.h"

namespace {

using backscene::CellColour;
// The extremes stand in for lives and frame counts where adding or subtracting one would overflow.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class BackTasks : public BackGroundFixture {
public:
    // The angle is in degrees and 0 points right. With the default speed of 0 the bubble stays
    // exactly where it is put, which the boundary cases rely on.
    static StageEvent& Bubble(StageScriptWriter& script, float x, float y, float angle = 0, float speed = 0) {
        return script.Add(0, 1014).SetF32(0, x).SetF32(1, y).SetF32(2, angle).SetF32(3, speed);
    }
    // The start is fixed at (0, 60, 0), so the tests vary the velocity alone.
    static StageEvent& Comet(StageScriptWriter& script, float vx, float vy, float vz) {
        return script.Add(0, 1015).SetF32(0, 0).SetF32(1, 60).SetF32(2, 0).SetF32(3, vx).SetF32(4, vy).SetF32(5, vz);
    }
    // A still sprite of the 16 x 16 cell (column, row) at the screen point.
    static StageEvent& Still(StageScriptWriter& script, std::int32_t frame, float x, float y, int column, int row,
                             std::int32_t life) {
        // Column and row count cells and are turned into source pixels here: cell (7, 2) starts at
        // (112, 32).
        return script.Add(frame, 1026)
            .SetF32(0, x)
            .SetF32(1, y)
            .SetI32(2, column * 16)
            .SetI32(3, row * 16)
            .SetI32(4, 16)
            .SetI32(5, 16)
            .SetI32(6, life);
    }

    // How many of the coming frames the view holds objects after, and the
    // most it held.
    int FramesWithObjects(int frames) {
        // Counts the frames that end with a non-empty object list. Callers that have already
        // stepped once add 1 for that frame.
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            n += view().objects.empty() ? 0 : 1;
        }
        return n;
    }

    // The palette is passed as a reference to the array, so sizeof gives its full size. As a plain
    // array parameter it would decay to a pointer and just the first few bytes would be compared.
    bool PaletteIs(const PaletteEntries& palette) const {
        return std::memcmp(gs.backImage.palette, palette, sizeof palette) == 0;
    }
};

// The offset, ship minus bubble, has to satisfy -32 <= d < 32 on both axes. The 31.5 case lies
// about 44.5 pixels away along the diagonal and still touches, so the area is a square and not a
// circle.
TEST_F(BackTasks, APlayerOrDecoyTouchesTheBubbleFrom32PixelsLeftOrAboveButNotRightOrBelow) {
    struct Case {
        const char* what;
        float dx, dy;
        std::uint8_t decoy;
        bool touches;
    };
    const Case cases[] = {
        {"32 to the left", -32, 0, 0, true},   {"32 above", 0, -32, 0, true},
        {"32 to the right", 32, 0, 0, false},  {"32 below", 0, 32, 0, false},
        {"31.5 right and below", 31.5f, 31.5f, 0, true},
        {"a decoy 32 to the left", -32, 0, 1, true},
        {"33 to the left", -33, 0, 0, false},
    };
    for (const Case& c : cases) {
        ResetBackGround();
        AddShip(100 + c.dx, 70 + c.dy, c.decoy);
        StageScriptWriter script;
        Bubble(script, 100, 70);
        RunScript(script);
        // The touch already happens on the first frame; the second shows that it stays set.
        Step(2);
        const BackObjectBubble* bubble = First<BackObjectBubble>();
        ASSERT_NE(bubble, nullptr) << c.what;
        EXPECT_EQ(bubble->touched, c.touches ? 1 : 0) << c.what;
    }
}

TEST_F(BackTasks, ATouchedBubbleSlowsAndBurstsOnThe97thFrameWithTheFlagAndAWhiteFlash) {
    PaletteEntries original;
    std::memcpy(original, gs.backImage.palette, sizeof original);
    // Exactly 32 left of the bubble, the last touching offset. After the first move the bubble is
    // at 101 and the offset would be -33, so this touch also shows that the test is made before
    // the move.
    AddShip(68, 70);
    StageScriptWriter script;
    Bubble(script, 100, 70, 0, 1.0f);  // drifting right at 1 pixel a frame
    RunScript(script);
    Step();  // the frame of the touch
    BackObjectBubble* bubble = First<BackObjectBubble>();
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(bubble->touched, 1);
    ASSERT_EQ(bubble->x, 101.0f);
    Step();
    EXPECT_EQ(bubble->vx, 0.95f) << "the drift slows by 5 % a frame";
    // The count starts on the frame after the touch, so in the frame numbers used below it equals
    // frame - 1.
    EXPECT_EQ(bubble->touchCount, 1);
    std::vector<int> ringFrames;
    // Records the rings born on the frame just stepped. It has to be called after each step, since
    // a ring has frame 1 just once.
    const auto newRings = [&](int frame) {
        for (Task* t = tasks().FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
             t = t->next) {
            const auto* ring = dynamic_cast<const RingEffect*>(t);
            if (ring != nullptr && ring->frame == 1) {
                ringFrames.push_back(frame);
                EXPECT_EQ(t, tasks().FirstInLayer(TaskLayer::Effect)) << "at the front of layer 5";
                EXPECT_TRUE(ring->radius == 512.0f && ring->shrink == 0 && ring->duration >= 32 && ring->duration <= 256);
                // The bubble has already moved when this runs, so its speed is taken off again to
                // get the position at which the ring was made.
                EXPECT_TRUE(ring->x == bubble->x - bubble->vx && ring->y == 70.0f) << "where the bubble was";
            }
        }
    };
    newRings(2);
    // Up to the 96th frame after the touch there may be neither flag nor flash, which pins the
    // burst to the single step after this loop.
    for (int frame = 3; frame <= 97; ++frame) {
        Step();
        newRings(frame);
        ASSERT_EQ(play().scriptFlags[0], 0) << frame;
        ASSERT_EQ(CountOf<BackWhiteFade>(TaskLayer::System), 0) << frame;
    }
    // One ring each 8 frames, from count 1 to count 89: (90 - 2) / 8 + 1 = 12. Frame 98 would be
    // the next in line, but there the bubble bursts.
    EXPECT_EQ(ringFrames, (std::vector<int>{2, 10, 18, 26, 34, 42, 50, 58, 66, 74, 82, 90})) << "12 rings";
    Step();  // the 97th frame after the touch
    EXPECT_EQ(play().scriptFlags[0], 1);
    // A dead task stays in its list until the next frame, so the pointer may still be read here
    // but not after the following step.
    EXPECT_EQ(bubble->state, TaskState::Dead);
    EXPECT_EQ(dynamic_cast<BackWhiteFade*>(tasks().FirstInLayer(TaskLayer::System)), nullptr) << "at the back";
    EXPECT_EQ(CountOf<BackWhiteFade>(TaskLayer::System), 1);
    Step();
    EXPECT_EQ(CountOf<BackObjectBubble>(TaskLayer::BackGround), 0);
    for (const auto& entry : gs.backImage.palette) {
        // The AND of the three channels is 255 just when each of them is 255.
        EXPECT_EQ(entry[kRed] & entry[kGreen] & entry[kBlue], 255) << "white at once";
    }
    // One frame short of the full fade. Together with the next step this fixes its length at
    // exactly 60 frames after white.
    Step(59);
    EXPECT_FALSE(PaletteIs(original));
    Step();
    EXPECT_TRUE(PaletteIs(original)) << "back to its colours over 60 frames";
    Step();
    ASSERT_NE(First<BackWhiteFade>(TaskLayer::System), nullptr);
    EXPECT_EQ(First<BackWhiteFade>(TaskLayer::System)->state, TaskState::Dead) << "and then it ends";
}

// Its flash takes over the colours a running fade saved: a short fade that
// ends before it no longer leaves the background brightened.
TEST_F(BackTasks, TheBurstFlashEndsOnTheTrueColoursOfAFadeRunningAtTheBurst) {
    // Taken before either fade starts, so these are the true colours and not brightened ones.
    PaletteEntries original;
    std::memcpy(original, gs.backImage.palette, sizeof original);
    AddShip(100, 70);
    StageScriptWriter script;
    Bubble(script, 100, 70);
    // The burst comes on script frame 97, because the first step runs script frame 0. This fade is
    // then still brightening, so the palette the flash finds is not the original one.
    script.Add(90, 1022).SetI32(0, 10).SetI32(1, 10);  // brightest at script frame 100
    RunScript(script);
    Step(98);
    ASSERT_EQ(play().scriptFlags[0], 1);
    // Long enough for both fades to finish and leave the list: the flash needs 62 frames after the
    // burst to end and one more to be removed.
    Step(80);
    EXPECT_EQ(CountOf<BackWhiteFade>(TaskLayer::System), 0);
    EXPECT_TRUE(PaletteIs(original));
}

TEST_F(BackTasks, AnUntouchedBubbleLivesInsideItsBoundsIncludingThem) {
    struct Case {
        float x, y;
        bool alive;
    };
    const Case cases[] = {
        {256, 70, true},  {std::nextafter(256.0f, 300.0f), 70, false},
        {-64, 70, true},  {std::nextafter(-64.0f, -100.0f), 70, false},
        {96, 208, true},  {96, std::nextafter(208.0f, 300.0f), false},
        {96, -64, true},  {96, -64.5f, false},
        {std::numeric_limits<float>::quiet_NaN(), 70, false},
    };
    // No ship is added, so position alone decides. The nextafter cases miss the limit by the
    // smallest float step. NaN compares false with everything, so a check for "outside" would keep
    // such a bubble, while the test wants it gone.
    for (const Case& c : cases) {
        ResetBackGround();
        StageScriptWriter script;
        Bubble(script, c.x, c.y);
        RunScript(script);
        Step(3);
        EXPECT_EQ(CountOf<BackObjectBubble>(TaskLayer::BackGround), c.alive ? 1 : 0) << c.x << ", " << c.y;
    }
}

TEST_F(BackTasks, TheCometsTrailGrowsByOneParticleAFrameBehindIt) {
    StageScriptWriter script;
    // The velocity (3, 0, 4) has length 5, which gives the round direction (0.6, 0, 0.8) for the
    // ranges below.
    Comet(script, 3, 0, 4);
    RunScript(script);
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        ASSERT_EQ(view().objects.size(), static_cast<std::size_t>(frame)) << "the head and " << frame - 1;
    }
    const BackObjectComet* comet = First<BackObjectComet>();
    ASSERT_NE(comet, nullptr);
    int moving = 0;
    for (const CometParticle& p : comet->particles) {
        // An age of kFreeAge or more marks an unused slot, whose other fields mean nothing.
        if (p.age >= BackObjectComet::kFreeAge) {
            continue;
        }
        ++moving;
        // Thrown back along (-0.6, 0, -0.8) at 8 to 16 pixels a frame,
        // each component with its own factor.
        EXPECT_TRUE(p.vx <= -4.8f && p.vx >= -9.6f) << p.vx;
        // Zero times whatever random factor is still zero, so this component can be compared
        // exactly.
        EXPECT_EQ(p.vy, 0.0f);
        EXPECT_TRUE(p.vz <= -6.4f && p.vz >= -12.8f) << p.vz;
        EXPECT_TRUE(p.span >= 48 && p.span <= 64 && p.age < 64);
    }
    // One more than the 39 trail sprites in the list: the newest particle is in flight but not
    // shown yet. None has expired, since the shortest span is 48 frames.
    EXPECT_EQ(moving, 40);
    // Every sprite is of the additive fixed kind, the head in one of its two
    // cells, the trail in the 16 cells of rows 224 and 256.
    std::set<int> headCells;
    // The source row tells the head, at 128, from the trail. Eight columns of 32 pixels in two
    // rows make the 16 trail cells.
    for (const BackGroundObject& o : view().objects) {
        EXPECT_EQ(o.kind, 5);
        EXPECT_EQ(o.width, 32);
        if (o.srcY == 128) {
            headCells.insert(o.srcX);
        } else {
            EXPECT_TRUE((o.srcY == 224 || o.srcY == 256) && o.srcX % 32 == 0 && o.srcX < 256) << o.srcX << "," << o.srcY;
        }
    }
    ASSERT_EQ(headCells.size(), 1u);
    Step();
    for (const BackGroundObject& o : view().objects) {
        if (o.srcY == 128) {
            EXPECT_NE(o.srcX, *headCells.begin()) << "the head alternates between its cells";
        }
    }
}

TEST_F(BackTasks, ACometAtRestThrowsItsParticlesWithVelocityZero) {
    StageScriptWriter script;
    // The direction of a zero velocity cannot be found by dividing by its length: 0 / 0 is NaN,
    // which would fail the comparisons below.
    Comet(script, 0, 0, 0);
    RunScript(script);
    Step(30);
    ASSERT_EQ(view().objects.size(), 30u);
    for (const BackGroundObject& o : view().objects) {
        EXPECT_EQ(o.x, 0.0f);
        EXPECT_EQ(o.y, 60.0f);
        EXPECT_EQ(o.z, 0.0f);
    }
}

TEST_F(BackTasks, ABlackHoleIsShownForItsLifeAndOnceAtLeast) {
    struct Case {
        std::int32_t life;
        int frames;
    };
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-5, 1}, Case{kMin, 1}}) {
        ResetBackGround();
        StageScriptWriter script;
        script.Add(0, 1016).SetF32(0, 0).SetF32(1, 100).SetF32(2, 0).SetI32(3, c.life);
        RunScript(script);
        Step();
        // The count is the same for each life, including the negative ones, so even the single
        // guaranteed frame shows the whole hole.
        ASSERT_EQ(view().objects.size(), 160u) << "life " << c.life;
        for (const BackGroundObject& o : view().objects) {
            // The distance is measured in x and y around the centre (0, 100); z scatters
            // separately in a thin slab around 0.
            const float r = std::hypot(o.x, o.y - 100.0f);
            EXPECT_LT(r, 80.0f);
            EXPECT_TRUE(o.z >= -2.0f && o.z < 2.0f);
            EXPECT_TRUE(o.kind == 2 && o.width == 8 && (o.srcX == 64 || o.srcX == 72) && (o.srcY == 0 || o.srcY == 8));
        }
        // The first frame was stepped above, hence the 1. Life kMin guards against a countdown
        // that wraps to a huge positive life.
        EXPECT_EQ(1 + FramesWithObjects(6), c.frames) << "life " << c.life;
    }
}

TEST_F(BackTasks, APenguinOfLifeLIsShownOnLPlusTwoFrames) {
    struct Case {
        std::int32_t life;
        int frames;
    };
    // Life -1 still fits L + 2 = 1, but kMin does not: below -1 the one guaranteed frame remains.
    for (const Case c : {Case{0, 2}, Case{3, 5}, Case{-1, 1}, Case{kMin, 1}}) {
        ResetBackGround();
        StageScriptWriter script;
        script.Add(0, 1017).SetF32(0, 0).SetF32(1, 2).SetF32(2, 0).SetF32(3, 1).SetF32(4, 0).SetF32(5, -1).SetI32(6, c.life);
        RunScript(script);
        Step();
        ASSERT_EQ(view().objects.size(), 1u);
        // The reference is valid just until the next step changes the list, so it is read before
        // FramesWithObjects.
        const BackGroundObject& o = view().objects[0];
        EXPECT_EQ(o.x, 1.0f) << "pushed after the move";
        EXPECT_EQ(o.z, -1.0f);
        EXPECT_TRUE(o.kind == 1 && o.srcX == 128 && o.srcY == 32 && o.width == 32 && o.height == 32);
        EXPECT_EQ(1 + FramesWithObjects(8), c.frames) << "life " << c.life;
    }
}

TEST_F(BackTasks, AStillSpriteOfLife3IsDrawnOnThreeFramesWhereverTheScrollIs) {
    StageScriptWriter script;
    // The fraction is cut off, not rounded: 40.9 draws at columns 40 to 55, where the count below
    // looks.
    Still(script, 0, 40.9f, 30, 7, 2, 3);
    Still(script, 0, 90, 30, 8, 2, 0);
    Still(script, 0, 110, 30, 9, 2, kMin);
    RunScript(script);
    // Includes scrolls well away from the middle, so a sprite that followed the scroll would leave
    // its 256 pixel square.
    const float scrolls[] = {16, 0, 32, 16, 16};
    for (int frame = 1; frame <= 5; ++frame) {
        SetScroll(scrolls[frame - 1]);
        Step();
        DrawBackGround();
        EXPECT_EQ(CountIn(40, 30, 16, 16, CellColour(7, 2)), frame <= 3 ? 256 : 0) << frame;
        EXPECT_EQ(CountOnScreen(CellColour(8, 2)) + CountOnScreen(CellColour(9, 2)), 0) << "no life, no sprite";
    }
    // The longest life does not wrap its frame count.
    StageScriptWriter longLived;
    Still(longLived, 0, 10, 10, 1, 1, kMax);
    RunScript(longLived);
    Step();
    BackImage* longest = First<BackImage>();
    ASSERT_NE(longest, nullptr);
    // Jumps to one frame before the end instead of stepping two thousand million times. The first
    // step reaches kMax and the other two must leave the count there.
    longest->frame = kMax - 1;
    Step(3);
    EXPECT_EQ(longest->frame, kMax);
    EXPECT_EQ(longest->state, TaskState::Running);
}

TEST_F(BackTasks, ARasterWaveBendsTheRowsAndLiftsThePictureOneRowEvenAtAmplitude0) {
    // A picture with distinct rows: two cells stacked, each a column wide.
    for (int row = 0; row < 9; ++row) {
        // Nine cells of 16 pixels cover the 144 rows from z 64 down to -64. The long life keeps
        // the picture unchanged through the three waves.
        view().AddObject(backscene::Object(4, 0, 1, static_cast<float>(64 - 16 * row), row % 16, row, 10000));
    }
    Step();
    DrawBackGround();
    std::vector<std::uint8_t> before(160 * 144);
    for (int y = 0; y < 144; ++y) {
        for (int x = 0; x < 160; ++x) {
            before[y * 160 + x] = Pixel(x, y);
        }
    }
    const auto was = [&](int x, int y) { return before[y * 160 + x]; };
    struct Case {
        float amplitude;
        std::int32_t frames;
        int shiftRow0;  // the shift of row 0 on the first frame
    };
    // With 46 frames the first draw sees 45: row 0 at 180 degrees, cos -1.
    for (const Case c : {Case{0, 46, 0}, Case{3, 46, -3}, Case{-2.5f, 46, 2}}) {
        StageScriptWriter script;
        script.Add(0, 1025).SetF32(0, c.amplitude).SetI32(1, c.frames);
        RunScript(script);
        Step();
        DrawBackGround();
        for (int x = 0; x < 160; ++x) {
            // Row 0 is taken from row 1, moved sideways. With shift -3 the pixel at x 0 comes from
            // x 3, and x 157 to 159 have no source and keep row 0. Amplitude -2.5 times cos -1 is
            // 2.5, cut to 2.
            const int from = x - c.shiftRow0;
            const std::uint8_t expected = from >= 0 && from < 160 ? was(from, 1) : was(x, 0);
            ASSERT_EQ(Pixel(x, 0), expected) << "amplitude " << c.amplitude << ", x " << x;
            // Row 143 has no row below it to take its pixels from.
            ASSERT_EQ(Pixel(x, 143), was(x, 143)) << "the bottom row keeps what was drawn";
        }
        // Without a sideways shift the whole picture can be predicted, so the lift by one row is
        // checked everywhere and not just at the top.
        if (c.amplitude == 0) {
            for (int y = 0; y < 143; ++y) {
                for (int x = 0; x < 160; ++x) {
                    ASSERT_EQ(Pixel(x, y), was(x, y + 1)) << x << "," << y;
                }
            }
        }
        // The scene is not reset between cases, as the cells must stay. A wave left running would
        // lift and bend the next picture a second time.
        First<BackRasterEffect>()->state = TaskState::Dead;
    }
}

TEST_F(BackTasks, ARasterWaveOfNFramesIsDrawnOnNMinus1) {
    struct Case {
        std::int32_t frames;
        int drawn;
    };
    for (const Case c : {Case{5, 4}, Case{1, 0}, Case{0, 0}, Case{kMin, 0}}) {
        ResetBackGround();
        StageScriptWriter script;
        script.Add(0, 1025).SetF32(0, 1.0f).SetI32(1, c.frames);
        RunScript(script);
        int drawn = 0;
        for (int i = 0; i < 8; ++i) {
            Step();
            const BackRasterEffect* wave = First<BackRasterEffect>();
            // A running wave after the step stands for a drawn frame. One frame is used up before
            // the first draw, so 5 gives 4, while 1, 0 and kMin end at once; kMin must not wrap to
            // a long wave.
            drawn += wave != nullptr && wave->state == TaskState::Running ? 1 : 0;
        }
        EXPECT_EQ(drawn, c.drawn) << "frames " << c.frames;
    }
}

}  // namespace
