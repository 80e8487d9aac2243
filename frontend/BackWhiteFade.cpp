/*
 * Applies a changing brighten or darken offset to the background palette. Each update starts
 * afresh from the saved copy, so the offsets do not add up from frame to frame. The constructor
 * takes that copy, and WriteSaved or a rebase may replace it while the fade runs, which changes
 * the colours it works from and ends on.
 */
#include "frontend/BackWhiteFade.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameState.h"

BackWhiteFade::BackWhiteFade(std::int32_t riseFrames, std::int32_t fallFrames, std::uint8_t darken)
    : PaletteFade(Kind::WhiteFade),
      riseFrames(std::max(riseFrames, 0)), fallFrames(std::max(fallFrames, 0)), darken(darken) {
    SavePaletteOf(GameState::Instance().backImage);
}

void BackWhiteFade::SavePaletteOf(const DIB4& image) {
    static_assert(sizeof savedPalette == sizeof image.palette);
    std::memcpy(savedPalette, image.palette, sizeof savedPalette);
}

void BackWhiteFade::RestorePaletteTo(DIB4& image) const {
    std::memcpy(image.palette, savedPalette, sizeof savedPalette);
}

void BackWhiteFade::ReadSaved(PalettePass pass, PaletteEntries& out) const {
    if (Keeps(pass)) {
        static_assert(sizeof savedPalette == sizeof out);
        std::memcpy(out, savedPalette, sizeof out);
    }
}

void BackWhiteFade::WriteSaved(PalettePass pass, const PaletteEntries& palette) {
    if (Keeps(pass)) {
        std::memcpy(savedPalette, palette, sizeof savedPalette);
    }
}

void BackWhiteFade::Update() {
    DIB4& back = GameState::Instance().backImage;
    RestorePaletteTo(back);
    // Frame counts and offsets in 64 bits: the products of large durations
    // must not wrap.
    const std::int64_t t = frame;
    const std::int64_t r = riseFrames;
    const std::int64_t f = fallFrames;
    ++frame;
    // Tested after the restore, so the last update leaves the saved colours in place. With 10 rise
    // and 20 fall frames, the task dies at t = 31.
    if (t > r + f) {
        state = TaskState::Dead;
        return;
    }
    std::int64_t amount;
    if (t <= r && r != 0) {
        amount = t * 255 / r;
    } else if (f == 0) {
        // Reached only when both durations are 0; the next update ends the task.
        return;
    } else {
        // With 10 rise and 20 fall frames, t = 10 gives 255, t = 20 gives 128 and t = 30 gives 0.
        amount = (r - t) * 255 / f + 255;
    }
    const auto offset = static_cast<std::int32_t>(amount);
    if (darken != 0) {
        DarkenPalette(back.palette, offset);
    } else {
        BrightenPalette(back.palette, offset);
    }
}

void RebaseBackWhiteFade() {
    GameState& gs = GameState::Instance();
    if (BackWhiteFade* fade = FindTaskOfClass<BackWhiteFade>(gs.tasks)) {
        fade->SavePaletteOf(gs.backImage);
    }
}
