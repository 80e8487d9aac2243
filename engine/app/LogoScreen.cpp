#include "engine/app/LogoScreen.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/GameState.h"
#include "frontend/TitleScreenInit.h"  // up: the boot ends by starting the title
#include "play/PaletteFade.h"          // up: the logo fades with the palette fades' DarkenPalette

namespace {

// The logo's cell on the common sheet and the loading bar under it.
constexpr int kLogoSheetX = 0;
constexpr int kLogoSheetY = 640;
constexpr int kLogoWidth = 160;
constexpr int kLogoHeight = 144;
constexpr int kBarY = 143;
constexpr std::uint8_t kBarColour = 7;
constexpr std::int32_t kBlack = 255;

// How far the logo is darkened on each of its frames.
std::int32_t LogoDarkening(std::uint32_t counter) {
    constexpr auto kFade = static_cast<std::int32_t>(LogoScreen::kFadeInEnd);
    const auto c = static_cast<std::int32_t>(counter);
    if (counter <= LogoScreen::kFadeInEnd) {
        return kBlack - c * 255 / kFade;
    }
    if (counter <= LogoScreen::kFadeOutStart) {
        return 0;
    }
    return (c - static_cast<std::int32_t>(LogoScreen::kFadeOutStart)) * 255 / kFade;
}

}  // namespace

void UnlockEverything(Config& config) {
    std::fill(std::begin(config.weaponUseCount), std::end(config.weaponUseCount),
              Config::kWeaponOffered);
    std::fill(std::begin(config.imageTypes), std::end(config.imageTypes), 1);
    std::fill(std::begin(config.levels), std::end(config.levels), 1);
    std::fill(std::begin(config.modes), std::end(config.modes), 1);
    // Stages 1 to 6 and the boss rush; the ending and the tutorial are no
    // choices.
    std::fill(config.stages, config.stages + 6, 1);
    config.stages[8] = 1;
    config.exUnlocked = 1;
}

LogoScreen::LogoScreen() {
    std::memcpy(savedPalette, GameState::Instance().commonSheet.palette, sizeof savedPalette);
}

LogoScreen::~LogoScreen() {
    std::memcpy(GameState::Instance().commonSheet.palette, savedPalette, sizeof savedPalette);
}

void LogoScreen::LoadStep() {
    GameState& gs = GameState::Instance();
    if (loadIndex < kVolumeStep) {
        gs.LoadSoundEffect(loadIndex, kSoundEffectFiles[loadIndex]);
    } else if (loadIndex == kVolumeStep) {
        SetSEVolume(gs.config.EffectVolume());
    }
    if (loadIndex != std::numeric_limits<std::uint32_t>::max()) {
        ++loadIndex;
    }
}

void LogoScreen::Update() {
    GameState& gs = GameState::Instance();
    PaletteEntries& palette = gs.commonSheet.palette;
    std::memcpy(palette, savedPalette, sizeof savedPalette);
    LoadStep();

    const InputEx& input = gs.systemInput;
    if ((input.current & InputBits::Button1) != 0 && counter < kFadeOutStart) {
        counter = kFadeOutStart;
    }
    if (counter <= kLogoEnd) {
        DarkenPalette(palette, LogoDarkening(counter));
        ++counter;
        return;
    }
    DarkenPalette(palette, kBlack);
    ++counter;
    if (loadIndex <= kLoadSteps) {
        return;
    }
    // Button2 must be held for more than kUnlockHold frames at the
    // hand-over, but the logo is over well before any press can be that
    // long; so while a press is still short of it the hand-over waits.
    const std::uint32_t hold = input.counters[InputCounter::Button2];
    if ((input.current & InputBits::Button2) != 0 && hold <= kUnlockHold) {
        return;
    }
    if (hold > kUnlockHold) {
        UnlockEverything(gs.config);
        PlaySE(SoundEffectId::Extend);
    }
    HandOver();
}

void LogoScreen::HandOver() {
    owner->CreateFront<TitleScreenInit>(TitleScreenInit::kLayer, 0, std::uint8_t{1});
    state = TaskState::Dead;
}

void LogoScreen::Draw() {
    GameState& gs = GameState::Instance();
    DIB4::Blit(&gs.commonSheet, &gs.screen, 0, 0, kLogoWidth, kLogoHeight, kLogoSheetX, kLogoSheetY);
    const std::int64_t bar = std::int64_t{loadIndex} * gs.screen.Width() / kLoadSteps;
    DIB4::FillRect(&gs.screen, 0, kBarY, static_cast<int>(std::min<std::int64_t>(bar, gs.screen.Width())),
                   1, kBarColour);
}
