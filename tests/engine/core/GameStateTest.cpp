/*
 * Checks the one GameState instance: its identity, its starting values, its font table and its
 * behaviour at process exit. The tests in one process share that instance, so the starting values
 * hold only if nothing changed them earlier. The exit test makes its changes in a child process,
 * which keeps them away from the others.
 */
#include "engine/core/GameState.h"

#include <gtest/gtest.h>

namespace {

TEST(GameState, InstanceIsBuiltOnceAndStaysPut) {
    GameState& a = GameState::Instance();
    GameState& b = GameState::Instance();
    EXPECT_EQ(&a, &b);
}

TEST(GameState, FreshStateAfterConstruction) {
    GameState& gs = GameState::Instance();
    EXPECT_EQ(gs.tasks.TotalCount(), 0u);
    const std::uint32_t taskUnits = sizeof(void*) >= 8 ? 204810u : 102410u;
    // This asserts rather than expects because the free count below is worked out from the same
    // total.
    ASSERT_EQ(MemoryPool::Instance()->UnitCount(), taskUnits);
    // Only the two sentinels occupy the task pool.
    EXPECT_EQ(MemoryPool::Instance()->FreeUnits(),
              taskUnits - 2 * MemoryPool::UnitsFor(sizeof(TaskManager::SystemTask)));
    // This pool is separate from the task pool above and starts with nothing taken, not even
    // sentinels.
    EXPECT_EQ(gs.pool.UnitCount(), 524298u);
    EXPECT_EQ(gs.pool.UsedUnits(), 0u);

    EXPECT_TRUE(gs.screen.HasPixels());
    EXPECT_EQ(gs.screen.Width(), 160);
    EXPECT_EQ(gs.screen.Height(), 144);
    for (const auto& entry : gs.screen.palette) {
        for (std::uint8_t byte : entry) EXPECT_EQ(byte, 0);
    }
    // The sheet objects exist from the start, but hold no pixels yet.
    for (const DIB4* sheet : {&gs.enemySheet, &gs.bossSheet, &gs.backImage, &gs.commonSheet}) {
        EXPECT_FALSE(sheet->HasPixels());
    }
    EXPECT_EQ(gs.replayMode, ReplayMode::None);
    EXPECT_TRUE(gs.replayInput.empty());
    EXPECT_EQ(gs.quit, 0);
    EXPECT_FALSE(gs.dataPack.IsOpen());
    EXPECT_FALSE(gs.musicPack.IsOpen());
    EXPECT_EQ(gs.play.pauseLock, 255);
    EXPECT_EQ(gs.play.demoRotation, 7);
    // The scales are 1/8 and 1/9; the float comparison tolerates a few units of rounding in the
    // last place.
    EXPECT_FLOAT_EQ(gs.occupancy.scaleX, 0.125f);
    EXPECT_FLOAT_EQ(gs.occupancy.scaleY, 0.11111111f);
    EXPECT_EQ(gs.hiScores[199].entries[9].score, 10000u);
    // The camera starts at the middle of the 160 by 144 screen.
    EXPECT_EQ(gs.backGround.camera.centreX, 80.0f);
    EXPECT_EQ(gs.backGround.camera.centreY, 72.0f);
    for (const SoundEffectSlot& slot : gs.soundEffects) {
        EXPECT_EQ(slot.buffer, nullptr);
        EXPECT_EQ(slot.request, 0);
    }
}

TEST(GameState, FontsSitOnTheCommonSheet) {
    GameState& gs = GameState::Instance();
    struct Expected {
        int x, y, cell;
        float advance;
    };
    // The columns are sheet x, sheet y, the side of a square cell, and the advance.
    const Expected expected[GameState::kFonts] = {
        {0, 416, 16, 0.5f}, {128, 368, 8, 0.7f}, {0, 368, 8, 0.7f},
        {256, 368, 8, 0.7f}, {256, 464, 8, 0.7f},
    };
    for (int i = 0; i < GameState::kFonts; ++i) {
        SCOPED_TRACE(i);
        // Comparing addresses proves that the font refers to the GameState member itself, not to a
        // copy.
        EXPECT_EQ(gs.fonts[i].sheet, &gs.commonSheet);
        EXPECT_EQ(gs.fonts[i].sheetX, expected[i].x);
        EXPECT_EQ(gs.fonts[i].sheetY, expected[i].y);
        EXPECT_EQ(gs.fonts[i].cellW, expected[i].cell);
        EXPECT_EQ(gs.fonts[i].cellH, expected[i].cell);
        EXPECT_EQ(gs.fonts[i].advance, expected[i].advance);
    }
}

// A task left at exit is released during the teardown, after the sheets'
// pixels are gone but while GameState and the sheet objects still exist.
class ExitProbe : public Task {
public:
    void Update() override {}
    void Draw() override {}
    ~ExitProbe() override {
        GameState& gs = GameState::Instance();
        const bool pixelsGone = !gs.commonSheet.HasPixels() && !gs.screen.HasPixels();
        // The test writes 0x42 before exiting, so reading it back shows that the sheet object
        // outlived its pixels.
        const bool paletteReadable = gs.commonSheet.palette[3][0] == 0x42;
        // The result goes to stderr because that is the stream the death test matches.
        std::fprintf(stderr, "probe: pixelsGone=%d palette=%d\n", pixelsGone, paletteReadable);
        std::fflush(stderr);
    }
};

TEST(GameStateDeathTest, TaskDestructorsAtExitStillReachGameState) {
    // The threadsafe style runs the test binary afresh for the child, so the child builds its own
    // GameState.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs static destructors, which is what releases the probe left in the task list.
    // Both the exit code and the probe's line must match.
    EXPECT_EXIT(
        {
            GameState& gs = GameState::Instance();
            gs.commonSheet.Create(8, 8);
            gs.commonSheet.palette[3][0] = 0x42;
            gs.tasks.CreateBack<ExitProbe>(TaskLayer::Ui);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "probe: pixelsGone=1 palette=1");
}

}  // namespace
