#include <cstring>

#include "engine/core/GameState.h"
#include "engine/image/DIB.h"
#include "engine/image/DIB4Expand.h"
#include "frontend/Pause.h"  // up: the pause gate opens the front end's pause screen

namespace {

// Pausing is shut while a pause task is alive; a dead one alone on its layer
// only waits for the next update pass to take it away.
bool PauseTaskAlive(const TaskManager& tasks) {
    const std::uint32_t count = tasks.CountInLayer(TaskLayer::Pause);
    if (count == 0) {
        return false;
    }
    return count > 1 || tasks.FirstInLayer(TaskLayer::Pause)->state != TaskState::Dead;
}

void ClearPixels(DIB4& image) {
    if (image.HasPixels()) {
        std::memset(image.Pixels(), 0, image.PixelBytes());
    }
}

void CopyPalette(DIB4& to, const DIB4& from) { std::memcpy(to.palette, from.palette, sizeof to.palette); }

}  // namespace

void GameState::UpdateFrame() {
    keyboard.Update();
    joysticks.Poll();
    std::uint8_t byte = MapInputByte(joysticks, config, keyboard);
    // Menus, the pause and the logo read the live input, also during a
    // replay; only the game step below sees the replayed byte.
    systemInput.Update(byte);

    if (PauseTaskAlive(tasks)) {
        // The pause works from its Draw; nothing of the game moves.
    } else if (systemInput.counters[InputCounter::Button4] == 1 && play.pauseLock == 0) {
        tasks.SuspendAll();
        tasks.CreateFront<Pause>(TaskLayer::Pause);
        PlaySE(SoundEffectId::Pause);
    } else {
        occupancy.Clear();
        switch (replayMode) {
            case ReplayMode::Play:
                replayPlayer.Step(replayInput, byte);
                break;
            case ReplayMode::Record:
                replayRecorder.Step(replayInput, byte);
                break;
            case ReplayMode::None:
                break;
        }
        playInput.Update(byte);
        tasks.UpdateAll();
        ++play.stageFrames;
    }

    play.scroll = play.scroll + (play.scrollTarget - play.scroll) * 0.25f;
    // 128 and above is a lock that only its owner lifts.
    if (play.pauseLock >= 1 && play.pauseLock <= 127) {
        --play.pauseLock;
    }
    std::uint32_t& playTime = config.battleReport[BattleReportCounters::PlayTime];
    ++playTime;
    // Requests are served every second frame, so two requests of one effect
    // within those two frames play it once.
    if ((playTime & 1) != 0) {
        RunSERequests(soundEffects);
    }
}

// Three passes, each drawn into the cleared 4-bit screen and expanded with
// its own palette: the background with the palette the screen holds (the
// background renderer puts the background image's there), the enemies with
// the enemy sheet's, everything above with the common sheet's.
void GameState::DrawFrame(DIBSection& backBuffer) {
    const int w = screen.Width();
    const int h = screen.Height();

    ClearPixels(screen);
    tasks.DrawRange(TaskLayer::BackGround, TaskLayer::BackGround);
    ExpandDIB4ToDIB(&screen, &backBuffer, w, h);
    CopyPalette(screen, enemySheet);

    ClearPixels(screen);
    tasks.DrawRange(TaskLayer::Enemy, TaskLayer::Enemy);
    ExpandDIB4ToDIBTransparent(&screen, &backBuffer, w, h);
    CopyPalette(screen, commonSheet);

    ClearPixels(screen);
    tasks.DrawRange(TaskLayer::ScoreText, TaskLayer::Pause);
    ExpandDIB4ToDIBTransparent(&screen, &backBuffer, w, h);
}
