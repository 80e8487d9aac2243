/*
 * Follows recorded input through a replay: raw bytes are deflated by way of a scratch pool into
 * one of six stage slots, kept in the replay's own pool, saved as named sections of a pack file,
 * then loaded, checked and inflated again. The input comes from seeded generators, so a test can
 * rebuild the expected bytes from a length and a seed. Failure tests damage the sections, shrink
 * the pools or limit the file size, and compare the replay or the old file with its state before.
 * Tests that save a whole game go through the GameState singleton and a temporary working
 * directory.
 */
#include "frontend/ReplayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/files/ByteStream.h"
#include "engine/core/GameState.h"
#include "engine/files/PackFile.h"
#include "engine/files/Utf16.h"
#include "support/TestFiles.h"

namespace {

using testfiles::Bytes;
using testfiles::Section;

// Input bytes of a made-up stage: mostly held directions with bursts of
// buttons, deterministic for a seed, and compressible like real input.
Bytes StageInput(std::size_t frames, std::uint32_t seed) {
    Bytes input(frames);
    // Unsigned arithmetic wraps by definition, so the sequence is the same on each platform.
    // Multiplying the seed keeps neighbouring seeds, which Fill uses for neighbouring slots, from
    // starting close together.
    std::uint32_t s = seed * 2654435761u + 1;
    std::uint8_t held = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        s = s * 1664525u + 1013904223u;
        // The top four bits are zero about once in 16 steps, so a value is held for some 16 frames
        // on average. Those runs are what lets deflate shrink the input.
        if ((s >> 28) == 0) held = static_cast<std::uint8_t>(s >> 16);
        input[i] = held;
    }
    return input;
}

// Bytes with about six bits of entropy each: they deflate to about 3/4.
Bytes NoisyInput(std::size_t n, std::uint32_t seed) {
    Bytes input(n);
    std::uint32_t s = seed;
    for (std::uint8_t& b : input) {
        s = s * 1664525u + 1013904223u;
        // The bits come from the top of the state because the low bits of such a generator repeat
        // after short periods, which would make the data easier to compress.
        b = static_cast<std::uint8_t>((s >> 24) & 0x3F);
    }
    return input;
}

// Everything a replay holds, for comparisons.
struct Snapshot {
    // Records are kept as byte images, so a comparison covers each stored field without naming it.
    Bytes header;
    std::vector<Bytes> players, stages, inputs;
    // Kept beside the inflated input, so a block that was packed differently counts as a change
    // even if it inflates to the same bytes.
    std::vector<std::uint32_t> compressed;

    bool operator==(const Snapshot&) const = default;
};

// Inflates each filled slot through the scratch pool, so the pool needs room for the largest raw
// input. A slot without input adds an empty vector, which keeps the index equal to the slot
// number.
Snapshot SnapshotOf(const ReplayFile& replay, MemoryPool& scratch) {
    Snapshot s;
    s.header = ByteImageOf(replay.header);
    for (int slot = 0; slot < 6; ++slot) {
        s.players.push_back(ByteImageOf(replay.playerData[slot]));
        s.stages.push_back(ByteImageOf(replay.stageData[slot]));
        Bytes input;
        if (replay.HasStageInput(slot)) {
            // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in
            // functions returning void.
            EXPECT_TRUE(replay.LoadStageInput(slot, scratch, input));
        }
        s.inputs.push_back(input);
        s.compressed.push_back(replay.blocks[slot].compressedSize);
    }
    return s;
}

class ReplayFileTest : public ::testing::Test {
protected:
    // A game that went through the given slots.
    void Fill(ReplayFile& replay, std::initializer_list<int> slots, std::uint32_t seed = 1) {
        // The seed goes into the score and the input, so replays filled with different seeds can
        // be told apart.
        replay.header.score.score = 1234567 + seed;
        CopyUtf16Truncated(replay.header.score.name, u"PLAYER");
        replay.header.score.year = 2024;
        replay.header.score.month = 5;
        replay.header.score.day = 17;
        replay.header.mode = 2;
        replay.header.level = 3;
        replay.header.exFlag = 1;
        for (int slot : slots) {
            StageStartRecord start;
            start.Reset();
            start.stage = static_cast<std::uint8_t>(slot);
            start.score = 1000u * (slot + seed);
            start.crystal = 77;
            replay.SetStageData(slot, start);
            // The weapon is the slot number plus 3, which later checks rely on: slot 0 holds 3 and
            // slot 3 holds 6.
            replay.SetPlayerData(slot, PlayerDataRecord{static_cast<std::uint8_t>(slot + 3), 0, 1});
            // Length and seed both depend on the slot. Slot 2 with seed 1 gets 3000 + 1000 = 4000
            // frames from seed 3, the values tests use to rebuild it. A failed ASSERT leaves just
            // this function, not the calling test.
            ASSERT_TRUE(replay.SetStageBlock(slot, StageInput(3000 + 500 * slot, seed + slot), scratch));
        }
    }

    bool LoadFile(ReplayFile& replay, const std::string& file) {
        PackFileReader reader;
        // The result of Open is not needed here: Load refuses a reader that is not open.
        reader.Open(file);
        return replay.Load(reader, scratch);
    }

    std::vector<Section> SectionsOfSaved(const ReplayFile& replay) {
        // The sections come from a real saved file, so the damage tests start from what Save
        // writes and not from a hand-made copy.
        EXPECT_TRUE(replay.Save(path));
        return testfiles::SectionsOf(testfiles::ReadFile(path));
    }

    // Returns a pointer into the vector, which goes stale once sections are added or erased, or
    // null when the name is absent.
    static Section* FindSection(std::vector<Section>& sections, std::u16string_view name) {
        for (Section& s : sections) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }

    // The folder must be declared before the path, since members are initialised in this order and
    // the path is built from it.
    testfiles::TempFolder folder;
    std::string path = folder.File("replay00.rpl");
    // Has the size of the game's own scratch pool, so the room for packing and unpacking matches
    // real play.
    MemoryPool scratch{GameState::kScratchPoolBytes};
};

TEST_F(ReplayFileTest, NewAndClearedReplaysAreBlank) {
    ReplayFile replay;
    EXPECT_EQ(replay.header.mode, 255);
    EXPECT_EQ(replay.header.level, 255);
    EXPECT_EQ(std::u16string(replay.header.score.name), u"-------");
    EXPECT_EQ(replay.pool.UnitCount(), MemoryPool(ReplayFile::kPoolBytes).UnitCount());
    Fill(replay, {0, 1});
    EXPECT_GT(replay.pool.UsedUnits(), 0u);
    replay.Clear();
    EXPECT_EQ(replay.pool.UsedUnits(), 0u);
    // Clear leaves mode and level at 0, while a newly made replay has 255 in both. The difference
    // matters because ReadReplayHeader refuses 255.
    EXPECT_EQ(replay.header.mode, 0);
    EXPECT_EQ(replay.header.level, 0);
    EXPECT_EQ(replay.header.score.score, 0u);
    EXPECT_EQ(replay.header.score.day, 0);
    EXPECT_EQ(std::u16string(replay.header.score.name), u"-------");
    for (int s = 0; s < 6; ++s) {
        EXPECT_FALSE(replay.HasStageInput(s));
        EXPECT_EQ(replay.blocks[s].compressedSize, 0u);
        EXPECT_EQ(replay.stageData[s].stage, StageStartRecord::kNoStage);
        EXPECT_EQ(replay.stageData[s].rest, 3);
        // A blank slot is not all zeros: its player record is 255, 0, 1, and its stage record
        // carries the no-stage mark and a rest of 3.
        EXPECT_EQ(ByteImageOf(replay.playerData[s]), (Bytes{255, 0, 1}));
    }
}

TEST_F(ReplayFileTest, SaveThenLoadGivesTheSameReplay) {
    ReplayFile written;
    Fill(written, {0, 2, 5});
    ASSERT_TRUE(written.Save(path));

    ReplayFile read;
    PackFileReader reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_TRUE(HasCurrentReplayVersion(reader));
    // The header is read by its own call, so a caller can get at it without loading the stages.
    // The snapshots compared below include it.
    ASSERT_TRUE(ReadReplayHeader(reader, read.header));
    ASSERT_TRUE(read.Load(reader, scratch));
    EXPECT_EQ(SnapshotOf(read, scratch), SnapshotOf(written, scratch));
    Bytes input;
    ASSERT_TRUE(read.LoadStageInput(2, scratch, input));
    EXPECT_EQ(input, StageInput(4000, 3));
    EXPECT_FALSE(read.HasStageInput(1));
}

TEST_F(ReplayFileTest, FileLayout) {
    ReplayFile replay;
    Fill(replay, {0, 3});
    // The comma operator runs Save first and then yields the path, so the file exists by the time
    // it is read.
    const auto entries = testfiles::ListEntries(testfiles::ReadFile((replay.Save(path), path)));
    // The four fixed sections come first, then a header and data pair for each slot that has
    // input. Slots 1, 2, 4 and 5 are empty and leave no sections at all.
    const std::u16string names[] = {u"VERSION",
                                    u"HEADER",
                                    u"PLAYER_DATA",
                                    u"STAGE_DATA",
                                    u"REPLAY_DATA_HEADER_0_0",
                                    u"REPLAY_DATA_0_0",
                                    u"REPLAY_DATA_HEADER_3_0",
                                    u"REPLAY_DATA_3_0"};
    ASSERT_EQ(entries.size(), std::size(names));
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[0].offset, 4u);
    EXPECT_EQ(entries[0].data, (Bytes{30, 0, 0, 0}));
    EXPECT_EQ(entries[1].data, ByteImageOf(replay.header));
    EXPECT_EQ(entries[1].data.size(), 32u);
    // Six slots of three bytes each. Slot 3 starts at byte 9, and its weapon is 3 + 3 = 6.
    EXPECT_EQ(entries[2].data.size(), 18u);
    EXPECT_EQ(Bytes(entries[2].data.begin() + 9, entries[2].data.begin() + 12), (Bytes{6, 0, 1}));
    // Six records of 28 bytes, with the stage at byte 15 of each, so slot 3's stage is at 3 * 28 +
    // 15 = 99.
    EXPECT_EQ(entries[3].data.size(), 168u);
    EXPECT_EQ(entries[3].data[3 * 28 + 15], 3);  // slot 3's stage
    for (int k : {0, 1}) {
        // The pairs follow the four fixed sections, so pair k has its header at 4 + 2k and its
        // data at 5 + 2k.
        const ReplayStageBlock& block = replay.blocks[k == 0 ? 0 : 3];
        const Bytes& head = entries[4 + 2 * k].data;
        ASSERT_EQ(head.size(), 8u);
        // A block header is two little-endian numbers, the compressed size and then the raw size.
        // Loading needs the second to know how much to expect from inflating.
        EXPECT_EQ(testfiles::U32At(head, 0), block.compressedSize);
        EXPECT_EQ(testfiles::U32At(head, 4), block.rawSize);
        const Bytes& data = entries[5 + 2 * k].data;
        EXPECT_EQ(data, Bytes(block.data, block.data + block.compressedSize));
        // A zlib stream: deflate with a 32K window, default level.
        EXPECT_EQ(data[0], 0x78);
        EXPECT_EQ(data[1], 0x9C);
    }
}

TEST_F(ReplayFileTest, GameOverInStage3SavesThreeSlots) {
    // SaveReplayToSlot writes to a path relative to the working directory, so the test moves into
    // its temporary folder first.
    testfiles::WorkingDirectory here(folder.Path());
    GameState& state = GameState::Instance();
    state.play.mode = 1;
    state.play.level = 2;
    state.play.exFlag = 1;
    state.play.current.score = 424242;
    // The current stage decides the ending mark: 2 leaves it at 0, while 6 in the next test sets
    // it to 1.
    state.play.current.stage = 2;
    CopyUtf16Truncated(state.config.name, u"ACE");
    for (int slot : {0, 1, 2}) {
        ASSERT_TRUE(state.replay.SetStageBlock(slot, StageInput(2000, slot)));
    }
    // The header is put together at this point from the play state and the name in the
    // configuration. The replay folder is created if it is not there yet.
    ASSERT_TRUE(SaveReplayToSlot(7));
    EXPECT_EQ(ReplaySlotPath(7), "./replay//replay07.rpl");
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "replay" / "replay07.rpl"));

    PackFileReader reader;
    ASSERT_TRUE(reader.Open(ReplaySlotPath(7)));
    ReplayHeader header{};
    ASSERT_TRUE(ReadReplayHeader(reader, header));
    EXPECT_EQ(header.score.score, 424242u);
    EXPECT_EQ(std::u16string(header.score.name), u"ACE");
    EXPECT_EQ(header.mode, 1);
    EXPECT_EQ(header.level, 2);
    EXPECT_EQ(header.exFlag, 1);
    EXPECT_EQ(header.reachedEnding, 0);
    // The date is that of the day the test runs, so just lower bounds can be checked.
    EXPECT_GE(header.score.year, 2024);
    EXPECT_GE(header.score.day, 1);
    ReplayFile read;
    ASSERT_TRUE(read.Load(reader, scratch));
    for (int s = 0; s < 6; ++s) EXPECT_EQ(read.HasStageInput(s), s <= 2) << s;
}

TEST_F(ReplayFileTest, ClearedGameMarksTheEnding) {
    testfiles::WorkingDirectory here(folder.Path());
    GameState& state = GameState::Instance();
    state.play.mode = 0;
    state.play.level = 0;
    state.play.current.stage = 6;
    for (int slot = 0; slot < 6; ++slot) {
        ASSERT_TRUE(state.replay.SetStageBlock(slot, StageInput(1500, slot)));
    }
    // The ending has no slot: its input is not kept.
    EXPECT_FALSE(state.replay.SetStageBlock(-1, StageInput(1500, 9)));
    // 49 is the highest file slot that is accepted; 50 is refused.
    ASSERT_TRUE(SaveReplayToSlot(49));
    PackFileReader reader;
    ASSERT_TRUE(reader.Open(ReplaySlotPath(49)));
    ReplayHeader header{};
    ASSERT_TRUE(ReadReplayHeader(reader, header));
    EXPECT_EQ(header.reachedEnding, 1);
    ReplayFile read;
    ASSERT_TRUE(read.Load(reader, scratch));
    for (int s = 0; s < 6; ++s) EXPECT_TRUE(read.HasStageInput(s));
}

TEST_F(ReplayFileTest, SlotsOutsideTheRangeAreRefused) {
    ReplayFile replay;
    Fill(replay, {0});
    const Snapshot before = SnapshotOf(replay, scratch);
    // -1 and 6 lie directly outside the range 0 to 5, where an off-by-one check would let them
    // through.
    for (int slot : {-1, 6, 100, -100}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(replay.SetStageBlock(slot, StageInput(500, 1), scratch));
        // The outputs start with marker values, so a refused call that still wrote to them would
        // show.
        Bytes input{1, 2, 3};
        EXPECT_FALSE(replay.LoadStageInput(slot, scratch, input));
        EXPECT_EQ(input, (Bytes{1, 2, 3}));
        PlayerDataRecord record{9, 9, 9};
        EXPECT_FALSE(replay.GetPlayerData(slot, record));
        EXPECT_EQ(ByteImageOf(record), (Bytes{9, 9, 9}));
        // The two setters report nothing, so the snapshot after the loop is what proves that they
        // ignored the slot.
        replay.SetPlayerData(slot, record);
        StageStartRecord start{};
        replay.SetStageData(slot, start);
        EXPECT_FALSE(replay.HasStageInput(slot));
    }
    EXPECT_EQ(SnapshotOf(replay, scratch), before);
    PlayerDataRecord record;
    ASSERT_TRUE(replay.GetPlayerData(0, record));
    EXPECT_EQ(record.weapon, 3);

    testfiles::WorkingDirectory here(folder.Path());
    // Gives the game's replay some input, so the saves below are refused for their file slot and
    // not for being empty.
    ASSERT_TRUE(GameState::Instance().replay.SetStageBlock(0, StageInput(500, 1)));
    for (int fileSlot : {-1, 50}) {
        EXPECT_FALSE(SaveReplayToSlot(fileSlot)) << fileSlot;
    }
    // The slot number is checked before the folder is created, so a refused save leaves no trace
    // on disk.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "replay"));
}

TEST_F(ReplayFileTest, StageBlocksThatCannotBeKept) {
    ReplayFile replay;
    // Nothing recorded, or too little to shrink: the slot stays empty.
    Fill(replay, {1});
    // Storing nothing is not the same as changing nothing: the block that slot 1 held is freed,
    // and the call still returns false.
    EXPECT_FALSE(replay.SetStageBlock(1, Bytes{}, scratch));
    EXPECT_FALSE(replay.HasStageInput(1));
    EXPECT_EQ(replay.pool.UsedUnits(), 0u);
    // A zlib stream spends two bytes on its header and four on its checksum, so three bytes of
    // input can never come out smaller.
    EXPECT_FALSE(replay.SetStageBlock(1, Bytes{1, 2, 3}, scratch));
    EXPECT_FALSE(replay.HasStageInput(1));
    // Replacing a block returns the old one to the pool.
    ASSERT_TRUE(replay.SetStageBlock(1, StageInput(3000, 1), scratch));
    const std::uint32_t used = replay.pool.UsedUnits();
    ASSERT_TRUE(replay.SetStageBlock(1, StageInput(3000, 1), scratch));
    // The same input packs to the same size, so use stays level if the old block was freed. A leak
    // would double it.
    EXPECT_EQ(replay.pool.UsedUnits(), used);
    // A scratch pool without room.
    MemoryPool tiny(64);
    EXPECT_FALSE(replay.SetStageBlock(2, StageInput(3000, 2), tiny));
    EXPECT_FALSE(replay.HasStageInput(2));
    // A full replay pool: two noisy stages fill it, the third finds no room.
    replay.Clear();
    // Each of these packs to roughly 22,500 bytes. Two fit the replay pool together and three do
    // not.
    ASSERT_TRUE(replay.SetStageBlock(0, NoisyInput(30000, 1), scratch));
    ASSERT_TRUE(replay.SetStageBlock(1, NoisyInput(30000, 2), scratch));
    EXPECT_FALSE(replay.SetStageBlock(2, NoisyInput(30000, 3), scratch));
    EXPECT_FALSE(replay.HasStageInput(2));
    Bytes input;
    // The failed third block must not have disturbed the ones already stored.
    ASSERT_TRUE(replay.LoadStageInput(1, scratch, input));
    EXPECT_EQ(input, NoisyInput(30000, 2));
}

TEST_F(ReplayFileTest, LoadStageInputReplacesOrLeavesTheVector) {
    ReplayFile replay;
    Fill(replay, {4});
    // The vector shows three outcomes: untouched when the slot has no input, replaced when loading
    // works, and emptied when the block turns out to be broken. After a failure a caller therefore
    // cannot count on the old contents.
    Bytes input{9, 9};
    EXPECT_FALSE(replay.LoadStageInput(3, scratch, input));
    EXPECT_EQ(input, (Bytes{9, 9}));
    ASSERT_TRUE(replay.LoadStageInput(4, scratch, input));
    // Slot 4 with seed 1 was filled with 3000 + 2000 = 5000 frames from seed 5.
    EXPECT_EQ(input, StageInput(5000, 5));
    // The scratch block is returned.
    EXPECT_EQ(scratch.UsedUnits(), 0u);
    // A block that does not inflate leaves the vector empty.
    replay.blocks[4].data[replay.blocks[4].compressedSize / 2] ^= 0xFF;
    EXPECT_FALSE(replay.LoadStageInput(4, scratch, input));
    EXPECT_TRUE(input.empty());
}

TEST_F(ReplayFileTest, SaveWritesNothingWithoutInput) {
    ReplayFile replay;
    // With no slot filled, Save gives up before it touches the disk, so neither a new file nor a
    // change to an old one results.
    EXPECT_FALSE(replay.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // An old file stays as it was.
    ReplayFile old;
    Fill(old, {0});
    ASSERT_TRUE(old.Save(path));
    const Bytes before = testfiles::ReadFile(path);
    EXPECT_FALSE(replay.Save(path));
    EXPECT_EQ(testfiles::ReadFile(path), before);
    // Save does not create folders; SaveReplayToSlot does that for its own path.
    EXPECT_FALSE(old.Save(folder.File("missing/replay00.rpl")));
}

TEST_F(ReplayFileTest, AFailedSaveKeepsTheOldReplay) {
    ReplayFile old;
    Fill(old, {0});
    ASSERT_TRUE(old.Save(path));
    const Bytes before = testfiles::ReadFile(path);
    ReplayFile replay;
    // A different seed and more slots, so that even a partly replaced file would differ from the
    // old one.
    Fill(replay, {0, 1, 2, 3}, 7);
    // The limits, in bytes, stop the write at different depths. The old file survives because the
    // new one is written under a temporary name and takes over the real name only once it is
    // complete.
    for (rlim_t cap : {10, 200, 300, 2000}) {
        testfiles::FileSizeLimit limit(cap);
        EXPECT_FALSE(replay.Save(path)) << cap;
    }
    EXPECT_EQ(testfiles::ReadFile(path), before);
    // A failed save also has to remove its temporary file.
    EXPECT_FALSE(std::filesystem::exists(path + PackFileWriter::kTemporarySuffix));
}

TEST_F(ReplayFileTest, VersionIsFourLittleEndianBytes) {
    struct Case {
        Bytes version;
        bool listed;
    };
    // The section must be exactly four bytes long and hold 30. {0, 0, 0, 30} is the same number in
    // big-endian order, and {30, 0, 0, 1} is 30 + 16777216, which a check of the first byte alone
    // would accept.
    const Case cases[] = {{{30, 0, 0, 0}, true},  {{29, 0, 0, 0}, false}, {{31, 0, 0, 0}, false},
                          {{0, 0, 0, 30}, false}, {{30, 0, 0}, false},    {{30, 0, 0, 0, 0}, false},
                          {{30, 0, 0, 1}, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(testfiles::WritePack(path, {{u"VERSION", c.version}}));
        PackFileReader reader;
        ASSERT_TRUE(reader.Open(path));
        EXPECT_EQ(HasCurrentReplayVersion(reader), c.listed) << c.version.size();
    }
    // A file without a VERSION section counts as not current, even though it opens without
    // trouble.
    ASSERT_TRUE(testfiles::WritePack(path, {{u"HEADER", Bytes(32, 0)}}));
    PackFileReader reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_FALSE(HasCurrentReplayVersion(reader));
}

TEST_F(ReplayFileTest, HeaderReading) {
    ReplayFile replay;
    Fill(replay, {0});
    const Bytes good = ByteImageOf(replay.header);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        bool accepted;
    };
    // Byte 28 is the mode and byte 29 the level. The highest accepted values are 4 and 3, so 5 and
    // 4 test the first ones beyond, and the length must be exactly 32.
    const Case cases[] = {
        {"as written", [](Bytes&) {}, true},
        {"short", [](Bytes& b) { b.pop_back(); }, false},
        {"long", [](Bytes& b) { b.push_back(0); }, false},
        {"mode 5", [](Bytes& b) { b[28] = 5; }, false},
        {"level 4", [](Bytes& b) { b[29] = 4; }, false},
        {"blank 255s", [](Bytes& b) { b[28] = b[29] = 255; }, false},
        {"mode 4 level 3", [](Bytes& b) { b[28] = 4, b[29] = 3; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        c.change(bytes);
        ASSERT_TRUE(testfiles::WritePack(path, {{u"HEADER", bytes}}));
        PackFileReader reader;
        ASSERT_TRUE(reader.Open(path));
        ReplayHeader out{};
        // A marker: a refused header must leave the caller's copy alone, so the 5 has to survive.
        out.score.score = 5;
        EXPECT_EQ(ReadReplayHeader(reader, out), c.accepted);
        EXPECT_EQ(out.score.score, c.accepted ? replay.header.score.score : 5u);
    }
    // A name without its terminator is cut to seven units.
    Bytes bytes = good;
    // The name begins at byte 4, after the four-byte score, and has eight two-byte units. Writing
    // the low byte of all eight removes the terminator, so the reader has to put one back in the
    // last unit.
    for (int i = 0; i < 8; ++i) bytes[4 + 2 * i] = 'Z';
    ASSERT_TRUE(testfiles::WritePack(path, {{u"HEADER", bytes}}));
    PackFileReader reader;
    ASSERT_TRUE(reader.Open(path));
    ReplayHeader out{};
    ASSERT_TRUE(ReadReplayHeader(reader, out));
    EXPECT_EQ(std::u16string(out.score.name), u"ZZZZZZZ");
    PackFileReader closed;
    EXPECT_FALSE(ReadReplayHeader(closed, out));
}

// Overwrites four bytes in place, lowest byte first as the block headers store them. The vector
// must already reach to at + 4.
void SetU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST_F(ReplayFileTest, DamagedReplaysAreRefusedAndChangeNothing) {
    ReplayFile source;
    // One slot alone is filled, so damage to its block leaves nothing to play and the whole load
    // has to fail. With a second good slot the same damage would just drop the bad one.
    Fill(source, {2}, 5);
    const std::vector<Section> good = SectionsOfSaved(source);
    using Sections = std::vector<Section>;
    const auto erase = [](Sections& s, std::u16string_view name) {
        std::erase_if(s, [&](const Section& x) { return x.name == name; });
    };
    // The return type has to be spelled out. Without it the lambda would return a copy of the
    // bytes, and the damage would never reach the file.
    const auto blockHead = [](Sections& s) -> Bytes& { return FindSection(s, u"REPLAY_DATA_HEADER_2_0")->data; };
    const auto blockData = [](Sections& s) -> Bytes& { return FindSection(s, u"REPLAY_DATA_2_0")->data; };
    const std::uint32_t raw = source.blocks[2].rawSize;
    struct Case {
        const char* what;
        std::function<void(Sections&)> damage;
    };
    // Cutting the list to four sections leaves just the fixed ones. The last two cases break a
    // record inside a section of the right length: byte 15 is slot 0's stage, where 8 is the
    // highest, and byte 6 is slot 2's weapon. Slot 0 has no input here, yet its bad stage still
    // refuses the file.
    const Case cases[] = {
        {"no PLAYER_DATA", [&](Sections& s) { erase(s, u"PLAYER_DATA"); }},
        {"short PLAYER_DATA", [&](Sections& s) { FindSection(s, u"PLAYER_DATA")->data.pop_back(); }},
        {"long PLAYER_DATA", [&](Sections& s) { FindSection(s, u"PLAYER_DATA")->data.push_back(0); }},
        {"no STAGE_DATA", [&](Sections& s) { erase(s, u"STAGE_DATA"); }},
        {"short STAGE_DATA", [&](Sections& s) { FindSection(s, u"STAGE_DATA")->data.resize(140); }},
        {"no block at all", [&](Sections& s) { s.resize(4); }},
        {"no block data", [&](Sections& s) { erase(s, u"REPLAY_DATA_2_0"); }},
        {"block header cut to 4 bytes", [&](Sections& s) { blockHead(s).resize(4); }},
        {"data shorter than its size", [&](Sections& s) { blockData(s).pop_back(); }},
        {"data longer than its size", [&](Sections& s) { blockData(s).push_back(0); }},
        {"zero compressed size", [&](Sections& s) { SetU32(blockHead(s), 0, 0); }},
        {"zero raw size", [&](Sections& s) { SetU32(blockHead(s), 4, 0); }},
        {"inflates to more than its raw size", [&](Sections& s) { SetU32(blockHead(s), 4, raw - 1); }},
        {"inflates to less than its raw size", [&](Sections& s) { SetU32(blockHead(s), 4, raw + 1); }},
        {"huge compressed size",
         [&](Sections& s) {
             // This is eight below 2^32, so adding even a small block header in 32 bits would wrap
             // to almost nothing and make the size look harmless.
             SetU32(blockHead(s), 0, 0xFFFFFFF8u);
             blockData(s).resize(0x10000, 0);
         }},
        {"compressed size beyond the replay pool",
         [&](Sections& s) {
             // Here the data is as long as the header says, so the length check passes and the
             // refusal must come from the size of the pool.
             SetU32(blockHead(s), 0, ReplayFile::kPoolBytes + 80);
             blockData(s).resize(ReplayFile::kPoolBytes + 80, 0);
         }},
        {"huge raw size", [&](Sections& s) { SetU32(blockHead(s), 4, 0xFFFFFFFFu); }},
        {"raw size over the cap",
         [&](Sections& s) { SetU32(blockHead(s), 4, ReplayFile::kMaxRawInputBytes + 1); }},
        {"raw size that wraps with its scratch header", [&](Sections& s) { SetU32(blockHead(s), 4, 0xFFFFFFF9u); }},
        {"corrupted stream", [&](Sections& s) { blockData(s)[blockData(s).size() / 2] ^= 0x55; }},
        {"stream cut short",
         [&](Sections& s) {
             // The size in the header is lowered along with the data, so the lengths agree and
             // just inflating can reveal the missing end. Six bytes take the four-byte checksum
             // and part of the packed data before it.
             Bytes& data = blockData(s);
             data.resize(data.size() - 6);
             SetU32(blockHead(s), 0, static_cast<std::uint32_t>(data.size()));
         }},
        {"stage 9 in STAGE_DATA", [&](Sections& s) { FindSection(s, u"STAGE_DATA")->data[15] = 9; }},
        {"weapon 23 in PLAYER_DATA", [&](Sections& s) { FindSection(s, u"PLAYER_DATA")->data[6] = 23; }},
    };
    // The replay already holds another game; a refused load must leave it.
    ReplayFile replay;
    Fill(replay, {0, 1}, 9);
    const Snapshot before = SnapshotOf(replay, scratch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so the effects do not add up.
        Sections sections = good;
        c.damage(sections);
        ASSERT_TRUE(testfiles::WritePack(path, sections));
        EXPECT_FALSE(LoadFile(replay, path));
        EXPECT_EQ(SnapshotOf(replay, scratch), before);
        // A refused load must give back its scratch blocks too, or repeated failures would use up
        // the pool.
        EXPECT_EQ(scratch.UsedUnits(), 0u);
    }
    // The same file undamaged loads.
    ASSERT_TRUE(testfiles::WritePack(path, good));
    ASSERT_TRUE(LoadFile(replay, path));
    EXPECT_EQ(SnapshotOf(replay, scratch).stages, SnapshotOf(source, scratch).stages);
    // A good load replaces the whole replay: slot 0 had input before, but the file has none for
    // it.
    EXPECT_FALSE(replay.HasStageInput(0));
    PackFileReader closed;
    EXPECT_FALSE(replay.Load(closed, scratch));
}

TEST_F(ReplayFileTest, ABadSlotIsLeftOutOfAGoodFile) {
    ReplayFile source;
    Fill(source, {1, 3});
    std::vector<Section> sections = SectionsOfSaved(source);
    // The data is now one byte shorter than its header says, which spoils slot 1. Slot 3 is still
    // usable, so the load succeeds and slot 1 is left blank, its raw size included.
    FindSection(sections, u"REPLAY_DATA_1_0")->data.pop_back();
    ASSERT_TRUE(testfiles::WritePack(path, sections));
    ReplayFile replay;
    ASSERT_TRUE(LoadFile(replay, path));
    EXPECT_FALSE(replay.HasStageInput(1));
    EXPECT_EQ(replay.blocks[1].rawSize, 0u);
    ASSERT_TRUE(replay.HasStageInput(3));
    Bytes input;
    ASSERT_TRUE(replay.LoadStageInput(3, scratch, input));
    EXPECT_EQ(input, StageInput(4500, 4));
}

TEST_F(ReplayFileTest, BlocksBeyondThePoolAreLeftOutWhenLoading) {
    // Each block fits the replay pool alone; together they do not.
    std::vector<Section> sections = {{u"VERSION", {30, 0, 0, 0}},
                                     {u"HEADER", Bytes(32, 0)},
                                     {u"PLAYER_DATA", Bytes(18, 0)},
                                     {u"STAGE_DATA", Bytes(168, 0)}};
    std::vector<std::uint32_t> sizes;
    for (int slot : {0, 1}) {
        const Bytes input = NoisyInput(40000, slot);
        Bytes packed(40000);
        const std::uint32_t n = DeflateBuffer(input.data(), 40000, packed.data(), 40000);
        // Each block takes more than half the pool but less than all of it, which guarantees that
        // either one fits and both do not.
        ASSERT_GT(n, ReplayFile::kPoolBytes / 2);
        ASSERT_LT(n, ReplayFile::kPoolBytes);
        packed.resize(n);
        Bytes head;
        // A writer appends to the vector it is given, so the second one carries on after the first
        // four bytes and the header comes to eight.
        ByteWriter(head).U32(n);
        ByteWriter(head).U32(40000);
        const std::u16string digit(1, static_cast<char16_t>(u'0' + slot));
        sections.push_back({u"REPLAY_DATA_HEADER_" + digit + u"_0", head});
        sections.push_back({u"REPLAY_DATA_" + digit + u"_0", packed});
    }
    ASSERT_TRUE(testfiles::WritePack(path, sections));
    ReplayFile replay;
    ASSERT_TRUE(LoadFile(replay, path));
    // Slots are taken in rising order, so slot 0 gets the room and slot 1 is dropped. One usable
    // slot is enough for the load to succeed.
    EXPECT_TRUE(replay.HasStageInput(0));
    EXPECT_FALSE(replay.HasStageInput(1));
    Bytes input;
    ASSERT_TRUE(replay.LoadStageInput(0, scratch, input));
    EXPECT_EQ(input, NoisyInput(40000, 0));
}

TEST_F(ReplayFileTest, OneShotStreams) {
    const Bytes input = StageInput(5000, 3);
    Bytes packed(5000);
    const std::uint32_t n = DeflateBuffer(input.data(), 5000, packed.data(), 5000);
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, 5000u);
    Bytes out(6000);
    // The result is the number of bytes produced, so the output buffer may be larger than needed.
    // 0 stands for failure.
    EXPECT_EQ(InflateBuffer(packed.data(), n, out.data(), 6000), 5000u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 5000), input);
    // Too little room either way, a stream cut short, or no buffer at all.
    EXPECT_EQ(DeflateBuffer(input.data(), 5000, packed.data(), n - 1), 0u);
    EXPECT_EQ(InflateBuffer(packed.data(), n, out.data(), 4999), 0u);
    // The last four bytes of a zlib stream are its checksum. All the data could still be unpacked
    // without them, but a stream with no proper end is refused.
    EXPECT_EQ(InflateBuffer(packed.data(), n - 4, out.data(), 6000), 0u);
    EXPECT_EQ(InflateBuffer(packed.data(), n / 2, out.data(), 6000), 0u);
    EXPECT_EQ(InflateBuffer(nullptr, n, out.data(), 6000), 0u);
    EXPECT_EQ(DeflateBuffer(input.data(), 5000, nullptr, 5000), 0u);
}

}  // namespace
