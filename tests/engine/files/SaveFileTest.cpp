/*
 * Tests the "save" file end to end: blocks of settings, scores and practice presets are written to
 * a temporary folder, then the bytes are inspected or read back into fresh blocks. The fixture
 * supplies the folder, the path and a fake window whose placement travels in the last section.
 * Many tests build a damaged or partial file from a good one and compare what Read restores with
 * the defaults that fresh blocks start with. The outcome of Read matters for the next Write, since
 * a damaged file has to be backed up before it is replaced. Later tests cover links, FIFOs,
 * folders and writes that fail half way.
 */
#include "engine/files/SaveFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/files/ByteStream.h"
#include "engine/core/Config.h"
#include "engine/core/GameState.h"
#include "engine/core/PracticeSettings.h"
#include "engine/files/Utf16.h"
#include "platform/WindowPlacement.h"
#include "support/SaveBlocks.h"
#include "support/TestFiles.h"

namespace {

using testfiles::Bytes;
using testfiles::Section;

// Keeps what the game would report and what it was told to apply in two separate fields.
// SetPlacement leaves current alone, so a test can compare applied with current after a round
// trip. applyCount runs on through the whole test, so tests that read several times set it back to
// 0 first.
class FakeWindow : public WindowPlacementAccess {
public:
    bool GetPlacement(WindowPlacement& out) override {
        // An empty current plays a window that cannot report its placement; out is left untouched.
        if (!current) return false;
        out = *current;
        return true;
    }
    bool SetPlacement(const WindowPlacement& placement) override {
        applied = placement;
        ++applyCount;
        return true;
    }

    std::optional<WindowPlacement> current = WindowPlacement{44, 0, 1, {-1, -1}, {-1, -1}, {10, 20, 650, 596}};
    std::optional<WindowPlacement> applied;
    int applyCount = 0;
};

using Blocks = StandaloneSaveBlocks;
using Found = SaveFile::Found;

// The caller must pass a pointer with count tables behind it. Passing hiScores + 20 with 180 gives
// the image of the second score section.
Bytes TablesImage(const HiScoreTable* tables, std::size_t count) {
    return ByteImageOfAll(std::span<const HiScoreTable>(tables, count));
}

// Builds the expected section by hand: three unsigned and eight signed 32-bit values, 11 * 4 = 44
// bytes. The order matters, because other tests look for the flags at byte 4 and the show command
// at byte 8.
Bytes PlacementImage(const WindowPlacement& p) {
    Bytes out;
    ByteWriter w(out);
    for (std::uint32_t v : {p.length, p.flags, p.showCmd}) w.U32(v);
    for (std::int32_t v : {p.minPosition.x, p.minPosition.y, p.maxPosition.x, p.maxPosition.y,
                           p.normalPosition.left, p.normalPosition.top, p.normalPosition.right,
                           p.normalPosition.bottom}) {
        w.I32(v);
    }
    return out;
}

// Comparing the images covers all eleven values in one step, with no field by field list to
// maintain.
bool SamePlacement(const WindowPlacement& a, const WindowPlacement& b) {
    return PlacementImage(a) == PlacementImage(b);
}

class SaveFileTest : public ::testing::Test {
protected:
    // Writes a real save of default blocks and splits it into sections that a test can alter and
    // pack again. The file stays at path. EXPECT is used because the ASSERT macros need a function
    // that returns void.
    std::vector<Section> DefaultSections() {
        Blocks defaults;
        EXPECT_TRUE(SaveFile::Write(defaults.View(), &window, path));
        return testfiles::SectionsOf(testfiles::ReadFile(path));
    }
    // Reads `path` into fresh blocks; returns Read's result.
    SaveFile::Found ReadInto(Blocks& blocks) { return SaveFile::Read(blocks.View(), &window, path); }

    // Each flag says whether that group must equal the defaults. False is not "don't care": it
    // demands a difference, so a test passing false must have changed something in that group.
    void ExpectDefaults(Blocks& b, bool config, bool scores, bool practice) {
        Blocks d;
        EXPECT_EQ(ByteImageOf(b.config) == ByteImageOf(d.config), config);
        EXPECT_EQ(TablesImage(b.hiScores, kScoreTables) == TablesImage(d.hiScores, kScoreTables),
                  scores);
        EXPECT_EQ(ByteImageOf(b.practice) == ByteImageOf(d.practice), practice);
    }

    // Must be declared before path, whose initialiser calls it; members are initialised in order
    // of declaration.
    testfiles::TempFolder folder;
    std::string path = folder.File("save");
    FakeWindow window;
};

TEST_F(SaveFileTest, FreshSaveIsTheExactLayout) {
    Blocks defaults;
    ASSERT_TRUE(SaveFile::Write(defaults.View(), &window, path));
    const Bytes bytes = testfiles::ReadFile(path);
    // 4 bytes of magic plus five entries, each an 8-byte header, two bytes per name unit and the
    // data. The last one starts at 56434 and adds 8 + 12 + 44, which gives 56498.
    ASSERT_EQ(bytes.size(), 56498u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{'.', 'p', 'c', 'k'}));
    const auto entries = testfiles::ListEntries(bytes);
    ASSERT_EQ(entries.size(), 5u);
    struct Expected {
        const char16_t* name;
        std::size_t offset;
        std::uint16_t check;
        Bytes data;
    };
    // The check value is the entry's offset plus its name length in units plus its data size,
    // modulo 65536. For CONFIG that is 4 + 6 + 212 = 222, and the next entry starts at 4 + 8 + 12
    // + 212 = 236. A change in the size of one block moves the offsets and check values of those
    // after it.
    const Expected expected[] = {
        {u"CONFIG", 4, 222, ByteImageOf(defaults.config)},
        {u"HISCORE", 236, (236 + 7 + 5600) % 65536, TablesImage(defaults.hiScores, 20)},
        {u"HISCORE_STAGE", 5858, (5858 + 13 + 50400) % 65536,
         TablesImage(defaults.hiScores + 20, 180)},
        {u"PRACTICE_SETTINGS", 56292, (56292 + 17 + 100) % 65536, ByteImageOf(defaults.practice)},
        {u"WINDOW", 56434, (56434 + 6 + 44) % 65536, PlacementImage(*window.current)},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].offset, expected[i].offset);
        EXPECT_EQ(entries[i].check, expected[i].check);
        EXPECT_EQ(entries[i].data, expected[i].data);
    }
    // A score table takes 280 bytes: 20 of them make 5600 and the other 180 make 50400.
    EXPECT_EQ(entries[1].data.size(), 5600u);
    EXPECT_EQ(entries[2].data.size(), 50400u);
    EXPECT_EQ(entries[4].data.size(), 44u);
}

TEST_F(SaveFileTest, EverythingReadsBackEqual) {
    Blocks written;
    written.config.keys[4] = 'A';
    written.config.musicVolume = 0.25f;
    written.config.battleReport[0] = 123456;
    written.config.achievements[31] = 1;
    // This and the choices below are the highest values that survive reading; one more would come
    // back as 0, as ValuesUsedAsIndicesAreBroughtIntoRange shows. Larger values here would break
    // the comparison of images.
    written.config.imageType = 3;
    written.config.scoreEffect = 2;
    CopyUtf16Truncated(written.config.name, u"ＡＢＣ");
    // The first entry of the first table and the last entry of the last one, so a score range that
    // starts or stops at the wrong place shows up.
    written.hiScores[0].entries[0].score = 999;
    written.hiScores[199].entries[9].score = 7;
    written.practice.selectedPreset = 3;
    written.practice.presets[3].weapon = 22;
    written.practice.presets[3].stage = 8;
    window.current = WindowPlacement{44, 2, 3, {5, 6}, {-8, -8}, {100, 120, 900, 700}};
    ASSERT_TRUE(SaveFile::Write(written.View(), &window, path));

    Blocks read;
    ASSERT_EQ(ReadInto(read), Found::Whole);
    EXPECT_EQ(ByteImageOf(read.config), ByteImageOf(written.config));
    EXPECT_EQ(TablesImage(read.hiScores, kScoreTables), TablesImage(written.hiScores, kScoreTables));
    EXPECT_EQ(ByteImageOf(read.practice), ByteImageOf(written.practice));
    ASSERT_TRUE(window.applied);
    EXPECT_TRUE(SamePlacement(*window.applied, *window.current));
}

TEST_F(SaveFileTest, GameStateIsWrittenAndRead) {
    GameState& state = GameState::Instance();
    // This is the shared instance, so the value set here outlives the test.
    state.config.effectVolume = 0.5f;
    ASSERT_TRUE(SaveFile::Write(&state, nullptr, path));
    // Overwritten so that the 0.5 checked below can come from nowhere but the file.
    state.config.effectVolume = 0.0f;
    ASSERT_EQ(SaveFile::Read(&state, nullptr, path), Found::Whole);
    EXPECT_EQ(state.config.effectVolume, 0.5f);
    // Without a window there is no "WINDOW" section.
    EXPECT_EQ(testfiles::ListEntries(testfiles::ReadFile(path)).size(), 4u);
    // A whole file lies at path here, so Nothing is due to the null target alone.
    EXPECT_EQ(SaveFile::Read(nullptr, nullptr, path), Found::Nothing);
    EXPECT_FALSE(SaveFile::Write(nullptr, nullptr, path));
}

TEST_F(SaveFileTest, OnlyConfigRestoresOnlyTheConfiguration) {
    Blocks written;
    written.config.exUnlocked = 1;
    ASSERT_TRUE(testfiles::WritePack(path, {{u"CONFIG", ByteImageOf(written.config)}}));
    Blocks read;
    // Sections that are absent do not count as damage: the pack is Whole and the other blocks keep
    // their defaults.
    ASSERT_EQ(ReadInto(read), Found::Whole);
    EXPECT_EQ(read.config.exUnlocked, 1);
    ExpectDefaults(read, false, true, true);
    EXPECT_EQ(window.applyCount, 0);
}

TEST_F(SaveFileTest, ASectionOfTheWrongSizeKeepsItsDefaults) {
    Blocks changed;
    changed.config.exUnlocked = 1;
    // Table 0 belongs to HISCORE and table 20 is the first of HISCORE_STAGE, so the two score
    // sections can be told apart.
    changed.hiScores[0].entries[0].score = 5;
    changed.hiScores[20].entries[0].score = 5;
    changed.practice.selectedPreset = 2;
    ASSERT_TRUE(SaveFile::Write(changed.View(), &window, path));
    const std::vector<Section> good = testfiles::SectionsOf(testfiles::ReadFile(path));
    // The index follows the order of sections in the file. WINDOW, at index 4, is left out because
    // its size may vary.
    for (std::size_t damaged = 0; damaged < 4; ++damaged) {
        for (int delta : {-4, +4}) {
            SCOPED_TRACE(testing::Message() << damaged << " " << delta);
            std::vector<Section> sections = good;
            // The negative delta is converted to an unsigned value and the sum wraps round, so -4
            // does shorten the data by four bytes.
            sections[damaged].data.resize(sections[damaged].data.size() + delta);
            ASSERT_TRUE(testfiles::WritePack(path, sections));
            Blocks read;
            // WritePack gives a well-formed pack, so it is the size of one section that makes this
            // Damaged. Unlike a broken entry, it does not stop the reading: with damaged == 1,
            // HISCORE falls back to its default top score of 100000 while HISCORE_STAGE and
            // PRACTICE_SETTINGS still arrive.
            ASSERT_EQ(ReadInto(read), Found::Damaged);
            EXPECT_EQ(read.config.exUnlocked, damaged == 0 ? 0 : 1);
            EXPECT_EQ(read.hiScores[0].entries[0].score, damaged == 1 ? 100000u : 5u);
            EXPECT_EQ(read.hiScores[20].entries[0].score, damaged == 2 ? 100000u : 5u);
            EXPECT_EQ(read.practice.selectedPreset, damaged == 3 ? 0u : 2u);
        }
    }
}

TEST_F(SaveFileTest, Config208BytesIsIgnored) {
    Blocks written;
    written.config.musicOn = 0;
    Bytes image = ByteImageOf(written.config);
    // Four bytes short of the 212 a configuration takes. Although these bytes are a correct
    // beginning, none of them may be copied, so the whole configuration must still equal the
    // defaults.
    image.resize(208);
    ASSERT_TRUE(testfiles::WritePack(path, {{u"CONFIG", image}}));
    Blocks read;
    ASSERT_EQ(ReadInto(read), Found::Damaged);
    ExpectDefaults(read, true, true, true);
}

TEST_F(SaveFileTest, MissingOrForeignFileKeepsDefaults) {
    Blocks read;
    // No file at all is Nothing, while a file with a foreign beginning is Damaged. The difference
    // decides whether the next write is asked to keep a backup.
    EXPECT_EQ(ReadInto(read), Found::Nothing);
    testfiles::WriteFile(path, {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    EXPECT_EQ(ReadInto(read), Found::Damaged);
    ExpectDefaults(read, true, true, true);
}

TEST_F(SaveFileTest, MinimisedWindowIsStoredToComeBackRestored) {
    struct Case {
        std::uint32_t showCmd, flags, stored;
    };
    // The flag matters just for the two minimised commands, where it selects maximised instead of
    // restored. A normal window with the flag set stays normal, and a maximised one needs no flag.
    const Case cases[] = {
        {WindowPlacement::kMinimize, 0, WindowPlacement::kRestore},
        {WindowPlacement::kShowMinimized, 0, WindowPlacement::kRestore},
        {WindowPlacement::kMinimize, WindowPlacement::kRestoreToMaximized,
         WindowPlacement::kShowMaximized},
        {WindowPlacement::kShowMinimized, WindowPlacement::kRestoreToMaximized,
         WindowPlacement::kShowMaximized},
        {WindowPlacement::kShowNormal, WindowPlacement::kRestoreToMaximized,
         WindowPlacement::kShowNormal},
        {WindowPlacement::kShowMaximized, 0, WindowPlacement::kShowMaximized},
    };
    for (const Case& c : cases) {
        window.current->showCmd = c.showCmd;
        window.current->flags = c.flags;
        Blocks blocks;
        ASSERT_TRUE(SaveFile::Write(blocks.View(), &window, path));
        const auto entries = testfiles::ListEntries(testfiles::ReadFile(path));
        ASSERT_EQ(entries.back().name, u"WINDOW");
        // Byte 8 is the show command and byte 4 the flags. The command alone is replaced; the
        // flags are stored as the window reported them.
        EXPECT_EQ(testfiles::U32At(entries.back().data, 8), c.stored) << c.showCmd << " " << c.flags;
        EXPECT_EQ(testfiles::U32At(entries.back().data, 4), c.flags);
    }
}

TEST_F(SaveFileTest, AWindowThatCannotTellIsNotStored) {
    // GetPlacement now returns false. The write still succeeds and leaves the section out rather
    // than storing an empty one.
    window.current.reset();
    Blocks blocks;
    ASSERT_TRUE(SaveFile::Write(blocks.View(), &window, path));
    const auto entries = testfiles::ListEntries(testfiles::ReadFile(path));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries.back().name, u"PRACTICE_SETTINGS");
}

TEST_F(SaveFileTest, WindowSectionIsTakenAsFarAsItGoes) {
    std::vector<Section> sections = DefaultSections();
    const Bytes full = sections.back().data;
    ASSERT_EQ(sections.back().name, u"WINDOW");
    {
        // 12 bytes: length, flags and show command; the rest stays zero.
        sections.back().data.assign(full.begin(), full.begin() + 12);
        // Changes the low byte of the stored length from 44 to 40, to show that the value from the
        // file reaches the window as it is.
        sections.back().data[0] = 40;
        ASSERT_TRUE(testfiles::WritePack(path, sections));
        Blocks read;
        ASSERT_EQ(ReadInto(read), Found::Whole);
        ASSERT_TRUE(window.applied);
        EXPECT_TRUE(SamePlacement(*window.applied, WindowPlacement{40, 0, 1, {}, {}, {}}));
    }
    {
        // A longer section gives its first 44 bytes.
        sections.back().data = full;
        // The 16 filler bytes are not zero, so the comparison would fail if they found their way
        // into the placement.
        sections.back().data.resize(60, 0xAB);
        ASSERT_TRUE(testfiles::WritePack(path, sections));
        Blocks read;
        ASSERT_EQ(ReadInto(read), Found::Whole);
        EXPECT_TRUE(SamePlacement(*window.applied, *window.current));
    }
    {
        sections.back().data.clear();
        ASSERT_TRUE(testfiles::WritePack(path, sections));
        // The two reads above have each applied a placement. An empty section must apply none, and
        // the file still counts as Whole.
        window.applyCount = 0;
        Blocks read;
        ASSERT_EQ(ReadInto(read), Found::Whole);
        EXPECT_EQ(window.applyCount, 0);
    }
}

TEST_F(SaveFileTest, ValuesUsedAsIndicesAreBroughtIntoRange) {
    Blocks bad;
    Config& c = bad.config;
    // Fills the whole array and so leaves no terminator. After the round trip there must be one at
    // index 7, which the u16string built from the bare array further down relies on.
    for (char16_t& unit : c.name) unit = u'N';
    // NaN compares false with both ends of a range, so clamping with plain comparisons may let it
    // through. It has to come back as the default.
    c.musicVolume = std::numeric_limits<float>::quiet_NaN();
    c.effectVolume = 1.5f;
    c.imageType = 4;
    c.scoreEffect = 3;
    c.keys[0] = 256;
    c.keys[5] = 0xFFFFFFFFu;
    c.keys[6] = 255;  // the last code the keyboard state holds
    for (char16_t& unit : bad.hiScores[3].entries[2].name) unit = u'H';
    for (char16_t& unit : bad.hiScores[150].entries[9].name) unit = u'S';
    bad.practice.selectedPreset = 4;
    // Each value in this preset is one past the highest accepted, and each comes back as 0. Preset
    // 2 below holds the highest accepted values and must return byte for byte.
    PracticePreset& p = bad.practice.presets[1];
    p.mode = 5;
    p.level = 4;
    p.stage = 9;
    p.weapon = 23;
    PracticePreset& q = bad.practice.presets[2];
    q.mode = 4;
    q.level = 3;
    q.stage = 8;
    q.weapon = 22;
    ASSERT_TRUE(SaveFile::Write(bad.View(), &window, path));

    Blocks read;
    // Values out of range are corrected quietly: the file is still Whole, so no backup is called
    // for.
    ASSERT_EQ(ReadInto(read), Found::Whole);
    const Config defaults;
    EXPECT_EQ(std::u16string(read.config.name), u"NNNNNNN");
    EXPECT_EQ(read.config.musicVolume, defaults.musicVolume);
    EXPECT_EQ(read.config.effectVolume, 1.0f);
    EXPECT_EQ(read.config.imageType, 0);
    EXPECT_EQ(read.config.scoreEffect, 0);
    // Key codes up to 255 are kept. Here 256 and 0xFFFFFFFF return to the default of their own
    // slot, not to a common value.
    EXPECT_EQ(read.config.keys[0], defaults.keys[0]);
    EXPECT_EQ(read.config.keys[5], defaults.keys[5]);
    EXPECT_EQ(read.config.keys[6], 255u);
    EXPECT_EQ(read.hiScores[3].entries[2].name[7], u'\0');
    EXPECT_EQ(read.hiScores[3].entries[2].name[6], u'H');
    EXPECT_EQ(read.hiScores[150].entries[9].name[7], u'\0');
    EXPECT_EQ(read.practice.selectedPreset, 0u);
    EXPECT_EQ(read.practice.presets[1].mode, 0);
    EXPECT_EQ(read.practice.presets[1].level, 0);
    EXPECT_EQ(read.practice.presets[1].stage, 0);
    EXPECT_EQ(read.practice.presets[1].weapon, 0u);
    EXPECT_EQ(ByteImageOf(read.practice.presets[2]), ByteImageOf(q));

    struct Volume {
        float stored, music, effect;
    };
    // Numbers outside 0 to 1 go to the nearer end, so -0.5 and minus infinity give 0 and 2 gives
    // 1. NaN has no nearer end and takes each field's default, 1 for music and 0.75 for effects,
    // which is why both are checked.
    const Volume volumes[] = {{-0.5f, 0.0f, 0.0f},
                              {2.0f, 1.0f, 1.0f},
                              {0.3f, 0.3f, 0.3f},
                              {-std::numeric_limits<float>::infinity(), 0.0f, 0.0f},
                              {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.75f}};
    for (const Volume& v : volumes) {
        Blocks written;
        written.config.musicVolume = v.stored;
        written.config.effectVolume = v.stored;
        ASSERT_TRUE(SaveFile::Write(written.View(), &window, path));
        Blocks back;
        ASSERT_EQ(ReadInto(back), Found::Whole);
        EXPECT_EQ(back.config.musicVolume, v.music) << v.stored;
        EXPECT_EQ(back.config.effectVolume, v.effect) << v.stored;
    }
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheOldFile) {
    Blocks old;
    old.config.exUnlocked = 1;
    ASSERT_TRUE(SaveFile::Write(old.View(), &window, path));
    const Bytes before = testfiles::ReadFile(path);
    Blocks changed;
    // Differs from the old file, so a partial replacement could not pass for the original.
    changed.config.exUnlocked = 0;
    {
        // The disk fills up in the middle of "HISCORE_STAGE".
        testfiles::FileSizeLimit limit(20000);
        EXPECT_FALSE(SaveFile::Write(changed.View(), &window, path));
    }
    EXPECT_EQ(testfiles::ReadFile(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + PackFileWriter::kTemporarySuffix));
}

TEST_F(SaveFileTest, AFileThatCannotBeCreatedIsNotAnError) {
    Blocks blocks;
    // The parent folder does not exist. Write reports failure and does not create the folder,
    // which the check for an empty folder confirms.
    EXPECT_FALSE(SaveFile::Write(blocks.View(), &window, folder.File("missing/save")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(SaveFileTest, DefaultPathIsTheWorkingDirectory) {
    // Has to live until both calls are done, since neither of them is given a path.
    testfiles::WorkingDirectory here(folder.Path());
    Blocks blocks;
    blocks.config.textShadow = 0;
    ASSERT_TRUE(SaveFile::Write(blocks.View(), &window));
    EXPECT_TRUE(std::filesystem::exists(folder.File("save")));
    Blocks read;
    ASSERT_EQ(SaveFile::Read(read.View(), &window), Found::Whole);
    EXPECT_EQ(read.config.textShadow, 0);
}

// A player's own "save": a name, unlocks, scores and a preset of their own.
Blocks PlayersBlocks() {
    Blocks b;
    CopyUtf16Truncated(b.config.name, u"ANCHOR");
    b.config.exUnlocked = 1;
    b.config.levels[3] = 1;
    b.config.stages[5] = 1;
    // The marks take the first and last entries of both score sections: tables 0 and 19 for
    // HISCORE, 20 and 199 for HISCORE_STAGE. SectionsMarked tests these same values, so the two
    // must be changed together.
    b.hiScores[0].entries[0].score = 4321000;
    b.hiScores[19].entries[9].score = 77;
    b.hiScores[20].entries[0].score = 98765;
    b.hiScores[199].entries[9].score = 3;
    b.practice.selectedPreset = 2;
    b.practice.presets[2].weapon = 17;
    b.practice.presets[2].stage = 4;
    return b;
}

// The byte images of the four blocks a "save" holds besides the placement:
// CONFIG, HISCORE, HISCORE_STAGE, PRACTICE_SETTINGS.
std::vector<Bytes> SectionImages(const Blocks& b) {
    // Same order as in the file, so index i here matches entry i of a listed pack and flag i of
    // the expected results.
    return {ByteImageOf(b.config), TablesImage(b.hiScores, 20), TablesImage(b.hiScores + 20, 180),
            ByteImageOf(b.practice)};
}

// Which of those sections of `read` hold what `written` holds, the others
// holding the defaults.
std::vector<bool> SectionsLike(const Blocks& read, const std::vector<Bytes>& want) {
    // Built once and shared by later calls. The blocks passed as want must differ from the
    // defaults in all four sections, or a lost section would count as kept.
    static const std::vector<Bytes> defaults = SectionImages(Blocks());
    const std::vector<Bytes> got = SectionImages(read);
    std::vector<bool> like;
    for (std::size_t i = 0; i < got.size(); ++i) {
        // A mix of the two is wrong either way.
        EXPECT_TRUE(got[i] == want[i] || got[i] == defaults[i]) << "section " << i;
        like.push_back(got[i] == want[i]);
    }
    return like;
}

// Which sections of `read` hold the marks PlayersBlocks sets: a cheaper
// look than whole images, for loops over thousands of files.
std::vector<bool> SectionsMarked(const Blocks& read) {
    return {std::u16string(read.config.name) == u"ANCHOR" && read.config.exUnlocked == 1 &&
                read.config.levels[3] == 1 && read.config.stages[5] == 1,
            read.hiScores[0].entries[0].score == 4321000 && read.hiScores[19].entries[9].score == 77,
            read.hiScores[20].entries[0].score == 98765 && read.hiScores[199].entries[9].score == 3,
            read.practice.selectedPreset == 2 && read.practice.presets[2].weapon == 17};
}

TEST_F(SaveFileTest, AFileCutAnywhereGivesBackEverySectionBeforeTheCut) {
    Blocks toWrite = PlayersBlocks();
    const std::vector<Bytes> want = SectionImages(toWrite);
    ASSERT_TRUE(SaveFile::Write(toWrite.View(), &window, path));
    const Bytes full = testfiles::ReadFile(path);
    std::vector<std::size_t> ends;
    for (const testfiles::RawEntry& e : testfiles::ListEntries(full)) {
        // Header, two bytes per name unit, then data. For CONFIG this gives 4 + 8 + 12 + 212 =
        // 236, the offset of HISCORE.
        ends.push_back(e.offset + 8 + 2 * e.name.size() + e.data.size());
    }
    ASSERT_EQ(ends.size(), 5u);
    const auto nearAnEnd = [&](std::size_t length) {
        // Within two bytes on either side. The 2 is added rather than subtracted because the
        // lengths are unsigned and a difference could wrap round.
        return std::any_of(ends.begin(), ends.end(), [&](std::size_t e) { return length + 2 >= e && length <= e + 2; });
    };
    // From one byte short of the whole file back to the magic alone, so
    // that every entry is cut in its header, its name and its data.
    for (std::size_t length = full.size() - 1; length >= 4; --length) {
        // Each round shortens the file left by the one before, so the file at path must be the cut
        // one whenever a round ends.
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(length)), 0);
        Blocks read;
        window.applyCount = 0;
        const Found found = ReadInto(read);
        // Whole images where a section begins or ends, its marks elsewhere.
        const std::vector<bool> like = nearAnEnd(length) ? SectionsLike(read, want) : SectionsMarked(read);
        for (std::size_t i = 0; i < 4; ++i) {
            // A section survives exactly when the cut lies at or behind its end. At length 236
            // CONFIG is kept; at 235 nothing is.
            ASSERT_EQ(like[i], length >= ends[i]) << "section " << i << " of a file cut to " << length;
        }
        // The longest file tried lacks the last byte of WINDOW, so no round has a complete
        // placement to apply.
        ASSERT_EQ(window.applyCount, 0) << length;
        // Cut between entries, the file is a whole pack of fewer sections.
        const bool between = length == 4 || std::find(ends.begin(), ends.end(), length) != ends.end();
        ASSERT_EQ(found, between ? Found::Whole : Found::Damaged) << length;
        // Now and then the close that follows: the new file holds what was
        // read, and the cut file is kept as it was.
        if (length % 97 == 0 || nearAnEnd(length)) {
            const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
            ASSERT_TRUE(SaveFile::Write(read.View(), &window, path, found == Found::Damaged));
            Blocks again;
            ASSERT_EQ(ReadInto(again), Found::Whole) << length;
            ASSERT_EQ(SectionsMarked(again), like) << length;
            if (found == Found::Damaged) {
                ASSERT_EQ(testfiles::ReadFile(path + SaveFile::kBackupSuffix), cut) << length;
            }
            // The write above has replaced the cut file with a full one. Without this the next
            // round would shorten that new save instead of the player's.
            testfiles::WriteFile(path, cut);
        }
    }
}

TEST_F(SaveFileTest, DamageGivesBackTheSectionsBeforeItAndACloseKeepsTheOldFile) {
    Blocks toWrite = PlayersBlocks();
    const std::vector<Bytes> want = SectionImages(toWrite);
    ASSERT_TRUE(SaveFile::Write(toWrite.View(), &window, path));
    const Bytes full = testfiles::ReadFile(path);
    const auto entries = testfiles::ListEntries(full);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::vector<bool> kept;  // CONFIG, HISCORE, HISCORE_STAGE, PRACTICE_SETTINGS
        bool window;
    };
    // Reading stops at the first broken entry, so a bad HISCORE_STAGE also costs the intact
    // PRACTICE_SETTINGS behind it. The size case sets the top byte of a 32-bit size: that adds a
    // multiple of 65536, so the check value still matches and the size itself must be found too
    // large. The cut in PRACTICE_SETTINGS leaves 50 - 8 - 34 = 8 bytes of its data, and 9 bytes in
    // all leave 5 of the first header's 8.
    const Case cases[] = {
        {"three bytes of junk after WINDOW", [](Bytes& b) { b.insert(b.end(), {1, 2, 3}); },
         {true, true, true, true}, true},
        {"a bad check value on WINDOW", [&](Bytes& b) { b[entries[4].offset] ^= 0x01; },
         {true, true, true, true}, false},
        {"a bad check value on HISCORE_STAGE", [&](Bytes& b) { b[entries[2].offset + 1] ^= 0x80; },
         {true, true, false, false}, false},
        {"a size on HISCORE that runs past the end", [&](Bytes& b) { b[entries[1].offset + 7] = 0x40; },
         {true, false, false, false}, false},
        {"cut inside PRACTICE_SETTINGS", [&](Bytes& b) { b.resize(entries[3].offset + 50); },
         {true, true, true, false}, false},
        {"cut inside the first header", [](Bytes& b) { b.resize(9); }, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = full;
        c.damage(damaged);
        testfiles::WriteFile(path, damaged);
        // Removes the backup of the previous case, so the comparison below cannot be met by an old
        // copy.
        std::filesystem::remove(path + SaveFile::kBackupSuffix);
        Blocks read;
        window.applyCount = 0;
        ASSERT_EQ(ReadInto(read), Found::Damaged);
        EXPECT_EQ(SectionsLike(read, want), c.kept);
        EXPECT_EQ(window.applyCount, c.window ? 1 : 0);

        // The close that follows writes what the game now holds, and keeps
        // the file it replaces.
        ASSERT_TRUE(SaveFile::Write(read.View(), &window, path, true));
        EXPECT_EQ(testfiles::ReadFile(path + SaveFile::kBackupSuffix), damaged);
        Blocks again;
        EXPECT_EQ(ReadInto(again), Found::Whole);
        // The new file is Whole, but lost sections were stored with their defaults. From here on
        // the player's values for them exist in the backup alone.
        EXPECT_EQ(SectionsLike(again, want), c.kept);
    }
}

TEST_F(SaveFileTest, TheBackupIsMadeOnlyWhenAskedAndReplacesAnOlderOne) {
    const std::string backup = path + SaveFile::kBackupSuffix;
    testfiles::WriteFile(backup, {'o', 'l', 'd', 'e', 'r'});
    testfiles::WriteFile(path, {'j', 'u', 'n', 'k'});
    Blocks read;
    ASSERT_EQ(ReadInto(read), Found::Damaged);
    ASSERT_TRUE(SaveFile::Write(read.View(), &window, path, true));
    EXPECT_EQ(testfiles::ReadFile(backup), (Bytes{'j', 'u', 'n', 'k'}));
    // A later write of a whole file leaves the backup alone.
    const Bytes whole = testfiles::ReadFile(path);
    // Makes the second file differ from the first, so the test can see that the write took place.
    read.config.exUnlocked = 1;
    ASSERT_TRUE(SaveFile::Write(read.View(), &window, path));
    EXPECT_EQ(testfiles::ReadFile(backup), (Bytes{'j', 'u', 'n', 'k'}));
    EXPECT_NE(testfiles::ReadFile(path), whole);
    // With no old file there is nothing to keep, and writing goes on.
    std::filesystem::remove(path);
    std::filesystem::remove(backup);
    // A backup is asked for, but there is no file to copy. That must not fail the write or leave
    // an empty backup.
    ASSERT_TRUE(SaveFile::Write(read.View(), &window, path, true));
    EXPECT_FALSE(std::filesystem::exists(backup));
    EXPECT_FALSE(std::filesystem::exists(backup + PackFileWriter::kTemporarySuffix));
}

TEST_F(SaveFileTest, ALinkedSaveIsWrittenThroughToItsTarget) {
    const std::string elsewhere = folder.File("elsewhere");
    std::filesystem::create_directories(elsewhere);
    const std::string target = elsewhere + "/my-save";
    struct Case {
        const char* what;
        std::string linkText;
        bool targetExists;
    };
    // A relative link text is resolved from the folder holding the link, not from the working
    // directory. In the dangling case the write has to create the target itself.
    const Case cases[] = {
        {"absolute link", target, true},
        {"relative link", "elsewhere/my-save", true},
        {"dangling link", "elsewhere/my-save", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a link removes the link and not what it points to, so the target needs its own
        // call.
        std::filesystem::remove(path);
        std::filesystem::remove(target);
        if (c.targetExists) testfiles::WriteFile(target, {'x'});
        std::filesystem::create_symlink(c.linkText, path);
        Blocks b = PlayersBlocks();
        ASSERT_TRUE(SaveFile::Write(b.View(), &window, path));
        // Renaming a new file over path would turn the link into a regular file. The link has to
        // remain, and the full 56498 bytes must arrive at the target in place of the single 'x'.
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        EXPECT_EQ(std::filesystem::read_symlink(path).string(), c.linkText);
        EXPECT_EQ(std::filesystem::file_size(target), 56498u);
        Blocks read;
        EXPECT_EQ(ReadInto(read), Found::Whole);
        EXPECT_EQ(read.config.exUnlocked, 1);
        EXPECT_FALSE(std::filesystem::exists(target + PackFileWriter::kTemporarySuffix));
    }
}

TEST_F(SaveFileTest, AFifoOrAFolderNamedSaveIsNotReadAndNothingHangs) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    Blocks read;
    // A plain blocking open of a FIFO for reading waits until someone opens it for writing. Nobody
    // does here, so such a read would hang the test rather than fail it.
    EXPECT_EQ(ReadInto(read), Found::Nothing);
    ExpectDefaults(read, true, true, true);
    // The FIFO is replaced by the file.
    ASSERT_TRUE(SaveFile::Write(read.View(), &window, path, false));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));

    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    EXPECT_EQ(ReadInto(read), Found::Nothing);
    testing::internal::CaptureStderr();
    // Unlike the FIFO, a folder is not replaced: the write fails, names the folder in its message
    // and leaves the directory there.
    EXPECT_FALSE(SaveFile::Write(read.View(), &window, path, false));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"save\" could not be written in " + folder.Path().string()), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(SaveFileTest, AFailedWriteSaysWhyOnTheStandardError) {
    Blocks blocks;
    ASSERT_TRUE(SaveFile::Write(blocks.View(), &window, path));
    const Bytes before = testfiles::ReadFile(path);
    // Capturing starts before the failing write and ends before the checks, so their own output is
    // not swallowed.
    testing::internal::CaptureStderr();
    {
        testfiles::FileSizeLimit limit(20000);
        EXPECT_FALSE(SaveFile::Write(blocks.View(), &window, path));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // This is the system's text for EFBIG, so the message must carry the real cause and not just
    // the fact of a failure.
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    EXPECT_NE(said.find("the previous file is kept"), std::string::npos) << said;
    EXPECT_EQ(testfiles::ReadFile(path), before);
}

TEST_F(SaveFileTest, ADamagedSaveThatCannotBeKeptIsNotReplaced) {
    // A folder named "save.bak" with something in it cannot be replaced by
    // the backup; then the damaged file must stay as it is.
    testfiles::WriteFile(path, {'j', 'u', 'n', 'k'});
    // The inner folder is what makes the backup's place impossible to take, as a directory with
    // content cannot be replaced by a rename.
    std::filesystem::create_directories(path + SaveFile::kBackupSuffix + "/inside");
    Blocks read;
    ASSERT_EQ(ReadInto(read), Found::Damaged);
    testing::internal::CaptureStderr();
    // The backup comes first and its failure ends the write. Going on would destroy the one copy
    // of the damaged data.
    EXPECT_FALSE(SaveFile::Write(read.View(), &window, path, true));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("it is not replaced"), std::string::npos) << said;
    EXPECT_EQ(testfiles::ReadFile(path), (Bytes{'j', 'u', 'n', 'k'}));
    EXPECT_FALSE(std::filesystem::exists(path + PackFileWriter::kTemporarySuffix));
}

}  // namespace
