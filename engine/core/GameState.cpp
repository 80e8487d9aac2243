#include "engine/core/GameState.h"

namespace {
struct FontPlacement {
    int sheetX, sheetY, cellW, cellH;
    float advance;
};
// Where the five bitmap fonts sit on the common sheet.
constexpr FontPlacement kFontPlacements[GameState::kFonts] = {
    {0, 416, 16, 16, 0.5f},
    {128, 368, 8, 8, 0.7f},
    {0, 368, 8, 8, 0.7f},
    {256, 368, 8, 8, 0.7f},
    {256, 464, 8, 8, 0.7f},
};
}  // namespace

GameState& GameState::Instance() {
    static GameState instance;
    return instance;
}

// Members are built in declaration order. Nothing here opens a file or a
// device other than listing the joysticks; the boot opens the packs and the
// main loop the sound device.
GameState::GameState()
    : pool(kScratchPoolBytes),
      bgmStream(&musicPack),
      backGround(kScreenWidth, kScreenHeight) {
    joysticks.Enumerate();
    for (HiScoreTable& table : hiScores) {
        table.SetDefaults();
    }
    screen.Create(kScreenWidth, kScreenHeight);
    for (int i = 0; i < kFonts; ++i) {
        const FontPlacement& p = kFontPlacements[i];
        fonts[i] = FontSpec{&commonSheet, p.sheetX, p.sheetY, p.cellW, p.cellH, p.advance};
    }
}

// The teardown order matters more than C++'s reverse member order can say:
// the music thread must be joined before anything it reads goes away, and
// the destructors of tasks left at exit may still reach GameState and the
// sheets' palettes, which outlive the pixels. Every step leaves its member empty, so the member
// destructors that follow have nothing left to do.
GameState::~GameState() {
    bgmPlayer.Stop();
    screen.FreePixels();
    enemySheet.FreePixels();
    bossSheet.FreePixels();
    backImage.FreePixels();
    commonSheet.FreePixels();
    stageControl.Clear();
    backGround.ClearObjects();
    replay.Clear();
    replay.FreeStageBlocks();
    replayPlayer = ReplayPlayer{};
    replayRecorder = ReplayRecorder{};
    replayInput.clear();
    replayInput.shrink_to_fit();
    tasks.Shutdown();
    joysticks.Clear();
    dataPack.Close();
    musicPack.Close();
    bgmStream.Close();
    ReleaseSoundEffects(soundEffects);
    ReleaseDirectSound(soundDevice);
}
