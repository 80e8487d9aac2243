#pragma once

#include <cstdint>

#include "engine/image/DIB4.h"
#include "play/PaletteFade.h"

// Fades the background image's palette towards white (or black) and back:
// the offset rises linearly from 0 to 255 over the rise frames, then falls
// back to 0 over the fall frames; the task then restores the palette it saved
// and dies. Other tasks read and replace the saved palette, so that a fade
// started on one screen ends on the colours of the next.
class BackWhiteFade : public PaletteFade {
public:
    static constexpr int kLayer = TaskLayer::System;

    // Negative frame counts are taken as 0. Saves the background image's
    // palette as it is now.
    BackWhiteFade(std::int32_t riseFrames, std::int32_t fallFrames, std::uint8_t darken);

    void Update() override;
    void Draw() override {}

    // It keeps the background's colours only.
    bool Keeps(PalettePass pass) const override { return pass == PalettePass::BackGround; }
    void ReadSaved(PalettePass pass, PaletteEntries& out) const override;
    void WriteSaved(PalettePass pass, const PaletteEntries& palette) override;

    // The saved palette to and from an image's palette.
    void SavePaletteOf(const DIB4& image);
    void RestorePaletteTo(DIB4& image) const;

    std::int32_t frame = 0;
    std::int32_t riseFrames;
    std::int32_t fallFrames;
    std::uint32_t savedPalette[DIB4::kColours];  // entries as 32-bit values, blue in the low byte
    std::uint8_t darken;
};

// After a set-up task has loaded a new background image (and with it a new
// palette), a running fade is made to end on the new colours.
void RebaseBackWhiteFade();
