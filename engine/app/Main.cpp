/*
 * Drives the game from start to exit. MainLoop prepares the state once, then plays one Frame for
 * each pass of the message pump until the pump returns false. Quit only raises a flag, which the
 * next pass turns into a close message instead of a frame. The loop, BackToTitle and SaveSettings
 * all work on the single GameState instance.
 */
#include "engine/app/Main.h"

#include <cstdio>
#include <string>

#include "engine/app/GameInit.h"
#include "engine/app/StretchCopyDIB.h"
#include "engine/core/GameState.h"
#include "engine/files/SaveFile.h"
#include "engine/sound/SoundEffect.h"
#include "frontend/TitleScreenInit.h"  // up: back to title starts the title
#include "platform/VirtualKey.h"
#include "resources/GameTitle.h"

int Main::MainLoop() {
    GameState* state = nullptr;
    window->Hide();
    state = &GameState::Instance();
    Prepare(*state);
    while (PumpMessages()) {
        if (state->quit != 0) {
            Send(Message(WindowMessageType::Close));
            continue;
        }
        Frame(*state);
    }
    movieFrame_.Free();
    movie_.Finish();
    movie_.Reset();
    return 0;
}

// GameInit is only queued here and first runs inside Frame, so the save has already been read when
// it picks a joystick by the config.
void Main::Prepare(GameState& state) {
    state.tasks.CreateFront<GameInit>(TaskLayer::System);
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s %s", kGameTitle, kGameVersion);
    window->SetCaption(caption);
    InitDirectSound(state.soundDevice);
    saveFound_ = SaveFile::Read(&state, window);
    window->Show();
    fpsControl->SetFPS(kFps);
    overlay_ = false;
    backBuffer.SelectTextFont();
    // Twice the back buffer each way, which makes the capture an exact 2x stretch.
    movieFrame_.Create(backBuffer.Width() * 2, backBuffer.Height() * 2);
}

// The task count is taken before this frame's update: 800 tasks still run at 60, 801 at 45.
void Main::Frame(GameState& state) {
    // The rate chosen here paces the next wait.
    fpsControl->SetFPS(state.tasks.TotalCount() > kBusyTaskCount ? kBusyFps : kFps);
    state.UpdateFrame();
    if (!titleReached_ && FindTaskOfClass<TitleScreenInit>(state.tasks) != nullptr) {
        titleReached_ = true;
    }
    state.DrawFrame(backBuffer);
    if (state.keyboard.Held(VirtualKey::F10) == 1) {
        overlay_ = !overlay_;
    }
    // Drawn before the capture below, so a movie being recorded shows the number too.
    if (overlay_) {
        backBuffer.TextOut(0, 0, std::to_string(static_cast<int>(frameRate.Rate())), kOverlayColour);
    }
    if (state.keyboard.Held(VirtualKey::F8) == 1) {
        if (movie_.IsRecording()) {
            movie_.Finish();
            movie_.Reset();
        } else {
            movie_.Open(AviRecorder::MovieName(platform->Clock().TickCount()), &movieFrame_);
        }
    }
    CaptureMovieFrame(state);
}

void Main::CaptureMovieFrame(GameState&) {
    if (!movie_.IsRecording()) {
        return;
    }
    StretchCopyDIB(&backBuffer, &movieFrame_, movieFrame_.Width(), movieFrame_.Height(), backBuffer.Width(),
                   backBuffer.Height());
    if (movie_.FrameCount() < AviRecorder::kFrames) {
        movie_.WriteFrame(movieFrame_);
    } else {
        movie_.Finish();
        movie_.Reset();
    }
}

void Main::BackToTitle() {
    if (!titleReached_) {
        return;
    }
    GameState& state = GameState::Instance();
    state.play.Reset();
    state.replayInput.clear();
    state.replayMode = ReplayMode::None;
    state.replayPlayer.index = 0;
    state.replayRecorder.index = 0;
    state.replay.Clear();
    state.tasks.KillAll();
    state.tasks.UpdateAll();
    // Created only after KillAll, which would otherwise end the new title along with the old
    // tasks.
    state.tasks.CreateFront<TitleScreenInit>(TaskLayer::System, 0u, std::uint8_t{1});
}

void Main::Quit() { GameState::Instance().quit = 1; }

void Main::SaveSettings() {
    // A "save" that did not read whole is kept once as "save.bak" before it
    // is replaced, so that whatever it still held can be recovered.
    const bool keep = saveFound_ == SaveFile::Found::Damaged;
    // After a successful write later saves ask for no backup; after a failed one the state stays
    // Damaged, so the next try asks for it again.
    if (SaveFile::Write(&GameState::Instance(), window, SaveFile::kDefaultPath, keep)) {
        saveFound_ = SaveFile::Found::Whole;
    }
}
