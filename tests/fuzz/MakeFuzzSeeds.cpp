// Writes the seed corpus of the fuzz targets with the game's own writers:
// packs, "save" files and replays, each sound and in a few damaged forms.
// Usage: fuzz_seed_maker <folder>; the folder gets one subfolder per target.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/files/ByteStream.h"
#include "engine/core/Config.h"
#include "engine/core/GameState.h"
#include "engine/core/PracticeSettings.h"
#include "engine/files/SaveFile.h"
#include "engine/files/Utf16.h"
#include "frontend/ReplayFile.h"
#include "platform/WindowPlacement.h"
#include "stage/StageEventTable.h"
#include "stage/StageScriptWriter.h"
#include "support/SaveBlocks.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;
using testfiles::Section;

// Reports one fixed placement, so the seeds do not depend on the desktop they are made on.
class FixedWindow : public WindowPlacementAccess {
public:
    bool GetPlacement(WindowPlacement& out) override {
        out = WindowPlacement{44, 0, 1, {-1, -1}, {-1, -1}, {100, 100, 740, 676}};
        return true;
    }
    bool SetPlacement(const WindowPlacement&) override { return true; }
};

using SaveBlocks = StandaloneSaveBlocks;

// Makes the same bytes for the same seed on every run. The generator wraps modulo 2^32, and a new
// byte is taken only when its top four bits are zero, about one step in 16; otherwise the last
// byte repeats, like keys held down over several frames. With seed 1 the first state is
// 1015568748, whose top bits are 3, so the data starts with 0.
Bytes Input(std::size_t frames, std::uint32_t seed) {
    Bytes input(frames);
    std::uint32_t s = seed;
    std::uint8_t held = 0;
    for (std::uint8_t& b : input) {
        s = s * 1664525u + 1013904223u;
        if ((s >> 28) == 0) held = static_cast<std::uint8_t>(s >> 16);
        b = held;
    }
    return input;
}

// Returns false so that a caller can report and give up in one statement; main turns that into
// exit code 1.
bool Fail(const char* what) {
    std::fprintf(stderr, "fuzz_seed_maker: %s\n", what);
    return false;
}

bool MakePacks(const fs::path& dir, const fs::path& saveFile, const fs::path& replayFile) {
    const Bytes magic = {'.', 'p', 'c', 'k'};
    testfiles::WriteFile((dir / "magic-only").string(), magic);
    // Under a times-31 string hash Aa and BB collide: 65 * 31 + 97 and 66 * 31 + 66 are both 2112.
    // The fourth name begins with a zero unit and needs its explicit length, as it would otherwise
    // end there. One entry has no data at all.
    const std::vector<Section> entries = {{u"common.bmp", Input(40, 1)},
                                          {u"Aa", {1, 2, 3}},
                                          {u"BB", {4, 5}},
                                          {std::u16string(u"\0x", 2), {6}},
                                          {u"empty", {}},
                                          {u"title.bin", Input(120, 2)}};
    const std::string sound = (dir / "entries").string();
    if (!testfiles::WritePack(sound, entries)) return Fail("pack");
    Bytes damaged = testfiles::ReadFile(sound);
    // Flips a single bit in the finished file, at the offset of the third listed entry, so the
    // file keeps its length.
    damaged[testfiles::ListEntries(damaged)[2].offset] ^= 1;
    testfiles::WriteFile((dir / "damaged-third").string(), damaged);
    // Overwriting lets the tool run again into the same folder; without the option copy_file fails
    // on an existing file.
    fs::copy_file(saveFile, dir / "save", fs::copy_options::overwrite_existing);
    fs::copy_file(replayFile, dir / "replay", fs::copy_options::overwrite_existing);
    return true;
}

bool MakeSaves(const fs::path& dir) {
    FixedWindow window;
    SaveBlocks defaults;
    if (!SaveFile::Write(defaults.View(), &window, (dir / "defaults").string()) ||
        !SaveFile::Write(defaults.View(), nullptr, (dir / "no-window").string())) {
        return Fail("save");
    }
    SaveBlocks bad;
    bad.config.imageType = 9;
    bad.config.keys[3] = 1000;
    bad.config.musicVolume = 3.0f;
    // Fills every unit of the name, leaving no zero to end it.
    for (char16_t& unit : bad.config.name) unit = u'N';
    bad.practice.selectedPreset = 7;
    bad.practice.presets[0].weapon = 99;
    if (!SaveFile::Write(bad.View(), &window, (dir / "out-of-range").string())) return Fail("save");
    // The small sections alone keep the fuzzer's inputs short.
    std::vector<Section> sections =
        testfiles::SectionsOf(testfiles::ReadFile((dir / "out-of-range").string()));
    // Sections are picked by position, so a change in the order in which SaveFile writes them
    // changes what this seed holds. The resulting file is also the one that main hands to
    // MakePacks.
    std::vector<Section> small = {sections[0], sections[3], sections[4]};
    testfiles::WritePack((dir / "small").string(), small);
    // The pack is written anew around the resized sections, so the odd lengths are in the sections
    // and not in the container.
    small[0].data.resize(208);
    small[2].data.resize(12);
    testfiles::WritePack((dir / "short-sections").string(), small);
    return true;
}

bool MakeReplays(const fs::path& dir, fs::path& smallest) {
    MemoryPool scratch(GameState::kScratchPoolBytes);
    ReplayFile replay;
    replay.header.mode = 1;
    replay.header.level = 2;
    CopyUtf16Truncated(replay.header.score.name, u"SEED");
    StageStartRecord start;
    start.Reset();
    start.stage = 0;
    replay.SetStageData(0, start);
    replay.SetPlayerData(0, PlayerDataRecord{4, 0, 1});
    if (!replay.SetStageBlock(0, Input(600, 3), scratch)) return Fail("replay block");
    // Tells the caller which file to copy into the pack corpus; the path is set before the save,
    // so it counts only if this function returns true.
    smallest = dir / "one-slot";
    if (!replay.Save(smallest.string())) return Fail("replay");
    // The same replay object is filled further, so slot 0 stays and the file has slots 0, 2 and 5
    // with gaps between them. Seeds 6 and 9 give the two new blocks different input.
    for (int slot : {2, 5}) {
        start.stage = static_cast<std::uint8_t>(slot);
        replay.SetStageData(slot, start);
        if (!replay.SetStageBlock(slot, Input(900, 4 + slot), scratch)) return Fail("replay block");
    }
    const std::string three = (dir / "three-slots").string();
    if (!replay.Save(three)) return Fail("replay");

    const std::vector<Section> good = testfiles::SectionsOf(testfiles::ReadFile(three));
    // Each variant starts from a fresh copy of the good sections, so damage does not add up, and
    // is then packed again. Unlike the damaged pack above, the change is made before packing.
    const auto variant = [&](const char* name, auto&& change) {
        std::vector<Section> sections = good;
        change(sections);
        testfiles::WritePack((dir / name).string(), sections);
    };
    variant("version-29", [](std::vector<Section>& s) { s[0].data[0] = 29; });
    // Flipping the lowest bit moves the byte by exactly one, up if it was even and down if it was
    // odd.
    variant("raw-size-off-by-one", [](std::vector<Section>& s) { s[4].data[4] ^= 1; });
    variant("data-cut-short", [](std::vector<Section>& s) { s[5].data.pop_back(); });
    variant("no-player-data", [](std::vector<Section>& s) { s.erase(s.begin() + 2); });
    return true;
}

// Stage scripts with every background id: in front of the camera, with
// hostile values in every parameter, piling up every frame, and the
// values a damaged script could hold: floats at no number or infinite, a
// camera at zoom 0 or looking at itself, huge rectangles, fewer animation
// cells than rows, the longest and shortest lives.
template <class Hostile>
bool MakeBackGroundScripts(const fs::path& dir, const Hostile& hostile) {
    // Adds one record per background id to the given frame, then a camera record, and lets the
    // callback fill in each one by its id.
    const auto everyId = [](StageScriptWriter& script, std::int32_t frame, auto&& set) {
        for (std::int32_t id = StageEventTable::kBackGroundFirst; id <= StageEventTable::kBackGroundLast; ++id) {
            set(script.Add(frame, id), id);
        }
        set(script.Add(frame, StageEventTable::kCamera), StageEventTable::kCamera);
    };
    // Objects 100 units ahead of the first camera, rectangles of the image.
    const auto inView = [](StageEvent& e, std::int32_t id) {
        // Spreads the ids over seven columns from -30 to 30 and eight image offsets from 0 to 112.
        // Id 1003 gets -10, as 1003 % 7 is 2, and offset 48, as 1003 % 8 is 3.
        e.SetF32(0, static_cast<float>(id % 7) * 10.0f - 30.0f).SetF32(1, 100.0f).SetF32(2, 5.0f);
        e.SetI32(3, 16 * (id % 8)).SetI32(4, 32).SetI32(5, 24).SetI32(6, 16).SetI32(7, 40);
        if (id == StageEventTable::kCamera) {
            // The slots hold either type, and the integers set above would be read as floats by
            // the camera: the 16 in slot 6 would be a zoom of about 2.2e-44.
            e.SetF32(3, 0.0f).SetF32(4, 50.0f).SetF32(6, 1.0f);
        }
    };
    StageScriptWriter all;
    everyId(all, 0, inView);
    everyId(all, 1, hostile);
    testfiles::WriteFile((dir / "background-every-id").string(), all.Bytes());

    StageScriptWriter pile;  // frame 1 runs again and again
    everyId(pile, 1, inView);
    // This record repeats the frame and stands last in it, behind every record that is to pile up.
    pile.Add(1, 2001).SetI32(0, 1);
    testfiles::WriteFile((dir / "background-every-frame").string(), pile.Bytes());

    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    StageScriptWriter damaged;
    damaged.Add(0, 1020).SetI32(0, 0).SetI32(1, 1).SetI32(2, 9);  // one cell in nine rows
    // The right edge of such a rectangle, kMax + kMax, does not fit in 32 bits.
    damaged.Add(0, 1019).SetI32(0, kMax).SetI32(1, kMin).SetI32(2, kMax).SetI32(3, kMax);
    damaged.Add(0, 1021).SetF32(0, 0).SetF32(1, -1.0e-3f).SetF32(2, 0);
    // Five records for each of the 14 ids from 1000 to 1013: one at the origin, one with an
    // oversized rectangle, one at a tiny distance, one at huge coordinates and one with NaN and
    // infinities.
    for (std::int32_t kind = 0; kind <= 13; ++kind) {
        const std::int32_t id = 1000 + kind;
        damaged.Add(0, id).SetF32(0, 0).SetF32(1, 2).SetF32(2, 0).SetI32(5, 16).SetI32(6, 16).SetI32(7, 1000);
        damaged.Add(0, id).SetF32(0, 1).SetF32(1, 2).SetF32(2, 1).SetI32(3, kMax).SetI32(4, kMin).SetI32(5, kMax)
            .SetI32(6, kMax).SetI32(7, kMax);
        // 1.0e-30 is above zero, yet its square underflows to 0 in a float, so a test for zero
        // before squaring does not catch it.
        damaged.Add(0, id).SetF32(0, 1).SetF32(1, 1.0e-30f).SetF32(2, 1).SetI32(3, kMin).SetI32(4, kMax)
            .SetI32(5, kMin).SetI32(6, kMax).SetI32(7, 1000);
        // 3.0e38 is still finite but close to the float limit of about 3.4e38, so doubling it
        // gives infinity.
        damaged.Add(0, id).SetF32(0, 3.0e38f).SetF32(1, 2).SetF32(2, -3.0e38f).SetI32(5, 16).SetI32(6, 16)
            .SetI32(7, kMin);
        damaged.Add(0, id).SetF32(0, nan).SetF32(1, inf).SetF32(2, -inf).SetI32(5, 16).SetI32(6, 16).SetI32(7, 1000);
    }
    // From here on the slots differ in type from id to id, for example slot 3 is a float for 1015
    // and an integer for 1016, so these ids get records of their own instead of a place in the
    // loop.
    damaged.Add(0, 1014).SetF32(0, nan).SetF32(1, 70).SetF32(2, inf).SetF32(3, 3.0e38f);
    damaged.Add(0, 1014).SetF32(0, 3.0e38f).SetF32(1, 70).SetF32(2, 0).SetF32(3, 0);
    damaged.Add(0, 1015).SetF32(0, 0).SetF32(1, 1.0e-30f).SetF32(2, 0).SetF32(3, inf).SetF32(4, nan).SetF32(5, 0);
    damaged.Add(0, 1016).SetF32(0, 0).SetF32(1, 50).SetF32(2, 0).SetI32(3, kMin);
    damaged.Add(0, 1016).SetF32(0, 0).SetF32(1, 50).SetF32(2, 0).SetI32(3, kMax);
    damaged.Add(0, 1017).SetF32(0, 0).SetF32(1, 50).SetF32(2, 0).SetF32(3, inf).SetI32(6, kMin);
    damaged.Add(0, 1017).SetF32(0, 0).SetF32(1, 50).SetF32(2, 0).SetF32(4, -1).SetI32(6, kMax);
    damaged.Add(0, 1025).SetF32(0, 3.0e38f).SetI32(1, kMax);
    damaged.Add(0, 1025).SetF32(0, nan).SetI32(1, kMin);
    damaged.Add(0, 1026).SetF32(0, -inf).SetF32(1, nan).SetI32(2, kMax).SetI32(3, kMax).SetI32(4, kMax)
        .SetI32(5, kMin).SetI32(6, kMax);
    damaged.Add(0, 1026).SetF32(0, 3.0e38f).SetF32(1, -3.0e38f).SetI32(4, kMin).SetI32(5, kMax).SetI32(6, kMin);
    // A fighter on the field for the sprites on every enemy.
    damaged.Add(0, 0).SetF32(0, 96).SetF32(1, 40).SetF32(2, 90).SetF32(3, 0).SetI32(4, 30).SetI32(5, 60).SetU8(7, 1);
    damaged.Add(1, 1028).SetF32(0, nan).SetF32(1, inf).SetI32(4, kMax).SetI32(5, kMin).SetI32(6, kMax);
    damaged.Add(2, 1022).SetI32(0, kMax).SetI32(1, kMax);
    damaged.Add(3, 1023).SetI32(0, kMin).SetI32(1, kMin);
    damaged.Add(4, 1024).SetI32(0, kMax).SetI32(1, kMin);
    // Cameras at zoom 0, at no number, looking at themselves with the
    // largest zoom, and at last a sane one again.
    damaged.Add(100, 2000).SetF32(1, -10).SetF32(6, 0);
    damaged.Add(150, 2000).SetF32(0, nan).SetF32(3, inf).SetF32(6, -inf);
    // Slots 0 to 2 equal slots 3 to 5, so the viewing direction has length zero and cannot be
    // normalised.
    damaged.Add(200, 2000).SetF32(0, 5).SetF32(1, 5).SetF32(2, 5).SetF32(3, 5).SetF32(4, 5).SetF32(5, 5).SetF32(6, 3.0e38f);
    damaged.Add(250, 2000).SetF32(1, -20).SetF32(6, 1);
    damaged.Add(290, 1018);
    testfiles::WriteFile((dir / "background-damaged").string(), damaged.Bytes());
    return true;
}

// Stage scripts with every spawn id: on the field, with hostile values in
// every parameter, spawning every frame until the pool runs dry, and beside
// the carriers and branches that events 37, 38 and 41 to 43 look for.
bool MakeScripts(const fs::path& dir) {
    // The counterpart of everyId for the spawn ids, without a camera record at the end.
    const auto spawnAll = [](StageScriptWriter& script, std::int32_t frame, auto&& set) {
        for (std::int32_t id = StageEventTable::kSpawnFirst; id <= StageEventTable::kSpawnLast; ++id) {
            set(script.Add(frame, id), id);
        }
    };
    const auto onField = [](StageEvent& e, std::int32_t id) {
        // Moves each id two units to the right of the one before, so the spawns of one frame do
        // not share a point: id 10 starts at 36, id 38 at 92.
        e.SetF32(0, 16.0f + static_cast<float>(id * 2)).SetF32(1, 24.0f).SetF32(2, 90.0f).SetF32(3, 1.0f);
        e.SetI32(4, 30).SetI32(5, 60).SetF32(6, 2.0f).SetU8(7, 2);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto hostile = [&](StageEvent& e, std::int32_t id) {
        const float floats[] = {nan, -inf, inf, -0.0f, 3.0e38f, -1.0e-45f};
        const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(), -1,
                                     std::numeric_limits<std::int32_t>::max(), 0};
        // Fills all eight slots, with type and value chosen by slot plus id. For id 5, slot 0 gets
        // the integer -1 and slot 1 gets NaN. The next id swaps the types, so a slot meant for one
        // type also receives the other.
        for (int k = 0; k < 8; ++k) {
            if ((k + id) % 2 == 0) {
                e.SetF32(k, floats[(k + id) % 6]);
            } else {
                e.SetI32(k, ints[(k + id) % 4]);
            }
        }
    };

    StageScriptWriter all;
    spawnAll(all, 0, onField);
    spawnAll(all, 1, hostile);
    std::vector<std::uint8_t> bytes = all.Bytes();
    testfiles::WriteFile((dir / "every-spawn").string(), bytes);
    // The whole script is on disk by now, so the buffer can be cut in place.
    bytes.resize(bytes.size() - 13);  // a short last record
    testfiles::WriteFile((dir / "cut-short").string(), bytes);

    StageScriptWriter loop;  // frame 1 runs again and again
    spawnAll(loop, 1, onField);
    loop.Add(1, 2001).SetI32(0, 1);
    testfiles::WriteFile((dir / "spawn-every-frame").string(), loop.Bytes());

    StageScriptWriter scenery;
    // The order and the repeats matter: 41 and 37 stand both before and after the 36 and 40
    // records, so they look once with none of these ahead of them in the script and once with
    // some.
    for (std::int32_t id : {41, 37, 36, 36, 40, 40, 38, 37, 41, 42, 43, 44, 44}) {
        onField(scenery.Add(2, id), id);
    }
    // Has to come in an earlier frame than the 33 below, which is to find the flag set.
    scenery.Add(4, 2010).SetI32(0, 1).SetI32(1, 0);  // the mirror flag for the next Boss3
    scenery.Add(5, 33);
    testfiles::WriteFile((dir / "scenery").string(), scenery.Bytes());
    // hostile holds nan and inf by reference, so it may be used only while this function is
    // running.
    return MakeBackGroundScripts(dir, hostile);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_maker <folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    for (const char* target : {"pack_reader", "save_reader", "replay_loader", "stage_script"}) {
        // The Make functions write straight into these folders and do not create them, so this has
        // to come first.
        fs::create_directories(root / target);
    }
    fs::path replay;
    // The order is binding: MakePacks copies the small save and the one-slot replay made by the
    // first two calls. The chain stops at the first failure, so the later folders then get no new
    // seeds.
    const bool ok = MakeSaves(root / "save_reader") && MakeReplays(root / "replay_loader", replay) &&
                    MakePacks(root / "pack_reader", root / "save_reader" / "small", replay) &&
                    MakeScripts(root / "stage_script");
    return ok ? 0 : 1;
}
