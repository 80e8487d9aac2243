#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/image/DIB4.h"
#include "play/PaletteFade.h"

// Tasks that act on the whole screen from layer 0, drawing nothing. Neither
// changes the game: the shake offsets and the palettes only show.

// Shakes the playfield by random offsets bounded by the frames left, one
// pixel less every frame, then sets the offsets back to exactly 0 and ends.
class Vibration final : public Task {
public:
    explicit Vibration(std::int32_t duration) : duration(duration) {}

    void Update() override;
    void Draw() override {}

    std::int32_t duration;
    std::int32_t frame = 0;
};

// A white flash of the background: its palette starts near white and fades
// back to its colours over the duration, while the enemy and common sheets
// keep theirs. It saves the three palettes of the draw passes when made and
// writes them back at the start of every update and at its end. A flash made
// while a background fade or another flash runs saves their copies instead,
// so that it ends on the true colours, not on brightened ones.
class FlashEffect final : public PaletteFade {
public:
    static constexpr int kLayer = TaskLayer::System;
    static constexpr int kPalettes = kPalettePasses;  // background image, enemy sheet, common sheet

    using Palette = PaletteEntries;

    // A duration of 0 or less restores the palettes and ends in the first
    // update.
    explicit FlashEffect(std::int32_t duration);

    void Update() override;
    void Draw() override {}

    bool Keeps(PalettePass) const override { return true; }
    void ReadSaved(PalettePass pass, PaletteEntries& out) const override;
    void WriteSaved(PalettePass pass, const PaletteEntries& palette) override;

    std::int32_t frame = 0;
    std::int32_t duration;
    Palette saved[kPalettes];
};
