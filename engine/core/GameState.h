#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/MemoryPool.h"
#include "engine/core/PlayState.h"
#include "engine/core/PracticeSettings.h"
#include "engine/core/TaskManager.h"
#include "engine/files/PackFile.h"
// The hub holds records and services of every subsystem by value, so these
// includes reach up to the folders that own the types of its fields.
#include "engine/image/BitmapText.h"        // up: fonts
#include "engine/image/DIB4.h"              // up: the screen and the sheets
#include "engine/input/Input.h"             // up: keyboard, joysticks, the two filters
#include "engine/input/ReplayControler.h"   // up: the replay player and recorder
#include "engine/sound/OggPackFileStream.h" // up: bgmStream
#include "engine/sound/SoundEffect.h"       // up: the sound device and effect slots
#include "engine/sound/StreamPlayer2.h"     // up: bgmPlayer
#include "frontend/ReplayFile.h"            // up: replay
#include "frontend/ScoreRecord.h"           // up: hiScores
#include "play/OccupancyGrid.h"             // up: occupancy
#include "stage/BackGroundView.h"           // up: backGround
#include "stage/StageControl.h"             // up: stageControl

class DIBSection;

// The one global object of the game: every long-lived service and record.
// Fields are public and in construction order; each group belongs to the
// subsystem that owns its type.
class GameState {
public:
    static constexpr std::size_t kScratchPoolBytes = 4194304;
    static constexpr int kScreenWidth = 160;
    static constexpr int kScreenHeight = 144;
    static constexpr int kFonts = 5;

    // Built on the first call and destroyed at process exit. Whatever must
    // outlive it (the platform layer: audio device, joysticks, window) has to
    // be set up before the first call, so that its own exit-time shutdown is
    // registered earlier and therefore runs later.
    static GameState& Instance();

    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // One game frame: input, the pause gate, the game step, the every-frame
    // counters. Then the three palette passes into the window's back buffer.
    void UpdateFrame();
    void DrawFrame(DIBSection& backBuffer);

    MemoryPool pool;
    SoundDevice soundDevice;
    SoundEffectSlot soundEffects[kSoundEffectSlots];
    StreamPlayer2 bgmPlayer;
    OggPackFileStream bgmStream;
    PackFileReader musicPack;
    PackFileReader dataPack;
    KeyboardState keyboard;
    JoystickList joysticks;
    InputEx playInput;
    InputEx systemInput;
    TaskManager tasks;
    ReplayMode replayMode = ReplayMode::None;
    std::vector<std::uint8_t> replayInput;  // one byte per gameplay frame
    ReplayPlayer replayPlayer;
    ReplayRecorder replayRecorder;
    ReplayFile replay;
    PlayState play;
    PracticeSettings practice;
    Config config;
    HiScoreTable hiScores[kScoreTables];
    BackGroundView backGround;
    StageControl stageControl;
    OccupancyGrid occupancy;
    DIB4 screen;
    DIB4 enemySheet;
    DIB4 bossSheet;
    DIB4 backImage;
    DIB4 commonSheet;
    FontSpec fonts[kFonts];
    std::uint8_t quit = 0;

    // Loads the named effect into a slot: the "data.pck" entry, else a loose
    // file of that name in the game folder. Decodes through scratch blocks of
    // `pool`, which are all returned.
    bool LoadSoundEffect(std::uint32_t slot, const char16_t* name);

private:
    GameState();
    ~GameState();
};
