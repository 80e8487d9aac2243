// What every screen of the front end shares: the key repeat, the cursor
// over offered entries, the palette fade, the text tables, the drawing
// conventions.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GameState.h"
#include "frontend/BackWhiteFade.h"
#include "frontend/EnabledCursor.h"
#include "frontend/MenuDraw.h"
#include "frontend/MenuKeyFires.h"
#include "frontend/MenuText.h"

namespace {

// ---- key repeat -------------------------------------------------------------

TEST(MenuKeyFires, OnceOnTheSecondFrameThenEverySecondFrameFromTheTwentyFifth) {
    // The counter stands for the number of frames a key has been held, 0 meaning not pressed.
    struct Case {
        std::uint32_t counter;
        bool fires;
    };
    // The odd values 3 and 23 stay silent because they lie below 25, and 24, 26 and 100 because
    // they are even, so a repeat needs both conditions. UINT32_MAX is odd and fires, while the
    // value below it is even and does not.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, false}, Case{23, false},
                         Case{24, false}, Case{25, true}, Case{26, false}, Case{27, true},
                         Case{100, false}, Case{101, true}, Case{UINT32_MAX, true},
                         Case{UINT32_MAX - 1, false}}) {
        EXPECT_EQ(MenuKeyFires(c.counter), c.fires) << c.counter;
    }
    EXPECT_TRUE(MenuButtonFires(1));
    // Buttons share the first press at 1 with the keys but never join the repeat: 25 and 27 fire
    // for a key and not here.
    for (std::uint32_t c : {0u, 2u, 25u, 27u}) EXPECT_FALSE(MenuButtonFires(c)) << c;
}

TEST(MenuKeyFires, AKeyHeldFromThePreviousScreenWaitsUntilItsCounterReachesTwentyFive) {
    // The counter is already past 1 when the new screen starts reading it.
    std::vector<std::uint32_t> fired;
    // Starting at 5 skips the single press at 1, so a key still held from the last screen cannot
    // act at once. The first hit is 25, then every second count up to 31.
    for (std::uint32_t counter = 5; counter <= 31; ++counter) {
        if (MenuKeyFires(counter)) fired.push_back(counter);
    }
    EXPECT_EQ(fired, (std::vector<std::uint32_t>{25, 27, 29, 31}));
}

// ---- the cursor over offered entries ------------------------------------------

template <std::size_t N>
EnabledCursor<N> Cursor(const std::string& offered, std::int32_t index) {
    // Builds a cursor from a picture of its entries, '1' for offered. The string needs N
    // characters, since each index below N is read from it. The index is stored unchecked, so
    // tests can start from -1 or from above N - 1.
    EnabledCursor<N> c;
    for (std::size_t i = 0; i < N; ++i) c.enabled[i] = offered[i] == '1';
    c.index = index;
    return c;
}

TEST(EnabledCursor, MovesOverOfferedEntriesOnlyAndWraps) {
    // Each row gives the three answers for one starting point, with -1 meaning that no entry was
    // found. In "10101" at 2, Next passes over 3 and gives 4, while Prev passes over 1 and gives
    // 0.
    struct Case {
        const char* offered;  // N = 5
        std::int32_t index;
        std::int32_t first, next, prev;
    };
    const Case cases[] = {
        {"11111", 0, 0, 1, 4},   // Prev from 0 wraps to the highest
        {"11111", 4, 0, 0, 3},   // Next from the last wraps to 0
        {"10101", 0, 0, 2, 4},
        {"10101", 2, 0, 4, 0},
        {"10101", 1, 0, 2, 0},   // from an entry not offered
        {"00100", 2, 2, 2, 2},   // only the current entry: it stays
        {"00100", 0, 2, 2, 2},
        {"00000", 3, -1, -1, -1},  // nothing offered
        {"01000", -1, 1, 1, 1},  // no current entry yet
        {"00000", -1, -1, -1, -1},
        {"11000", 5, 0, 0, -1},  // above N - 1: Prev finds nothing
        {"00011", 7, 3, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offered) + " at " + std::to_string(c.index));
        const EnabledCursor<5> cursor = Cursor<5>(c.offered, c.index);
        EXPECT_EQ(cursor.First(), c.first);
        EXPECT_EQ(cursor.Next(), c.next);
        EXPECT_EQ(cursor.Prev(), c.prev);
        // The Move calls must store exactly what the matching query returns, -1 included: "00000"
        // at 3 ends with index -1. Each one starts from a fresh copy, so an earlier move cannot
        // affect the next.
        EnabledCursor<5> moved = cursor;
        moved.MoveNext();
        EXPECT_EQ(moved.index, c.next);
        moved = cursor;
        moved.MovePrev();
        EXPECT_EQ(moved.index, c.prev);
        moved = cursor;
        moved.MoveFirst();
        EXPECT_EQ(moved.index, c.first);
    }
}

TEST(EnabledCursor, WalksTheSizesTheMenusUse) {
    // Entries 0, 5 and 8 are offered, so four steps from 0 go to 5, 8, back round to 0 and then 5
    // again.
    EnabledCursor<9> stages = Cursor<9>("100001001", 0);
    std::vector<std::int32_t> walk;
    for (int i = 0; i < 4; ++i) {
        stages.MoveNext();
        walk.push_back(stages.index);
    }
    EXPECT_EQ(walk, (std::vector<std::int32_t>{5, 8, 0, 5}));
    // With just the last of 23 entries offered, Prev from 0 has to wrap to the top to find 22.
    EnabledCursor<23> weapons = Cursor<23>(std::string(22, '0') + "1", 0);
    EXPECT_EQ(weapons.Prev(), 22);
    // Going down from 1, entry 0 is not offered, the wrap reaches 3, which is not offered either,
    // and the search stops at 2.
    EnabledCursor<4> levels = Cursor<4>("0110", 1);
    EXPECT_EQ(levels.Prev(), 2);
}

// ---- palettes -------------------------------------------------------------------

void SetPalette(PaletteEntries& p, std::uint8_t base) {
    // Gives each byte its own value, so a mixed-up entry or channel shows. With base 100 the
    // highest is 100 + 150 + 3 = 253. A base above 102 wraps in the last entries, which is
    // harmless where palettes are just compared for equality.
    for (int i = 0; i < 16; ++i) {
        for (int c = 0; c < 4; ++c) p[i][c] = static_cast<std::uint8_t>(base + i * 10 + c);
    }
}

TEST(PaletteFade, BrightenAndDarkenClampTheColourBytesAndLeaveTheFourth) {
    PaletteEntries p;
    SetPalette(p, 100);
    PaletteEntries original;
    // The palette is a plain array and cannot be assigned, hence the memcpy.
    std::memcpy(original, p, sizeof p);
    BrightenPalette(p, 100);
    for (int i = 0; i < 16; ++i) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p[i][c], std::min(255, original[i][c] + 100)) << i;
        EXPECT_EQ(p[i][3], original[i][3]);
    }
    // Clamping loses the excess for good. Entry 15's third byte starts at 252, stops at 255
    // instead of 352, and so falls to 105 here, not back to 202. Entry 0's first byte was not
    // clamped and goes 100, 200, 50.
    DarkenPalette(p, 150);
    EXPECT_EQ(p[0][0], 50);
    EXPECT_EQ(p[15][2], 255 - 150);
    // The largest amount takes all colour bytes to 0, and brightening by 0 must then leave them
    // there. The fourth byte still holds its first value after all three calls.
    DarkenPalette(p, INT32_MAX);
    BrightenPalette(p, 0);
    for (int i = 0; i < 16; ++i) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p[i][c], 0);
        EXPECT_EQ(p[i][3], original[i][3]);
    }
    BrightenPalette(p, INT32_MAX);
    EXPECT_EQ(p[7][1], 255);
    BrightenPalette(p, -300);  // a negative amount darkens, still clamped
    EXPECT_EQ(p[7][1], 0);
}

// The fade changes the back image's palette in the shared GameState, so each test starts by
// filling that palette with known values and keeping a copy to compare against. Tests drive the
// fade through the task list, not by calling it directly.
class Fade : public ::testing::Test {
protected:
    void SetUp() override {
        gs.backImage.Create(8, 8);
        // With base 20, entry 0's blue starts at 20 and entry 15's at 170, which leaves room to
        // see both brightening and darkening.
        SetPalette(gs.backImage.palette, 20);
        std::memcpy(original, gs.backImage.palette, sizeof original);
    }
    std::uint8_t Blue(int entry) const { return gs.backImage.palette[entry][0]; }
    // Entry 0's blue byte as the fade leaves it, one update pass at a time,
    // until the pass that removes the task.
    std::vector<int> Run() {
        std::vector<int> blues;
        // The limit of 500 passes turns a fade that never ends into a failed size check instead of
        // an endless loop. The result has one value per pass, including the pass that removes the
        // task.
        while (gs.tasks.CountInLayer(0) != 0 && blues.size() < 500) {
            gs.tasks.UpdateAll();
            blues.push_back(Blue(0));
        }
        return blues;
    }
    GameState& gs = GameState::Instance();
    PaletteEntries original;
};

TEST_F(Fade, RiseThirtyFallZeroDarkensToBlackOnTheThirtyFirstUpdateAndEndsOnTheThirtySecond) {
    // The arguments after the layer are the rise and fall lengths in frames and the direction: 1
    // darkens, 0 brightens.
    BackWhiteFade* fade = gs.tasks.CreateFront<BackWhiteFade>(0, 30, 0, std::uint8_t{1});
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->frame, 0);
    std::vector<int> blue;
    for (int update = 1; update <= 32; ++update) {
        gs.tasks.UpdateAll();
        blue.push_back(Blue(15));
        // The first update works on frame 0, so the amount lags one behind the update count and
        // the first pass changes nothing.
        const int t = update - 1;
        if (update <= 31) {
            // Multiplying before dividing keeps the steps even: frame 1 gives 255 / 30 = 8 and
            // frame 30 gives the full 255. Dividing first would end at 240, short of black for
            // bright colours.
            const int amount = t * 255 / 30;
            EXPECT_EQ(Blue(15), std::max(0, original[15][0] - amount)) << update;
            EXPECT_EQ(gs.backImage.palette[15][3], original[15][3]);
            EXPECT_EQ(fade->state, TaskState::Running);
        }
    }
    EXPECT_EQ(blue[30], 0) << "full offset at frame 30";
    EXPECT_EQ(fade->state, TaskState::Dead);
    EXPECT_EQ(0, std::memcmp(gs.backImage.palette, original, sizeof original)) << "restored";
    // A dead task stays in its layer until a later pass takes it out, so this extra pass is needed
    // before the count drops to 0.
    gs.tasks.UpdateAll();
    EXPECT_EQ(gs.tasks.CountInLayer(0), 0u) << "gone after rise + fall + 2 frames";
}

TEST_F(Fade, RiseZeroFallSixtyTurnsWhiteAtOnceAndReturnsOverSixtyFrames) {
    gs.tasks.CreateFront<BackWhiteFade>(0, 0, 60, std::uint8_t{0});
    const std::vector<int> blues = Run();
    // Updated 62 times (the last one dies), removed by the 63rd pass.
    ASSERT_EQ(blues.size(), 63u);
    for (int t = 0; t <= 60; ++t) {
        // The division truncates toward zero before 255 is added, so frame 1 gives -4 + 255 = 251.
        // The tidier (60 - t) * 255 / 60 would give 250 and fail.
        const int amount = (0 - t) * 255 / 60 + 255;
        EXPECT_EQ(blues[static_cast<std::size_t>(t)], std::min(255, original[0][0] + amount)) << t;
    }
    EXPECT_EQ(blues[0], 255);
    EXPECT_EQ(blues[60], original[0][0]);
    // Index 61 is the update on which the fade dies and puts the saved palette back.
    EXPECT_EQ(blues[61], original[0][0]);
}

TEST_F(Fade, RiseThenFallBrightensUpAndBackDown) {
    gs.tasks.CreateFront<BackWhiteFade>(0, 4, 2, std::uint8_t{0});
    // Amounts 0, 63, 127, 191, 255 rising, then 128 and 0 falling.
    const int amounts[] = {0, 63, 127, 191, 255, 128, 0};
    const std::vector<int> blues = Run();
    // Seven counted frames, 0 to 6, then the update that ends the fade and the pass that removes
    // it.
    ASSERT_EQ(blues.size(), 9u);
    for (std::size_t t = 0; t < 7; ++t) {
        EXPECT_EQ(blues[t], std::min(255, original[0][0] + amounts[t])) << t;
    }
}

TEST_F(Fade, NegativeDurationsAreZeroAndBothZeroEndsAfterTwoUpdates) {
    BackWhiteFade* fade = gs.tasks.CreateFront<BackWhiteFade>(0, -5, -9, std::uint8_t{1});
    // The lengths are read before Run, which goes on until the task has left its layer.
    EXPECT_EQ(fade->riseFrames, 0);
    EXPECT_EQ(fade->fallFrames, 0);
    const std::vector<int> blues = Run();
    ASSERT_EQ(blues.size(), 3u) << "two updates, then removed";
    EXPECT_EQ(blues[0], original[0][0]) << "no change on its only counted frame";
    EXPECT_EQ(blues[1], original[0][0]);
}

TEST_F(Fade, ItRestoresItsSavedPaletteEachUpdateAndRebasingMovesItsEnd) {
    BackWhiteFade* fade = gs.tasks.CreateFront<BackWhiteFade>(0, 10, 0, std::uint8_t{1});
    EXPECT_EQ(0, std::memcmp(fade->savedPalette, original, sizeof original));
    // Two updates put the fade at frame 1, so the palette has already been darkened when the new
    // one replaces it.
    gs.tasks.UpdateAll();
    gs.tasks.UpdateAll();
    // A set-up task loads a new image with a new palette.
    SetPalette(gs.backImage.palette, 120);
    PaletteEntries next;
    std::memcpy(next, gs.backImage.palette, sizeof next);
    // This must follow the palette change, because it takes the current palette as the new one to
    // fade from and restore. Without it, the end of the fade would write the old colours over the
    // new image's.
    RebaseBackWhiteFade();
    EXPECT_EQ(0, std::memcmp(fade->savedPalette, next, sizeof next));
    // Rebasing does not restart the count: 2 + 10 updates make the 12 that a rise of 10 and a fall
    // of 0 need to end.
    for (int i = 0; i < 10; ++i) gs.tasks.UpdateAll();
    EXPECT_EQ(fade->state, TaskState::Dead);
    EXPECT_EQ(0, std::memcmp(gs.backImage.palette, next, sizeof next)) << "ends on the new colours";
}

TEST_F(Fade, RebasingWithoutAFadeChangesNothing) {
    RebaseBackWhiteFade();
    EXPECT_EQ(gs.tasks.TotalCount(), 0u);
    EXPECT_EQ(0, std::memcmp(gs.backImage.palette, original, sizeof original));
}

// ---- text tables --------------------------------------------------------------------

std::u16string Text(const char16_t* t) { return t; }

TEST(MenuText, TheTablesHoldTheirTextsAndOutsideIsADash) {
    const char16_t* stages[] = {u"Stage1", u"Stage2", u"Stage3", u"Stage4", u"Stage5",
                                u"Stage6", u"Ending", u"Tutorial", u"Boss"};
    // Text turns both sides into strings, so the characters are compared and not the pointers.
    for (std::uint32_t i = 0; i < 9; ++i) EXPECT_EQ(Text(StageName(i)), Text(stages[i])) << i;
    const char16_t* modes[] = {u"Anchor", u"Bomb", u"Circle", u"Device", u"Fixed"};
    // The letters skip E, so index 4 gives F and a letter cannot be worked out as 'A' plus the
    // index.
    const char16_t letters[] = u"ABCDF";
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Text(ModeName(i)), Text(modes[i])) << i;
        EXPECT_EQ(ModeLetter(i), letters[i]) << i;
    }
    const char16_t* levels[] = {u"Easy", u"Normal", u"Hard", u"Extra"};
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(Text(LevelName(i)), Text(levels[i])) << i;

    for (std::uint32_t outside : {9u, 255u, UINT32_MAX}) EXPECT_EQ(Text(StageName(outside)), u"-");
    for (std::uint32_t outside : {5u, 255u}) {
        EXPECT_EQ(Text(ModeName(outside)), u"-");
        EXPECT_EQ(ModeLetter(outside), u'-');
    }
    EXPECT_EQ(Text(LevelName(4)), u"-");
    EXPECT_EQ(Text(AchievementTitle(32)), u"-");
    // A signed -1 arrives as UINT32_MAX, so an upper bound alone covers negative values too.
    EXPECT_EQ(Text(LevelName(static_cast<std::uint32_t>(-1))), u"-");
}

TEST(MenuText, AchievementTitlesWithTheirIndentedSecondLines) {
    EXPECT_EQ(Text(AchievementTitle(0)), u"Clear Easy Mode");
    EXPECT_EQ(Text(AchievementTitle(8)), u"Clear Boss Rush Extra2 Mode");
    EXPECT_EQ(Text(AchievementTitle(13)), u"Clear the game with E");
    EXPECT_EQ(Text(AchievementTitle(19)), u"Grab all secret\n      in a single game");
    EXPECT_EQ(Text(AchievementTitle(24)), u"Dropped more than 256 medals\n      in a single game");
    EXPECT_EQ(Text(AchievementTitle(28)), u"Destroy a lot of arms\n      on the stage5 boss");
    EXPECT_EQ(Text(AchievementTitle(30)), u"Not using the anchor in a single game");
    EXPECT_EQ(Text(AchievementTitle(31)), u"Thank you for playing!");
    int twoLines = 0;
    for (std::uint32_t i = 0; i < 32; ++i) {
        const std::u16string t = AchievementTitle(i);
        EXPECT_NE(t, u"-") << i;
        const std::size_t newline = t.find(u'\n');
        if (newline != std::u16string::npos) {
            ++twoLines;
            EXPECT_EQ(t.substr(newline, 7), u"\n      ") << i;
        }
    }
    // The loop checks the indent just where it finds a newline, so this count is what catches a
    // title that lost its second line.
    EXPECT_EQ(twoLines, 7);
}

TEST(MenuText, StageToReplaySlot) {
    // Stages 0 to 5 keep their own slots and the ending, 6, has none. The tutorial and the boss
    // stage, 7 and 8, both use slot 0.
    const std::int32_t slots[] = {0, 1, 2, 3, 4, 5, -1, 0, 0};
    for (std::uint32_t s = 0; s < 9; ++s) EXPECT_EQ(StageToReplaySlot(s), slots[s]) << s;
    for (std::uint32_t s : {9u, 255u, UINT32_MAX}) EXPECT_EQ(StageToReplaySlot(s), -1) << s;
}

// ---- drawing conventions --------------------------------------------------------------

class MenuDraw : public ::testing::Test {
protected:
    // The screen is part of the shared state, so it is wiped to colour 0 before pixels are
    // counted.
    void SetUp() override { DIB4::FillRect(&gs.screen, 0, 0, 160, 144, 0); }
    std::vector<int> RowsOf(std::uint8_t colour, int x) const {
        std::vector<int> rows;
        for (int y = 0; y < 144; ++y) {
            // Pixels are four bits wide, two to a byte, with the even x in the high half. Column
            // 159 is therefore the low half of byte 79.
            const std::uint8_t two = gs.screen.Row(y)[x / 2];
            if (((x & 1) ? (two & 15) : (two >> 4)) == colour) rows.push_back(y);
        }
        return rows;
    }
    GameState& gs = GameState::Instance();
};

TEST_F(MenuDraw, TheHighlightBarGrowsTowardEightPixelsCentredOnItsRow) {
    float height = 0.0f;
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        EaseHighlight(height);
        heights.push_back(height);
    }
    // Each step adds an eighth of the distance left to 8: 0 + 8/8 = 1, then 1 + 7/8 = 1.875. These
    // values are exact in binary, so comparing floats with == works here.
    EXPECT_EQ(heights, (std::vector<float>{1.0f, 1.875f, 2.640625f, 3.310546875f}));

    struct Case {
        float height;
        std::vector<int> rows;
    };
    // The whole part of the height is the number of rows drawn: 3.3 gives three, from 106. A
    // height of 0 draws nothing.
    for (const Case& c : {Case{0.0f, {}}, Case{1.0f, {107}}, Case{3.3f, {106, 107, 108}},
                          Case{8.0f, {104, 105, 106, 107, 108, 109, 110, 111}}}) {
        // Clears the bar of the previous case, whose rows would otherwise be counted again.
        SetUp();
        DrawHighlightBar(104, c.height);  // the row of the title's third item
        EXPECT_EQ(RowsOf(MenuColour::Highlight, 0), c.rows) << c.height;
        EXPECT_EQ(RowsOf(MenuColour::Highlight, 159), c.rows) << "full width";
    }
}

TEST_F(MenuDraw, ShadowsAreSilhouettesInColourSevenOnePixelRightAndDown) {
    DIB4 sheet;
    ASSERT_TRUE(sheet.Create(512, 512));
    // The dot sits at (136, 384), the top left corner of the glyph's 8 x 8 cell, so it appears
    // exactly at the position the text is drawn at.
    DIB4::FillRect(&sheet, 128 + 1 * 8, 368 + 2 * 8, 2, 2, 9);  // font 1's 'A': a 2 x 2 dot
    gs.commonSheet = std::move(sheet);
    // The shadow has to come first. Text covers columns 20 and 21 on rows 30 and 31, the shadow
    // columns 21 and 22 on rows 31 and 32, and they meet at (21, 31). Text drawn last wins there,
    // which is why column 21 shows the shadow on row 32 alone.
    DrawMenuTextShadow(MenuFont::Row, u"A", 20, 30);
    DrawMenuText(MenuFont::Row, u"A", 20, 30);
    EXPECT_EQ(RowsOf(9, 20), (std::vector<int>{30, 31}));
    EXPECT_EQ(RowsOf(MenuColour::Shadow, 22), (std::vector<int>{31, 32}));
    EXPECT_EQ(RowsOf(MenuColour::Shadow, 21), (std::vector<int>{32}));
    DrawMenuText(7, u"A", 0, 0);  // no such font: nothing
}

TEST_F(MenuDraw, BlinkPhaseAndConfirmTimer) {
    // The blink follows the lowest bit of the play time counter, so it changes each time that
    // counter moves on by one.
    gs.config.battleReport[BattleReportCounters::PlayTime] = 41;
    EXPECT_TRUE(MenuOddFrame());
    gs.config.battleReport[BattleReportCounters::PlayTime] = 42;
    EXPECT_FALSE(MenuOddFrame());

    std::int32_t timer = 1;  // set by the press
    int framesAfterPress = 0;
    do {
        ++framesAfterPress;
    } while (!StepConfirmTimer(timer));
    // The start value and the number of calls add up to 32 both times: 1 + 31 here and 30 + 2
    // below. A later start is thus a shorter wait.
    EXPECT_EQ(framesAfterPress, 31);
    timer = 30;  // the title's quick items: two frames after the press
    EXPECT_FALSE(StepConfirmTimer(timer));
    EXPECT_TRUE(StepConfirmTimer(timer));
}

}  // namespace
