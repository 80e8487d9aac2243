#pragma once

#include <cstdint>

#include "engine/image/DIB4.h"
#include "engine/core/Task.h"

// The logo at boot: it fades in, is shown and fades out while the 29
// built-in sound effects load, one per frame; then it applies the effect
// volume and hands over to the title. Button1 skips to the fade-out; Button2
// held through the end of the logo opens every unlockable option.
class LogoScreen : public Task {
public:
    static constexpr int kLayer = TaskLayer::Ui;
    // Load steps: the effects, then the volume.
    static constexpr std::uint32_t kVolumeStep = 29;
    static constexpr std::uint32_t kLoadSteps = 30;
    // Logo frames: fade in up to 16, shown up to 48, fade out up to 64.
    static constexpr std::uint32_t kFadeInEnd = 16;
    static constexpr std::uint32_t kFadeOutStart = 48;
    static constexpr std::uint32_t kLogoEnd = 64;
    // Frames Button2 must have been held (its hold counter) at the hand-over.
    static constexpr std::uint32_t kUnlockHold = 75;

    // Saves the common sheet's palette, which the fades work on.
    LogoScreen();
    // Puts the saved palette back, undoing any fade under way.
    ~LogoScreen() override;

    void Update() override;
    void Draw() override;

    std::uint32_t loadIndex = 0;
    std::uint32_t counter = 0;
    std::uint8_t savedPalette[DIB4::kColours][kRgbQuadBytes];

private:
    void LoadStep();
    void HandOver();
};

// Opens every option that play unlocks: all ship types, levels, image types
// and stages that can be offered, the Ex option, and every weapon counted as
// used. Achievements stay as they are.
struct Config;
void UnlockEverything(Config& config);
