/*
 * Changes palette colours and hands the saved, unchanged palettes from running fades to a new one.
 * StartPaletteFade first lets the new fade collect those copies, then links it into its layer. A
 * palette loaded later is written into the saved copies instead, so that running fades end on it.
 * All the searches share one walk over the layer, which skips tasks that are no PaletteFade.
 */
#include "play/PaletteFade.h"

#include <algorithm>

#include "engine/core/GameState.h"
#include "engine/core/TaskManager.h"

namespace {

constexpr int kColourBytes = 3;  // blue, green, red; the reserved byte stays

template <class Step>
void ForEachColourByte(PaletteEntries& palette, Step step) {
    for (auto& entry : palette) {
        for (int c = 0; c < kColourBytes; ++c) {
            // The cast would wrap, so step must return a value from 0 to 255.
            entry[c] = static_cast<std::uint8_t>(step(static_cast<std::int32_t>(entry[c])));
        }
    }
}

constexpr PalettePass kPasses[kPalettePasses] = {PalettePass::BackGround, PalettePass::Enemy,
                                                 PalettePass::Common};

// Every fade of layer 0 in list order, until `visit` answers false.
template <class Visit>
void ForEachFade(const TaskManager& tasks, Visit visit) {
    constexpr int layer = PaletteFade::kLayer;
    for (Task* t = tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
        if (auto* fade = dynamic_cast<PaletteFade*>(t); fade != nullptr && !visit(*fade)) {
            return;
        }
    }
}

void CopySaved(const PaletteFade& from, PaletteFade& to) {
    for (PalettePass pass : kPasses) {
        // Both sides must keep the pass: ReadSaved leaves the local palette untouched for one the
        // source lacks, and uninitialised bytes would be saved.
        if (from.Keeps(pass) && to.Keeps(pass)) {
            PaletteEntries palette;
            from.ReadSaved(pass, palette);
            to.WriteSaved(pass, palette);
        }
    }
}

// The searches in their order; only the first background fade gives.
struct Search {
    PaletteFade::Kind kind;
    bool firstOnly;
};
// The order matters, since a later search overwrites what an earlier one copied.
constexpr Search kSearches[] = {
    {PaletteFade::Kind::WhiteFade, true},
    {PaletteFade::Kind::Flash, false},
    {PaletteFade::Kind::ShadowBlackFade, false},
};

}  // namespace

DIB4& PassImage(GameState& game, PalettePass pass) {
    switch (pass) {
        case PalettePass::Enemy:
            return game.enemySheet;
        case PalettePass::Common:
            return game.commonSheet;
        // The background shares the final return, which also serves a value outside the enum.
        case PalettePass::BackGround:
            break;
    }
    return game.backImage;
}

// The sum is taken in 64 bits, so that no amount can wrap past the clamp.
void BrightenPalette(PaletteEntries& palette, std::int32_t amount) {
    ForEachColourByte(palette, [amount](std::int32_t v) {
        // 200 + 100 gives 255, and a negative amount darkens down to 0.
        return std::clamp<std::int64_t>(std::int64_t{v} + amount, 0, 255);
    });
}

void DarkenPalette(PaletteEntries& palette, std::int32_t amount) {
    ForEachColourByte(palette, [amount](std::int32_t v) {
        return std::clamp<std::int64_t>(std::int64_t{v} - amount, 0, 255);
    });
}

void TakeOverSavedPalettes(PaletteFade& fresh, const TaskManager& tasks) {
    for (const Search& search : kSearches) {
        ForEachFade(tasks, [&](PaletteFade& running) {
            // True means go on to the next fade. The new fade is passed over in case it is already
            // in the list.
            if (running.kind != search.kind || &running == &fresh) {
                return true;
            }
            CopySaved(running, fresh);
            // False ends this search only; the next kind starts again from the first task of the
            // layer.
            return !search.firstOnly;
        });
    }
}

PaletteFade* StartPaletteFade(TaskManager& tasks, PaletteFade* fresh, bool atFront) {
    if (fresh == nullptr) {
        return nullptr;
    }
    // Done before linking, so that the walk meets only the fades that were already running.
    TakeOverSavedPalettes(*fresh, tasks);
    Task* linked = atFront ? tasks.AddFront(fresh, PaletteFade::kLayer) : tasks.AddBack(fresh, PaletteFade::kLayer);
    return linked != nullptr ? fresh : nullptr;
}

void WritePaletteIntoFades(const TaskManager& tasks, PalettePass pass, const PaletteEntries& palette) {
    ForEachFade(tasks, [&](PaletteFade& fade) {
        if (fade.Keeps(pass)) {
            fade.WriteSaved(pass, palette);
        }
        return true;
    });
}
