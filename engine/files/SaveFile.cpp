#include "engine/files/SaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Config.h"            // up: the CONFIG section
#include "engine/core/GameIds.h"           // up: the numberings the presets are checked against
#include "engine/core/GameState.h"         // up: where the sections' records live
#include "engine/core/PracticeSettings.h"  // up: the PRACTICE_SETTINGS section
#include "engine/files/ByteStream.h"
#include "engine/files/PackFile.h"
#include "platform/WindowPlacement.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::u16string_view kConfigSection = u"CONFIG";
constexpr std::u16string_view kHiScoreSection = u"HISCORE";
constexpr std::u16string_view kStageHiScoreSection = u"HISCORE_STAGE";
constexpr std::u16string_view kPracticeSection = u"PRACTICE_SETTINGS";
constexpr std::u16string_view kWindowSection = u"WINDOW";

constexpr std::size_t kHiScoreBytes = kGameScoreTables * HiScoreTable::kBytes;
constexpr std::size_t kStageHiScoreBytes = kStageScoreTables * HiScoreTable::kBytes;
static_assert(kHiScoreBytes == 5600);
static_assert(kStageHiScoreBytes == 50400);

// How many of each thing the menus index by a stored value.
constexpr std::uint8_t kImageTypes = 4;
constexpr std::uint8_t kScoreEffects = 3;
constexpr std::uint8_t kModes = PlayerMode::Count;
constexpr std::uint8_t kLevels = GameLevel::Count;
constexpr std::uint8_t kStages = StageIndex::Count;
// Key codes index the 256-entry keyboard state.
constexpr std::uint32_t kKeyCodes = 256;

Bytes PlacementImage(const WindowPlacement& p) {
    Bytes bytes;
    ByteWriter out(bytes);
    out.U32(p.length);
    out.U32(p.flags);
    out.U32(p.showCmd);
    out.I32(p.minPosition.x);
    out.I32(p.minPosition.y);
    out.I32(p.maxPosition.x);
    out.I32(p.maxPosition.y);
    out.I32(p.normalPosition.left);
    out.I32(p.normalPosition.top);
    out.I32(p.normalPosition.right);
    out.I32(p.normalPosition.bottom);
    return bytes;
}

WindowPlacement ReadPlacement(ByteReader& in) {
    WindowPlacement p;
    p.length = in.U32();
    p.flags = in.U32();
    p.showCmd = in.U32();
    p.minPosition.x = in.I32();
    p.minPosition.y = in.I32();
    p.maxPosition.x = in.I32();
    p.maxPosition.y = in.I32();
    p.normalPosition.left = in.I32();
    p.normalPosition.top = in.I32();
    p.normalPosition.right = in.I32();
    p.normalPosition.bottom = in.I32();
    return p;
}

template <std::size_t N>
void TerminateName(char16_t (&name)[N]) {
    name[N - 1] = u'\0';
}

float SanitizedVolume(float volume, float fallback) {
    if (std::isnan(volume)) {
        return fallback;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

template <class T>
void ResetIfAtLeast(T& value, T limit, T fallback) {
    if (value >= limit) {
        value = fallback;
    }
}

void Sanitize(Config& config) {
    const Config defaults;
    TerminateName(config.name);
    config.musicVolume = SanitizedVolume(config.musicVolume, defaults.musicVolume);
    config.effectVolume = SanitizedVolume(config.effectVolume, defaults.effectVolume);
    ResetIfAtLeast(config.imageType, kImageTypes, defaults.imageType);
    ResetIfAtLeast(config.scoreEffect, kScoreEffects, defaults.scoreEffect);
    for (std::size_t i = 0; i < std::size(config.keys); ++i) {
        ResetIfAtLeast(config.keys[i], kKeyCodes, defaults.keys[i]);
    }
}

void Sanitize(PracticeSettings& practice) {
    ResetIfAtLeast(practice.selectedPreset, std::uint32_t{PracticeSettings::kPresets},
                   PracticeSettings{}.selectedPreset);
    PracticePreset defaults;
    defaults.Reset();
    for (PracticePreset& preset : practice.presets) {
        ResetIfAtLeast(preset.mode, kModes, defaults.mode);
        ResetIfAtLeast(preset.level, kLevels, defaults.level);
        ResetIfAtLeast(preset.stage, kStages, defaults.stage);
        ResetIfAtLeast(preset.weapon, std::uint32_t{Config::kWeapons}, defaults.weapon);
    }
}

void ReadTables(std::span<HiScoreTable> tables, const Bytes& bytes) {
    ByteReader in(bytes);
    for (HiScoreTable& table : tables) {
        table.Read(in);
        for (ScoreRecord& entry : table.entries) {
            TerminateName(entry.name);
        }
    }
}

bool AddSection(PackFileWriter& writer, std::u16string_view name, const Bytes& bytes) {
    return writer.AddEntry(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// The window's placement as it should come back at the next start, which is
// never minimised. False when the window cannot tell.
bool PlacementToStore(WindowPlacementAccess& window, WindowPlacement& placement) {
    placement = WindowPlacement{};
    if (!window.GetPlacement(placement)) {
        return false;
    }
    if (placement.showCmd == WindowPlacement::kMinimize ||
        placement.showCmd == WindowPlacement::kShowMinimized) {
        placement.showCmd = (placement.flags & WindowPlacement::kRestoreToMaximized) != 0
                                ? WindowPlacement::kShowMaximized
                                : WindowPlacement::kRestore;
    }
    return true;
}

SaveFile::Blocks BlocksOf(GameState& state) {
    return SaveFile::Blocks{state.config, state.hiScores, state.practice};
}

}  // namespace

bool SaveFile::Read(GameState* state, WindowPlacementAccess* window, const std::string& path) {
    return state != nullptr && Read(BlocksOf(*state), window, path);
}

bool SaveFile::Read(const Blocks& blocks, WindowPlacementAccess* window, const std::string& path) {
    PackFileReader reader;
    // A file that does not walk cleanly is damaged somewhere; taking the
    // sections before the damage could mix old and new state.
    if (!reader.Open(path)) {
        return false;
    }
    const std::span<HiScoreTable> tables(blocks.hiScores);
    Bytes bytes;
    if (reader.ReadWholeEntry(kHiScoreSection, kHiScoreBytes, bytes)) {
        ReadTables(tables.first(kGameScoreTables), bytes);
    }
    if (reader.ReadWholeEntry(kStageHiScoreSection, kStageHiScoreBytes, bytes)) {
        ReadTables(tables.subspan(kGameScoreTables), bytes);
    }
    if (reader.ReadWholeEntry(kConfigSection, Config::kBytes, bytes)) {
        ByteReader in(bytes);
        blocks.config.Read(in);
        Sanitize(blocks.config);
    }
    if (reader.ReadWholeEntry(kPracticeSection, PracticeSettings::kBytes, bytes)) {
        ByteReader in(bytes);
        blocks.practice.Read(in);
        Sanitize(blocks.practice);
    }
    if (window != nullptr && reader.Find(kWindowSection)) {
        // A shorter section fills the start of the record; the rest keeps
        // the preset length and zeros.
        Bytes image = PlacementImage(WindowPlacement{});
        if (reader.Read(image.data(), static_cast<std::uint32_t>(image.size()))) {
            ByteReader in(image);
            window->SetPlacement(ReadPlacement(in));
        }
    }
    return true;
}

bool SaveFile::Write(GameState* state, WindowPlacementAccess* window, const std::string& path) {
    return state != nullptr && Write(BlocksOf(*state), window, path);
}

bool SaveFile::Write(const Blocks& blocks, WindowPlacementAccess* window, const std::string& path) {
    PackFileWriter writer;
    if (!writer.CreateReplacing(path)) {
        return false;
    }
    const std::span<const HiScoreTable> tables(blocks.hiScores);
    bool ok = AddSection(writer, kConfigSection, ByteImageOf(blocks.config)) &&
              AddSection(writer, kHiScoreSection, ByteImageOfAll(tables.first(kGameScoreTables))) &&
              AddSection(writer, kStageHiScoreSection,
                         ByteImageOfAll(tables.subspan(kGameScoreTables))) &&
              AddSection(writer, kPracticeSection, ByteImageOf(blocks.practice));
    WindowPlacement placement;
    if (ok && window != nullptr && PlacementToStore(*window, placement)) {
        ok = AddSection(writer, kWindowSection, PlacementImage(placement));
    }
    if (!ok) {
        writer.Close();
        return false;
    }
    return writer.Commit();
}
