#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/image/DIB4.h"

class GameState;
class TaskManager;

// A 16-entry palette as the images hold it: blue, green, red, reserved.
using PaletteEntries = std::uint8_t[DIB4::kColours][kRgbQuadBytes];

// The images whose palettes the three draw passes show.
enum class PalettePass : std::uint8_t {
    BackGround = 0,  // GameState::backImage, layer 1
    Enemy = 1,       // GameState::enemySheet, layer 2
    Common = 2,      // GameState::commonSheet, layers 3 to 16
};
inline constexpr int kPalettePasses = 3;

DIB4& PassImage(GameState& game, PalettePass pass);

// Add the amount to (or subtract it from) the blue, green and red bytes of
// every entry, clamped at 255 (or 0); the reserved byte stays.
void BrightenPalette(PaletteEntries& palette, std::int32_t amount);
void DarkenPalette(PaletteEntries& palette, std::int32_t amount);

// A palette effect on layer 0: while it runs, the images hold its changed
// colours and it keeps the colours from before, to write back. A fade that
// starts while others run takes their saved colours, not the changed ones,
// so that it ends on the true colours. The background fade keeps a copy of
// the background's palette only; the flash and the stage-6 boss's black
// fade keep all three.
class PaletteFade : public Task {
public:
    static constexpr int kLayer = TaskLayer::System;

    enum class Kind : std::uint8_t { WhiteFade, Flash, ShadowBlackFade };

    explicit PaletteFade(Kind kind) : kind(kind) {}

    // Whether the fade keeps a saved copy of that pass's palette.
    virtual bool Keeps(PalettePass pass) const = 0;
    // The saved copy of a pass the fade keeps; the others are not touched.
    virtual void ReadSaved(PalettePass pass, PaletteEntries& out) const = 0;
    virtual void WriteSaved(PalettePass pass, const PaletteEntries& palette) = 0;

    const Kind kind;
};

// Makes a new fade take over the saved copies of the fades already running
// on layer 0, in three searches from the first task of the layer: the first
// background fade, then every flash, then every black fade, each in list
// order; each copies every pass that both keep, so what a later one gives
// replaces what an earlier one gave. The new fade must not be linked yet.
void TakeOverSavedPalettes(PaletteFade& fresh, const TaskManager& tasks);

// The creation of a fade: it takes over the running fades' saved copies,
// then goes to the front (or the back) of layer 0. A null fade (the pool
// had no room, or its class is not built) does nothing; null then.
PaletteFade* StartPaletteFade(TaskManager& tasks, PaletteFade* fresh, bool atFront);

// After a new palette has been loaded into a pass's image, every running
// fade that keeps that pass ends on it.
void WritePaletteIntoFades(const TaskManager& tasks, PalettePass pass, const PaletteEntries& palette);
