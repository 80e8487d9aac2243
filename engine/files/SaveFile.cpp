/*
 * Stores the scores, settings, practice presets and window placement as named sections of one pack
 * file. Reading takes each section on its own, decodes it field by field into the caller's blocks
 * and then brings out-of-range values back into range, so a section that is missing or has the
 * wrong size leaves its block as it was. Writing builds a complete new pack in a temporary file,
 * keeps the old file under a second name if asked, and only then renames the new one into place.
 */
#include "engine/files/SaveFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Config.h"            // up: the CONFIG section
#include "engine/core/GameIds.h"           // up: the numberings the presets are checked against
#include "engine/core/GameState.h"         // up: where the sections' records live
#include "engine/core/PracticeSettings.h"  // up: the PRACTICE_SETTINGS section
#include "engine/files/ByteStream.h"
#include "engine/files/PackFile.h"
#include "engine/files/RegularFile.h"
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
// The section sizes are part of the file format: Read accepts only an exact match, so a change of
// table layout would make existing score sections count as damage.
static_assert(kHiScoreBytes == 5600);
static_assert(kStageHiScoreBytes == 50400);

// How many of each thing the menus index by a stored value.
constexpr std::uint8_t kImageTypes = 4;
// These limits are exclusive: with 3, the values 0 to 2 pass and 3 falls back to the default.
constexpr std::uint8_t kScoreEffects = 3;
constexpr std::uint8_t kModes = PlayerMode::Count;
constexpr std::uint8_t kLevels = GameLevel::Count;
constexpr std::uint8_t kStages = StageIndex::Count;
// Key codes index the 256-entry keyboard state.
constexpr std::uint32_t kKeyCodes = 256;

// Eleven 32-bit fields, 44 bytes. ReadPlacement must take them in the same order.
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

// A stored name may fill the whole array without a NUL; its last unit is given up so that code
// reading up to the NUL stops inside it.
template <std::size_t N>
void TerminateName(char16_t (&name)[N]) {
    name[N - 1] = u'\0';
}

float SanitizedVolume(float volume, float fallback) {
    // clamp would let NaN through, since every comparison with it is false. Infinities need no
    // such case and end at 0 or 1.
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

// Repairs single values instead of refusing the section, so one bad key code costs only that key
// its setting; it gets the default of the same index.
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
    // The explicit std::uint32_t is needed because the template deduces one type from value, limit
    // and fallback.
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

// Expects bytes to hold exactly as many tables as the span; the caller has matched the section
// size beforehand.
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
    // A window minimised from the maximised state carries kRestoreToMaximized and is stored as
    // maximised; any other minimised one is stored as restored.
    if (placement.showCmd == WindowPlacement::kMinimize ||
        placement.showCmd == WindowPlacement::kShowMinimized) {
        placement.showCmd = (placement.flags & WindowPlacement::kRestoreToMaximized) != 0
                                ? WindowPlacement::kShowMaximized
                                : WindowPlacement::kRestore;
    }
    return true;
}

// Keeps the file `from` as `to`: a second name for the same bytes where the
// file system allows, otherwise a copy. A file that is gone needs no keeping.
bool KeepCopy(const std::string& from, const std::string& to, int& error) {
    const std::string temporary = to + PackFileWriter::kTemporarySuffix;
    ::unlink(temporary.c_str());
    // link refuses a name that exists, so the second name is made under a temporary one and
    // renamed over an older backup. The shared bytes outlive the later replacement of `from`,
    // because that puts a new file under the name instead of writing into the old one.
    if (::link(from.c_str(), temporary.c_str()) == 0) {
        if (::rename(temporary.c_str(), to.c_str()) == 0) {
            return true;
        }
        error = errno;
        ::unlink(temporary.c_str());
        return false;
    }
    const int fd = OpenRegularFileForReading(from, error);
    if (fd < 0) {
        // Nothing to keep counts as success; any other reason not to open the file stops the
        // caller from replacing it.
        return error == ENOENT;
    }
    const bool copied = CopyWholeFile(fd, to, std::numeric_limits<std::uint64_t>::max());
    error = copied ? 0 : errno;
    ::close(fd);
    return copied;
}

void ReportWriteFailure(const std::string& path, int error) {
    std::error_code ec;
    // A bare file name has no folder part, so the path is made absolute to have one to show. If
    // that fails, the message uses a general phrase instead.
    const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
    std::fprintf(stderr, "Corvane: \"%s\" could not be written in %s (%s); the previous file is kept.\n",
                 std::filesystem::path(path).filename().c_str(), ec ? "the game folder" : folder.c_str(),
                 error != 0 ? std::strerror(error) : "unknown error");
    std::fflush(stderr);
}

SaveFile::Blocks BlocksOf(GameState& state) {
    return SaveFile::Blocks{state.config, state.hiScores, state.practice};
}

}  // namespace

SaveFile::Found SaveFile::Read(GameState* state, WindowPlacementAccess* window, const std::string& path) {
    return state != nullptr ? Read(BlocksOf(*state), window, path) : Found::Nothing;
}

SaveFile::Found SaveFile::Read(const Blocks& blocks, WindowPlacementAccess* window, const std::string& path) {
    PackFileReader reader;
    // A file cut short or damaged part-way still serves the entries before
    // the damage: every one of them checked out when the walk passed it.
    const bool walked = reader.Open(path);
    if (!reader.IsOpen()) {
        // Only a missing file, a directory or something that is not a regular file counts as no
        // save. Other open errors, such as denied permission, and a file without the magic are
        // reported as damaged.
        const bool none = reader.LastOpenResult() == PackFileReader::OpenResult::CannotOpen &&
                          (reader.LastOpenError() == ENOENT || reader.LastOpenError() == EISDIR ||
                           reader.LastOpenError() == kNotARegularFile);
        return none ? Found::Nothing : Found::Damaged;
    }
    bool whole = walked;
    // A section that is there with another size is damage too; one that is
    // missing (an older or a partial file) is not.
    const auto take = [&](std::u16string_view name, std::size_t size, Bytes& bytes) {
        if (reader.ReadWholeEntry(name, size, bytes)) {
            return true;
        }
        // ReadWholeEntry fails alike for a missing, a wrongly sized and an unreadable section;
        // asking Find again separates the first, which leaves `whole` as it is, from the other
        // two.
        whole = whole && !reader.Find(name);
        return false;
    };
    // One array holds both kinds of table: the first kGameScoreTables belong to HISCORE, the rest
    // to HISCORE_STAGE. Write splits it at the same point.
    const std::span<HiScoreTable> tables(blocks.hiScores);
    Bytes bytes;
    if (take(kHiScoreSection, kHiScoreBytes, bytes)) {
        ReadTables(tables.first(kGameScoreTables), bytes);
    }
    if (take(kStageHiScoreSection, kStageHiScoreBytes, bytes)) {
        ReadTables(tables.subspan(kGameScoreTables), bytes);
    }
    if (take(kConfigSection, Config::kBytes, bytes)) {
        ByteReader in(bytes);
        blocks.config.Read(in);
        // Must follow the decoding, which puts the file's raw values into the block.
        Sanitize(blocks.config);
    }
    if (take(kPracticeSection, PracticeSettings::kBytes, bytes)) {
        ByteReader in(bytes);
        blocks.practice.Read(in);
        Sanitize(blocks.practice);
    }
    // Unlike the other sections, this one may have any length and never affects the result. An
    // empty one makes Read fail and leaves the window alone; of a longer one only the first 44
    // bytes are used.
    if (window != nullptr && reader.Find(kWindowSection)) {
        // A shorter section fills the start of the record; the rest keeps
        // the preset length and zeros.
        Bytes image = PlacementImage(WindowPlacement{});
        if (reader.Read(image.data(), static_cast<std::uint32_t>(image.size()))) {
            ByteReader in(image);
            window->SetPlacement(ReadPlacement(in));
        }
    }
    return whole ? Found::Whole : Found::Damaged;
}

bool SaveFile::Write(GameState* state, WindowPlacementAccess* window, const std::string& path,
                     bool keepOldFile) {
    return state != nullptr && Write(BlocksOf(*state), window, path, keepOldFile);
}

bool SaveFile::Write(const Blocks& blocks, WindowPlacementAccess* window, const std::string& path,
                     bool keepOldFile) {
    PackFileWriter writer;
    if (!writer.CreateReplacing(path)) {
        ReportWriteFailure(path, writer.Error());
        return false;
    }
    const std::span<const HiScoreTable> tables(blocks.hiScores);
    // The chain stops at the first section that fails, and the writer keeps that error for the
    // report below.
    bool ok = AddSection(writer, kConfigSection, ByteImageOf(blocks.config)) &&
              AddSection(writer, kHiScoreSection, ByteImageOfAll(tables.first(kGameScoreTables))) &&
              AddSection(writer, kStageHiScoreSection,
                         ByteImageOfAll(tables.subspan(kGameScoreTables))) &&
              AddSection(writer, kPracticeSection, ByteImageOf(blocks.practice));
    WindowPlacement placement;
    // A window that cannot tell its placement only leaves the section out; the save still
    // succeeds.
    if (ok && window != nullptr && PlacementToStore(*window, placement)) {
        ok = AddSection(writer, kWindowSection, PlacementImage(placement));
    }
    // Has to happen before Commit, which takes the old file's name away. Target() is the file
    // behind any link, so its contents are kept, while the backup's name is built from the path as
    // given.
    if (ok && keepOldFile) {
        int error = 0;
        if (!KeepCopy(writer.Target(), path + kBackupSuffix, error)) {
            // Closing a replacing writer without Commit removes its temporary file, so the old
            // save stays in place.
            writer.Close();
            std::fprintf(stderr,
                         "Corvane: \"%s\" could not be read whole, and keeping it as \"%s%s\" failed (%s); "
                         "it is not replaced.\n",
                         path.c_str(), path.c_str(), kBackupSuffix, DescribeOpenError(error).c_str());
            return false;
        }
    }
    if (!ok) {
        const int error = writer.Error();
        writer.Close();
        ReportWriteFailure(path, error);
        return false;
    }
    // Commit cleans up after its own failure, and the error it recorded can still be read.
    if (!writer.Commit()) {
        ReportWriteFailure(path, writer.Error());
        return false;
    }
    return true;
}
