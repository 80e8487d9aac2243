// The visual effects: every effect's life, the rings and streaks, the shot
// marks, the exhaust, the player bursts and texts, the screen shake and the
// background flash over fades and other flashes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "engine/image/BitmapText.h"
#include "engine/image/DIB4Draw.h"
#include "frontend/BackWhiteFade.h"
#include "play/BurnerEffect.h"
#include "play/LineEffects.h"
#include "play/PlayerEventEffects.h"
#include "play/ScreenEffects.h"
#include "play/ShotEraseEffect.h"
#include "play/SpriteCells.h"

namespace {

// Pattern sheets make a copied cell recognisable on the screen. Play time starts at 0 because some
// draws depend on it: the exhaust puff shows at 0 and is hidden at 1.
class Effects : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        UsePatternSheets();
        gs.config.battleReport[BattleReportCounters::PlayTime] = 0;
    }
    // The sheet with nothing but one pixel in the middle of the 8 x 8 cell at
    // (x, y), so that every draw of that cell lights one pixel.
    void OnePixelCell(int x, int y) {
        // Create replaces the pattern sheet, so a test that calls this can no longer compare cells
        // against the pattern. The pixel lies at offset (4, 4), which lets a test count cells by
        // counting lit pixels.
        gs.commonSheet.Create(1024, 784);
        DIB4::SetPixel(&gs.commonSheet, x + 4, y + 4, 9);
    }
};

TEST_F(Effects, EveryEffectLivesItsFixedNumberOfUpdates) {
    struct Case {
        const char* what;
        std::function<Task*(TaskManager&)> make;
        // Updates until the task is dead, the one that ends it included.
        int updates;
    };
    // Rings live exactly their duration but at least one update, so 0 and -5 both give 1. Shakes
    // and flashes need one update more than their duration, because the last one puts things back:
    // a shake of 12 lives 13, a flash of 10 lives 11. A flash of -4 still gets that one update.
    const Case cases[] = {
        {"streak", [](TaskManager& t) { return t.CreateBack<LineEffect>(5, 50.0f, 50.0f, 0x22222222u); }, 6},
        {"ring", [](TaskManager& t) { return t.CreateBack<RingEffect>(5, 50.0f, 50.0f, 16.0f, 8, std::uint8_t{0}); }, 8},
        {"ring of duration 0", [](TaskManager& t) { return t.CreateBack<RingEffect>(5, 50.0f, 50.0f, 16.0f, 0, std::uint8_t{0}); },
         1},
        {"ring of a negative duration",
         [](TaskManager& t) { return t.CreateBack<RingEffect>(5, 50.0f, 50.0f, 16.0f, -5, std::uint8_t{1}); }, 1},
        {"lightning streak", [](TaskManager& t) { return t.CreateBack<LightningLineEffect>(13, 50.0f, 50.0f, 0.0f, 40.0f); },
         2},
        {"shot mark", [](TaskManager& t) { return t.CreateBack<ShotEraseEffect>(5, 50.0f, 50.0f, 0.0f, 1.0f); }, 8},
        {"shot sparks", [](TaskManager& t) { return t.CreateBack<ShotEraseParticle>(5, 50.0f, 50.0f, 0.0f); }, 32},
        {"exhaust puff", [](TaskManager& t) { return t.CreateBack<BurnerEffect>(5, 50.0f, 50.0f, 0x99999999u); }, 7},
        {"exhaust sparks", [](TaskManager& t) { return t.CreateBack<BurnerParticle>(5, 3, 50.0f, 50.0f, std::uint8_t{9}); },
         16},
        {"rank text", [](TaskManager& t) { return t.CreateBack<RankUpEffect>(5, 50.0f, 50.0f, std::int16_t{3}); }, 129},
        {"rank sparks", [](TaskManager& t) { return t.CreateBack<RankUpParticle>(5, 50.0f, 50.0f); }, 48},
        {"extend text", [](TaskManager& t) { return t.CreateBack<ExtendEffect>(ExtendEffect::kLayer, 50.0f, 50.0f); }, 181},
        {"death ring", [](TaskManager& t) { return t.CreateBack<DeadRingParticle>(5, 50.0f, 50.0f); }, 56},
        {"shake of 12", [](TaskManager& t) { return t.CreateBack<Vibration>(0, 12); }, 13},
        {"shake of 0", [](TaskManager& t) { return t.CreateBack<Vibration>(0, 0); }, 1},
        {"flash of 10", [](TaskManager& t) { return t.CreateBack<FlashEffect>(FlashEffect::kLayer, 10); }, 11},
        {"flash of 0", [](TaskManager& t) { return t.CreateBack<FlashEffect>(FlashEffect::kLayer, 0); }, 1},
        {"flash of -4", [](TaskManager& t) { return t.CreateBack<FlashEffect>(FlashEffect::kLayer, -4); }, 1},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps earlier effects out of the count. It matters for
        // flashes above all, since a new flash takes over the saved palettes of one that is still
        // there.
        ResetScene();
        Task* t = c.make(tasks());
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(UpdatesToLive(*t), c.updates) << c.what;
    }
    EXPECT_EQ(ExtendEffect::kLayer, TaskLayer::Effect);
    EXPECT_EQ(FlashEffect::kLayer, TaskLayer::System);
}

TEST_F(Effects, ARingGrowsOrShrinksInStepsWithDotsOfHalfItsCircumference) {
    struct Case {
        std::int32_t frame;
        // Radius and dots of the growing ring. The shrinking ring's radius is 16 minus this one,
        // so it needs no column of its own.
        float grownRadius;
        std::int32_t grownDots, shrunkDots;
    };
    // Radius 16 over 8 frames: 2, 4, ... 14, with trunc(pi * r) dots.
    const Case cases[] = {{0, 0, 0, 50},  {1, 2, 6, 43},  {2, 4, 12, 37}, {3, 6, 18, 31},
                          {4, 8, 25, 25}, {5, 10, 31, 18}, {6, 12, 37, 12}, {7, 14, 43, 6}};
    // The last argument picks the direction: 0 grows from the centre, 1 shrinks towards it. Both
    // rings step together so that one table row serves both.
    RingEffect grow(96.0f, 72.0f, 16.0f, 8, 0);
    RingEffect shrink(96.0f, 72.0f, 16.0f, 8, 1);
    // For example, frame 3 gives 16 * 3 / 8 = 6 growing, with trunc(18.85) = 18 dots, and 16 - 6 =
    // 10 shrinking, with trunc(31.4) = 31 dots.
    for (const Case& c : cases) {
        ASSERT_EQ(grow.frame, c.frame);
        EXPECT_EQ(grow.CurrentRadius(), c.grownRadius) << "frame " << c.frame;
        EXPECT_EQ(grow.DotCount(), c.grownDots) << "frame " << c.frame;
        EXPECT_EQ(shrink.CurrentRadius(), 16.0f - c.grownRadius) << "frame " << c.frame;
        EXPECT_EQ(shrink.DotCount(), c.shrunkDots) << "frame " << c.frame;
        grow.Update();
        shrink.Update();
        // The values are read before the update, so the row of frame 7 is the last one checked and
        // the eighth update is the one that ends the ring.
        EXPECT_EQ(grow.state == TaskState::Dead, c.frame == 7);
    }

    // The dots: the 8 x 8 cell at (240, 184), centred on the circle, the
    // first at angle 0.
    OnePixelCell(240, 184);
    // A new ring is needed because the two above are dead by now. At frame 0 it would have no
    // dots, hence the single update before the draw.
    RingEffect ring(96.0f, 72.0f, 16.0f, 8, 0);
    ring.Update();  // radius 2, 6 dots 60 degrees apart
    ClearScreen();
    ring.Draw();
    // Six lit pixels also show that no two dots fall on the same pixel, which the loop below could
    // not tell.
    EXPECT_EQ(LitPixels(), 6);
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) * 360.0f / 6.0f;
        // Field x becomes screen x by taking off 16. The cast truncates the centre before the
        // whole-pixel steps, -4 to the cell's corner and +4 to its lit pixel. Dot 0 lands at (82,
        // 72), and dot 1, at 60 degrees, near (81, 73.7), which truncates to (81, 73).
        const int x = static_cast<int>(96.0f + CosDeg(t) * 2.0f - 16.0f) - 4 + 4;
        const int y = static_cast<int>(72.0f + SinDeg(t) * 2.0f) - 4 + 4;
        EXPECT_EQ(PixelAt(gs.screen, x, y), 9) << "dot " << i;
    }
}

TEST_F(Effects, AStreakOfLength50ShowsNineCellsAndHalvesEveryFrame) {
    // Length and direction differ from one streak to the next, so a number of them are checked
    // against the bounds.
    for (int i = 0; i < 20; ++i) {
        LineEffect line(96.0f, 72.0f, 0x22222222u);
        EXPECT_GE(line.length, 32.0f);
        EXPECT_LE(line.length, 160.0f);
        EXPECT_NEAR(std::hypot(line.vx, line.vy), 1.0f, 1e-6f) << "a unit direction";
        // The cell is chosen once from the heading, in steps of 5.625 degrees, which is 32 cells
        // for a half turn. A streak looks the same in both directions, so half a turn is enough.
        EXPECT_EQ(line.cellColumn, 384 + 8 * HalfTurnCell(Atan2Deg(line.vy, line.vx), 5.625f));
        const float length = line.length;
        line.Update();
        EXPECT_EQ(line.length, length / 2.0f);
    }
    // Fixing direction, cell and length by hand makes the draw predictable: a horizontal streak
    // from screen x 30 - 16 = 14.
    LineEffect line(30.0f, 72.0f, 0x55555555u);
    line.vx = 1.0f;
    line.vy = 0.0f;
    line.cellColumn = 384;
    line.length = 50.0f;
    OnePixelCell(384, 8);
    ClearScreen();
    line.Draw();
    // The sheet's pixel has colour 9, but 5 is counted: the draw uses the cell as a mask and fills
    // it from the word 0x55555555, which holds a 5 for every 4-bit pixel.
    EXPECT_EQ(ColourCounts()[5], 9) << "d = 0, 6, ... 48, as silhouettes in the colour word";
    for (int d = 0; d <= 48; d += 6) EXPECT_EQ(PixelAt(gs.screen, 14 + d, 72), 5) << d;
    // The limit is exclusive. At length 48 the last cell is at d = 42, which leaves 8, while
    // length 50 still admits d = 48.
    line.length = 48.0f;
    ClearScreen();
    line.Draw();
    EXPECT_EQ(LitPixels(), 8) << "d stays below the length";
    line.length = 0.0f;
    ClearScreen();
    line.Draw();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Effects, TheLightningStreakTiltsItsCellsAndFlickersAmongThreeLooks) {
    struct Case {
        float angle;
        int column;  // k = trunc((heading - 5, wrapped into [0, 180)) / 11.25)
    };
    // Angle 0 gives -5, wrapped to 175, and 175 / 11.25 = 15.6 picks column 15. Angle 180 gives
    // 175 as well. Angle 270 gives 265, wrapped to 85, and so shares column 7 with angle 90.
    for (const Case c : {Case{0, 8 * 15}, Case{10, 0}, Case{90, 8 * 7}, Case{270, 8 * 7}, Case{180, 8 * 15}}) {
        LightningLineEffect streak(60.0f, 72.0f, c.angle, 20.0f);
        int looks[3] = {};
        // One draw shows a single look per cell, so the streak is drawn repeatedly without an
        // update to see them vary.
        for (int round = 0; round < 20; ++round) {
            ClearScreen();
            streak.Draw();
            // Cells sit 8 pixels apart and stay below the length of 20, which gives d = 0, 8 and
            // 16.
            for (int d = 0; d < 20; d += 8) {
                const int left = static_cast<int>(60.0f + streak.vx * static_cast<float>(d) - 16.0f) - 4;
                const int top = static_cast<int>(72.0f + streak.vy * static_cast<float>(d)) - 4;
                // Two looks are stacked in rows 32 and 40 of the same column. The third is in row
                // 32 again, 128 pixels to the right.
                const int cells[3][2] = {{c.column, 32}, {c.column, 40}, {128 + c.column, 32}};
                int shown = 0;
                for (int look = 0; look < 3; ++look) {
                    if (ScreenShows(gs.commonSheet, cells[look][0], cells[look][1], 8, 8, left, top)) {
                        ++looks[look];
                        ++shown;
                    }
                }
                // A later cell may cover part of this one along the streak.
                if (d == 16) {
                    EXPECT_EQ(shown, 1) << "angle " << c.angle << ", d " << d;
                }
            }
        }
        // The product is above 0 only when each of the three looks was seen at least once.
        EXPECT_GT(looks[0] * looks[1] * looks[2], 0) << "angle " << c.angle;
    }
}

TEST_F(Effects, AShotMarkDriftsThroughEightCells) {
    ShotEraseEffect mark(96.0f, 72.0f, 0.0f, 2.0f);
    // A model of the mark's motion, stepped beside it. The heading is 0 degrees, so y stays at 72
    // and the 16-pixel cell's top at 64.
    float x = 96.0f, vx = 2.0f;
    for (int frame = 0; frame < 8; ++frame) {
        ClearScreen();
        mark.Draw();
        EXPECT_TRUE(ScreenShows(gs.commonSheet, 256 + 16 * frame, 176, 16, 16, static_cast<int>(x - 16) - 8, 64))
            << "frame " << frame;
        mark.Update();
        // The position takes the old speed before damping, giving 96, 98, then 99.96. Since the
        // comparison is exact, this order and the float arithmetic have to match the effect's own.
        x += vx;
        vx *= 0.98f;
        EXPECT_EQ(mark.x, x);
    }
    ShotEraseParticle sparks(96.0f, 72.0f, 90.0f);
    // The sparks are scattered by chance, so bounds are checked instead of values: speeds from 1
    // to 5, headings within 30 degrees of the given 90. The small margins allow for float
    // rounding.
    for (const Particle& p : sparks.particles) {
        const float speed = std::hypot(p.vx, p.vy);
        EXPECT_GE(speed, 0.9999f);
        EXPECT_LE(speed, 5.0001f);
        EXPECT_NEAR(Atan2Deg(p.vy, p.vx), 90.0f, 30.001f);
        // Particles start at different ages, from 0 to at most 16, so they need not change or
        // vanish together.
        EXPECT_LT(p.frame, 17);
    }
    ClearScreen();
    sparks.Draw();
    const std::vector<int> colours = ColourCounts();
    // The three counts add up to the whole 160 x 144 screen, so no other colour was drawn. This
    // leaves open how many sparks are dull and how many glow.
    EXPECT_EQ(colours[0] + colours[8] + colours[10], 160 * 144) << "dull 8 or glowing 10";
}

TEST_F(Effects, AnExhaustPuffFallsShrinksAndShowsOnEvenFrames) {
    BurnerEffect puff(96.0f, 72.0f, 0xAAAAAAAAu);
    EXPECT_GE(puff.vx, -1.0f);
    EXPECT_LE(puff.vx, 1.0f);
    EXPECT_GE(puff.vy, 2.5f);
    EXPECT_LE(puff.vy, 3.5f);
    // With the chance part checked, a straight fall at speed 3 replaces it so that the positions
    // below can be worked out.
    puff.vx = 0.0f;
    puff.vy = 3.0f;
    // 8 - frame * 8 / 6 in whole pixels, centred on the screen point.
    const int sides[] = {8, 7, 6, 4, 3, 2, 0};
    float y = 72.0f, vy = 3.0f;
    for (int frame = 0; frame < 7; ++frame) {
        const int side = sides[frame];
        // Play time 0 comes second on purpose: its draw is the one still on the screen when the
        // corner pixels are read after this loop.
        for (std::uint32_t playTime : {1u, 0u}) {
            gs.config.battleReport[BattleReportCounters::PlayTime] = playTime;
            ClearScreen();
            puff.Draw();
            const int expected = playTime == 0 ? side * side : 0;
            EXPECT_EQ(ColourCounts()[10], expected) << "frame " << frame << ", play time " << playTime;
            EXPECT_EQ(LitPixels(), expected);
        }
        // At side 0 there is no corner to look for. For an odd side the halving truncates: side 7
        // starts at 80 - 3 = 77, where 80 is field x 96 less 16.
        if (side > 0) {
            const int left = 80 - side / 2, top = static_cast<int>(y) - side / 2;
            EXPECT_EQ(PixelAt(gs.screen, left, top), 10) << "frame " << frame;
            EXPECT_EQ(PixelAt(gs.screen, left - 1, top), 0) << "frame " << frame;
            EXPECT_EQ(PixelAt(gs.screen, left, top - 1), 0) << "frame " << frame;
        }
        puff.Update();
        // As with the shot mark, the move comes before the damping: y goes 72, 75, 77.55.
        y += vy;
        vy *= 0.85f;
        EXPECT_EQ(puff.y, y);
        EXPECT_EQ(puff.vx, 0.0f);
    }

    struct Count {
        std::int32_t asked, made;
    };
    // The number asked for is held between 0 and 4, the most that is made: 7 becomes 4 and -1
    // becomes 0.
    for (const Count c : {Count{7, 4}, Count{4, 4}, Count{2, 2}, Count{0, 0}, Count{-1, 0}}) {
        BurnerParticle sparks(c.asked, 96.0f, 72.0f, 11);
        EXPECT_EQ(sparks.count, c.made) << "asked " << c.asked;
        for (std::int32_t i = 0; i < sparks.count; ++i) {
            const Particle& p = sparks.particles[i];
            EXPECT_GT(p.vy, 0.0f) << "downward";
            // Downward is 90 degrees here because screen y grows downwards. The sparks spread at
            // most 16 degrees to either side of it.
            EXPECT_NEAR(Atan2Deg(p.vy, p.vx), 90.0f, 16.001f);
            EXPECT_LT(p.frame, 9);
            EXPECT_EQ(sparks.colours[i], 11);
        }
        for (std::int32_t i = 0; i < sparks.count; ++i) {
            // Placing the particles 10 pixels apart, all at age 0, stops them from covering each
            // other, so that the lit pixels count them.
            sparks.particles[i] = Particle{20.0f + 10.0f * static_cast<float>(i), 40.0f, 1.0f, 1.0f, 0};
        }
        sparks.Update();
        // With no sparks the expression falls back to 1.0f, so the check passes without reading a
        // particle that was never made.
        EXPECT_EQ(sparks.count > 0 ? sparks.particles[0].vx : 1.0f, 1.0f) << "not damped";
        ClearScreen();
        sparks.Draw();
        EXPECT_EQ(ColourCounts()[11], c.made);
    }
}

TEST_F(Effects, TheRankAndExtendTextsRiseSlowingAndDrawCentred) {
    RankUpEffect rank(100.0f, 60.0f, 12);
    EXPECT_EQ(rank.vx, 0.0f);
    EXPECT_EQ(rank.vy, -1.0f);
    rank.Update();
    // The full first step of -1 is taken before the speed drops by a factor of 0.95, so y is
    // exactly 59.
    EXPECT_EQ(rank.y, 59.0f);
    EXPECT_EQ(rank.vy, -0.95f);
    ClearScreen();
    rank.Draw();
    // The screen is copied because the expected picture is then drawn on the same screen.
    std::vector<std::uint8_t> drawn(gs.screen.Pixels(), gs.screen.Pixels() + gs.screen.PixelBytes());
    ClearScreen();
    // "Rank 12": 7 characters of 16 pixels at advance 0.4 are 44.8 wide.
    DrawText(&gs.screen, &gs.commonSheet, u"Rank 12", static_cast<int>(100.0f - 22.4f - 16.0f), 59 - 8, 16, 0, 416,
             0.4f, 16);
    EXPECT_EQ(std::vector<std::uint8_t>(gs.screen.Pixels(), gs.screen.Pixels() + gs.screen.PixelBytes()), drawn);
    // Two blank screens would compare equal as well, so this makes sure that something was drawn.
    EXPECT_GT(LitPixels(), 0);

    // This text is not updated before its draws, so it stays at y = 60 in every case below.
    ExtendEffect extend(100.0f, 60.0f);
    EXPECT_EQ(extend.vy, -1.0f);
    struct Case {
        std::uint8_t shadow;
        std::uint32_t playTime;
        bool shadowShown;
    };
    // The shadow needs both the option and an odd play time. The other two cases each take away
    // one of the two conditions.
    for (const Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{0, 1, false}}) {
        gs.config.textShadow = c.shadow;
        gs.config.battleReport[BattleReportCounters::PlayTime] = c.playTime;
        ClearScreen();
        extend.Draw();
        // 6 characters of 8 at 0.75 are 36 wide; the shadow one pixel down
        // and right, under the text.
        std::vector<std::uint8_t> text(gs.screen.Pixels(), gs.screen.Pixels() + gs.screen.PixelBytes());
        ClearScreen();
        if (c.shadowShown) {
            // The silhouette takes its colour from this global, so it has to be set before the
            // call.
            BlitFillColour = 0x88888888u;
            DrawTextSilhouette(&gs.screen, &gs.commonSheet, u"Extend", 67, 57, 8, 256, 368, 0.75f, 8);
        }
        // The text goes on last, as it must cover the shadow where they overlap. Its left edge is
        // 100 - 18 - 16 = 66 and its top 60 - 4 = 56.
        DrawText(&gs.screen, &gs.commonSheet, u"Extend", 66, 56, 8, 256, 368, 0.75f, 8);
        EXPECT_EQ(std::vector<std::uint8_t>(gs.screen.Pixels(), gs.screen.Pixels() + gs.screen.PixelBytes()), text)
            << "shadow " << int(c.shadow) << ", play time " << c.playTime;
    }
}

TEST_F(Effects, ThePlayerBurstsFlyOutAtTheirSpeeds) {
    // The speeds vary from 3 to 6, which fills the burst out. The death ring further down gives
    // its particles one common speed instead.
    RankUpParticle rank(96.0f, 72.0f);
    for (const Particle& p : rank.particles) {
        const float speed = std::hypot(p.vx, p.vy);
        EXPECT_GE(speed, 2.9999f);
        EXPECT_LE(speed, 6.0001f);
        EXPECT_LT(p.frame, 25);
    }
    rank.Update();
    EXPECT_EQ(rank.x, 96.0f) << "its own point stays put";
    EXPECT_EQ(rank.frame, 1);

    DeadRingParticle ring(96.0f, 72.0f);
    EXPECT_EQ(ring.count, 96);
    for (const Particle& p : ring.particles) {
        EXPECT_NEAR(std::hypot(p.vx, p.vy), 4.0f, 1e-5f) << "one speed, a ring";
        EXPECT_LT(p.frame, 29);
    }
    const float vx = ring.particles[0].vx;
    ring.Update();
    // One update damps the speed by a factor of 0.9.
    EXPECT_EQ(ring.particles[0].vx, vx * 0.9f);
    // Every particle is aged to the limit of 56 and one is put back to 10, so exactly one pixel
    // may remain, in colour 4.
    for (Particle& p : ring.particles) p.frame = 56;
    ring.particles[0].frame = 10;
    ClearScreen();
    ring.Draw();
    EXPECT_EQ(ColourCounts()[4], 1) << "only particles below frame 56 show";
}

TEST_F(Effects, AShakeOf12FallsByAPixelAFrameAndEndsAtExactlyZero) {
    Vibration* shake = tasks().CreateBack<Vibration>(TaskLayer::System, 12);
    float widest = 0.0f;
    // m is the bound of the current frame in pixels: 12 on frame 0, down to 1 on frame 11.
    for (int m = 12; m >= 1; --m) {
        float most = 0.0f;
        // Many shakes of the same frame show its bound.
        for (int round = 0; round < 200; ++round) {
            // The offsets are drawn by chance, so a single update says little about the bound.
            // Putting the frame back after each sample repeats the same frame; the update after
            // the loop is the one that moves on.
            const std::int32_t frame = shake->frame;
            shake->Update();
            most = std::max({most, std::fabs(play().shakeX), std::fabs(play().shakeY)});
            shake->frame = frame;
        }
        shake->Update();
        EXPECT_LE(most, static_cast<float>(m)) << "frame " << 12 - m;
        // The lower limit shows that the bound is really approached. A shake that was far too weak
        // would pass the check above it.
        EXPECT_GT(most, static_cast<float>(m) * 0.9f) << "frame " << 12 - m;
        widest = std::max(widest, most);
        EXPECT_EQ(shake->state, TaskState::Running);
    }
    EXPECT_LE(widest, 12.0f);
    // A leftover offset is planted so that the zero below must have been written by the final
    // update.
    play().shakeX = 3.0f;
    shake->Update();
    EXPECT_EQ(play().shakeX, 0.0f);
    EXPECT_EQ(play().shakeY, 0.0f);
    EXPECT_EQ(shake->state, TaskState::Dead);
}

TEST_F(Effects, TwoShakesTogetherLeaveTheOffsetsToTheOneUpdatedLater) {
    // Both shakes write the same two offsets and are updated in the order they were added, so the
    // second one's values are what is left after each step.
    tasks().CreateBack<Vibration>(TaskLayer::System, 30);
    tasks().CreateBack<Vibration>(TaskLayer::System, 3);
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_LE(std::fabs(play().shakeX), static_cast<float>(3 - frame)) << "the short one, later, decides";
    }
    // The short shake of 3 lives 4 updates, and this fourth one is where it writes its zeros.
    Step();
    EXPECT_EQ(play().shakeX, 0.0f) << "the short one ended and wrote 0 last";
    EXPECT_EQ(play().shakeY, 0.0f);
    float most = 0.0f;
    // The long shake has had 4 updates by now, so its bound runs from 26 down to 22 here, far
    // above the 3 the short one could reach.
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        most = std::max(most, std::fabs(play().shakeX));
    }
    EXPECT_GT(most, 3.0f) << "the long one shakes on by itself";
}

// A palette of 16 entries from a base colour.
void FillPalette(DIB4& image, std::uint8_t base) {
    // The three channels climb at different rates, so swapped channels or entries would show. With
    // the largest base in use, 120, the top value is 120 + 45 = 165 and no byte overflows.
    for (int i = 0; i < DIB4::kColours; ++i) {
        image.palette[i][kBlue] = static_cast<std::uint8_t>(base + i);
        image.palette[i][kGreen] = static_cast<std::uint8_t>(base + 2 * i);
        image.palette[i][kRed] = static_cast<std::uint8_t>(base + 3 * i);
        image.palette[i][kReserved] = 0;
    }
}

class Flash : public Effects {
protected:
    void SetUp() override {
        // The palettes are filled after the sheets have been set up, so that the set-up cannot
        // replace them. Different bases keep the three images apart.
        Effects::SetUp();
        FillPalette(gs.backImage, 40);
        FillPalette(gs.enemySheet, 80);
        FillPalette(gs.commonSheet, 120);
        // Copies of the true colours, against which every later palette is compared.
        std::memcpy(back, gs.backImage.palette, sizeof back);
        std::memcpy(enemy, gs.enemySheet.palette, sizeof enemy);
        std::memcpy(common, gs.commonSheet.palette, sizeof common);
    }
    bool Is(const DIB4& image, const FlashEffect::Palette& palette) const {
        // The parameter is a reference to an array, so sizeof gives the size of the whole palette
        // and not of a pointer.
        return std::memcmp(image.palette, palette, sizeof palette) == 0;
    }
    // The palette brightened by `add`, each byte held at 255.
    static void Brightened(const FlashEffect::Palette& from, int add, FlashEffect::Palette& to) {
        std::memcpy(to, from, sizeof to);
        for (auto& entry : to) {
            // The sum is made as an int and capped before it is narrowed, as a byte would wrap
            // round. The fourth byte of the entry keeps its copied value.
            for (int b = 0; b < 3; ++b) entry[b] = static_cast<std::uint8_t>(std::min(entry[b] + add, 255));
        }
    }
    FlashEffect::Palette back, enemy, common;
};

TEST_F(Flash, OnlyTheBackgroundBrightensFromNearWhiteBackToItsColours) {
    FlashEffect* flash = tasks().CreateBack<FlashEffect>(FlashEffect::kLayer, 4);
    // Others change the sheets' palettes meanwhile: the flash holds them.
    gs.enemySheet.palette[3][kRed] = 1;
    for (int frame = 1; frame <= 4; ++frame) {
        flash->Update();
        FlashEffect::Palette expected;
        // The integer division gives 255 - 63 = 192 on frame 1, then 128, 64 and 0. A byte of 40
        // becomes 232 on frame 1, while 85 would reach 277 and is held at 255.
        Brightened(back, 255 - frame * 255 / 4, expected);
        EXPECT_TRUE(Is(gs.backImage, expected)) << "frame " << frame;
        EXPECT_TRUE(Is(gs.enemySheet, enemy)) << "frame " << frame;
        EXPECT_TRUE(Is(gs.commonSheet, common)) << "frame " << frame;
        EXPECT_EQ(flash->state, TaskState::Running);
    }
    EXPECT_TRUE(Is(gs.backImage, back)) << "frame 4 adds 0";
    flash->Update();
    EXPECT_EQ(flash->state, TaskState::Dead);
    EXPECT_TRUE(Is(gs.backImage, back));
}

TEST_F(Flash, ADurationOfZeroOrLessRestoresAndEndsInTheFirstUpdate) {
    for (std::int32_t duration : {0, -1, -1000}) {
        ResetScene();
        FlashEffect* flash = tasks().CreateBack<FlashEffect>(FlashEffect::kLayer, duration);
        // Without this change the palette would be right already and the restoring could not be
        // seen.
        gs.backImage.palette[0][kBlue] = 255;
        flash->Update();
        EXPECT_EQ(flash->state, TaskState::Dead) << duration;
        EXPECT_TRUE(Is(gs.backImage, back)) << duration;
    }
}

TEST_F(Flash, AFlashOverABackgroundFadeEndsOnTheFadesTrueColours) {
    BackWhiteFade* fade = tasks().CreateBack<BackWhiteFade>(BackWhiteFade::kLayer, 10, 10, std::uint8_t{0});
    Step(4);  // the fade has brightened the background
    ASSERT_FALSE(Is(gs.backImage, back));
    // The background is bright at this moment. Saving what it shows would leave it bright for
    // good, so the flash has to take the colours the fade saved.
    FlashEffect* flash = tasks().CreateBack<FlashEffect>(FlashEffect::kLayer, 3);
    EXPECT_TRUE(std::memcmp(flash->saved[0], back, sizeof back) == 0) << "the fade's saved colours";
    EXPECT_TRUE(std::memcmp(flash->saved[1], enemy, sizeof enemy) == 0);
    // The fade is ended here, so the background's final colours are left to the flash.
    fade->state = TaskState::Dead;
    // A flash of 3 needs 4 updates, so 5 steps are enough to see it through.
    Step(5);
    EXPECT_EQ(flash->state, TaskState::Dead);
    EXPECT_TRUE(Is(gs.backImage, back));
}

TEST_F(Flash, ASecondFlashTakesTheFirstOnesSavedPalettes) {
    FlashEffect* first = tasks().CreateBack<FlashEffect>(FlashEffect::kLayer, 20);
    Step(2);
    // Someone brightened the sheets too; the first flash saved them before.
    gs.enemySheet.palette[1][kGreen] = 250;
    gs.commonSheet.palette[2][kBlue] = 250;
    FlashEffect* second = tasks().CreateBack<FlashEffect>(FlashEffect::kLayer, 2);
    for (int i = 0; i < FlashEffect::kPalettes; ++i) {
        EXPECT_TRUE(std::memcmp(second->saved[i], first->saved[i], sizeof back) == 0) << i;
    }
    EXPECT_TRUE(std::memcmp(second->saved[0], back, sizeof back) == 0) << "not the brightened background";
    // The first flash still has most of its 20 frames left and would go on writing palettes. With
    // it gone, the result is the second one's alone, which ends on its third update.
    first->state = TaskState::Dead;
    Step(3);
    EXPECT_EQ(second->state, TaskState::Dead);
    EXPECT_TRUE(Is(gs.backImage, back));
    EXPECT_TRUE(Is(gs.enemySheet, enemy));
    EXPECT_TRUE(Is(gs.commonSheet, common));
}

}  // namespace
