#pragma once

#include <cstdint>

#include "engine/app/AviRecorder.h"
#include "engine/image/DIB.h"
#include "engine/app/GameBase.h"
#include "engine/files/SaveFile.h"

class GameState;

// The game's application object: the loop that runs one game update and
// one game draw per frame, with the frame-rate overlay and movie capture.
class Main final : public GameBase {
public:
    static constexpr int kFps = 60;
    static constexpr int kBusyFps = 45;
    static constexpr std::uint32_t kBusyTaskCount = 800;
    static constexpr std::uint32_t kOverlayColour = 0xFFFFFF;

    int MainLoop() override;
    // Back to the title between frames; ignored until the boot has reached
    // the title once, so the boot always finishes loading the effects.
    void BackToTitle() override;
    // Sets the quit flag; the next pass closes the window.
    void Quit() override;
    // Writes "save" (reached only through the close message).
    void SaveSettings() override;

    bool OverlayShown() const { return overlay_; }
    bool Recording() const { return movie_.IsRecording(); }
    bool TitleReached() const { return titleReached_; }

private:
    void Prepare(GameState& state);
    void Frame(GameState& state);
    void CaptureMovieFrame(GameState& state);

    bool overlay_ = false;
    bool titleReached_ = false;
    SaveFile::Found saveFound_ = SaveFile::Found::Nothing;
    AviRecorder movie_;
    DIB movieFrame_;
};
