// Reads any bytes as "save" and checks that whatever was taken is in range
// for the code that indexes tables with it.
#include <cmath>
#include <cstdint>

#include "engine/core/Config.h"
#include "engine/core/PracticeSettings.h"
#include "engine/files/SaveFile.h"
#include "frontend/ScoreRecord.h"
#include "fuzz/FuzzInput.h"
#include "platform/WindowPlacement.h"
#include "support/SaveBlocks.h"

namespace {

// Accepts any placement and hands back a default one, so the reader can be given a window without
// a real one existing.
class FuzzWindow : public WindowPlacementAccess {
public:
    bool GetPlacement(WindowPlacement& out) override {
        out = WindowPlacement{};
        return true;
    }
    bool SetPlacement(const WindowPlacement& placement) override {
        last = placement;
        return true;
    }
    WindowPlacement last;
};

void CheckInRange(const StandaloneSaveBlocks& b) {
    const Config& c = b.config;
    FUZZ_CHECK(c.name[7] == u'\0');
    // A NaN fails both comparisons, so this check rejects it along with values outside 0 to 1.
    FUZZ_CHECK(c.musicVolume >= 0.0f && c.musicVolume <= 1.0f);
    FUZZ_CHECK(c.effectVolume >= 0.0f && c.effectVolume <= 1.0f);
    FUZZ_CHECK(c.imageType < 4 && c.scoreEffect < 3);
    for (std::uint32_t key : c.keys) FUZZ_CHECK(key < 256);
    for (const HiScoreTable& table : b.hiScores) {
        for (const ScoreRecord& entry : table.entries) FUZZ_CHECK(entry.name[7] == u'\0');
    }
    FUZZ_CHECK(b.practice.selectedPreset < PracticeSettings::kPresets);
    for (const PracticePreset& p : b.practice.presets) {
        FUZZ_CHECK(p.mode < 5 && p.level < 4 && p.stage < 9 && p.weapon < 23);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInputFile file("save");
    static StandaloneSaveBlocks blocks;
    static FuzzWindow window;
    // The blocks are static and still hold what the previous input left. Without this reset a
    // result would depend on the order of inputs; with it, fields the reader leaves alone hold
    // their defaults, which must pass the same range checks.
    blocks.SetDefaults();
    SaveFile::Read(blocks.View(), &window, file.Write(data, size));
    CheckInRange(blocks);
    return 0;
}
