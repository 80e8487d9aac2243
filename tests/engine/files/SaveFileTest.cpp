#include "engine/files/SaveFile.h"

#include <gtest/gtest.h>

#include <cmath>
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

class FakeWindow : public WindowPlacementAccess {
public:
    bool GetPlacement(WindowPlacement& out) override {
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

Bytes TablesImage(const HiScoreTable* tables, std::size_t count) {
    return ByteImageOfAll(std::span<const HiScoreTable>(tables, count));
}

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

bool SamePlacement(const WindowPlacement& a, const WindowPlacement& b) {
    return PlacementImage(a) == PlacementImage(b);
}

class SaveFileTest : public ::testing::Test {
protected:
    std::vector<Section> DefaultSections() {
        Blocks defaults;
        EXPECT_TRUE(SaveFile::Write(defaults.View(), &window, path));
        return testfiles::SectionsOf(testfiles::ReadFile(path));
    }
    // Reads `path` into fresh blocks; returns Read's result.
    bool ReadInto(Blocks& blocks) { return SaveFile::Read(blocks.View(), &window, path); }

    void ExpectDefaults(Blocks& b, bool config, bool scores, bool practice) {
        Blocks d;
        EXPECT_EQ(ByteImageOf(b.config) == ByteImageOf(d.config), config);
        EXPECT_EQ(TablesImage(b.hiScores, kScoreTables) == TablesImage(d.hiScores, kScoreTables),
                  scores);
        EXPECT_EQ(ByteImageOf(b.practice) == ByteImageOf(d.practice), practice);
    }

    testfiles::TempFolder folder;
    std::string path = folder.File("save");
    FakeWindow window;
};

TEST_F(SaveFileTest, FreshSaveIsTheExactLayout) {
    Blocks defaults;
    ASSERT_TRUE(SaveFile::Write(defaults.View(), &window, path));
    const Bytes bytes = testfiles::ReadFile(path);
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
    written.config.imageType = 3;
    written.config.scoreEffect = 2;
    CopyUtf16Truncated(written.config.name, u"ＡＢＣ");
    written.hiScores[0].entries[0].score = 999;
    written.hiScores[199].entries[9].score = 7;
    written.practice.selectedPreset = 3;
    written.practice.presets[3].weapon = 22;
    written.practice.presets[3].stage = 8;
    window.current = WindowPlacement{44, 2, 3, {5, 6}, {-8, -8}, {100, 120, 900, 700}};
    ASSERT_TRUE(SaveFile::Write(written.View(), &window, path));

    Blocks read;
    ASSERT_TRUE(ReadInto(read));
    EXPECT_EQ(ByteImageOf(read.config), ByteImageOf(written.config));
    EXPECT_EQ(TablesImage(read.hiScores, kScoreTables), TablesImage(written.hiScores, kScoreTables));
    EXPECT_EQ(ByteImageOf(read.practice), ByteImageOf(written.practice));
    ASSERT_TRUE(window.applied);
    EXPECT_TRUE(SamePlacement(*window.applied, *window.current));
}

TEST_F(SaveFileTest, GameStateIsWrittenAndRead) {
    GameState& state = GameState::Instance();
    state.config.effectVolume = 0.5f;
    ASSERT_TRUE(SaveFile::Write(&state, nullptr, path));
    state.config.effectVolume = 0.0f;
    ASSERT_TRUE(SaveFile::Read(&state, nullptr, path));
    EXPECT_EQ(state.config.effectVolume, 0.5f);
    // Without a window there is no "WINDOW" section.
    EXPECT_EQ(testfiles::ListEntries(testfiles::ReadFile(path)).size(), 4u);
    EXPECT_FALSE(SaveFile::Read(nullptr, nullptr, path));
    EXPECT_FALSE(SaveFile::Write(nullptr, nullptr, path));
}

TEST_F(SaveFileTest, OnlyConfigRestoresOnlyTheConfiguration) {
    Blocks written;
    written.config.exUnlocked = 1;
    ASSERT_TRUE(testfiles::WritePack(path, {{u"CONFIG", ByteImageOf(written.config)}}));
    Blocks read;
    ASSERT_TRUE(ReadInto(read));
    EXPECT_EQ(read.config.exUnlocked, 1);
    ExpectDefaults(read, false, true, true);
    EXPECT_EQ(window.applyCount, 0);
}

TEST_F(SaveFileTest, ASectionOfTheWrongSizeKeepsItsDefaults) {
    Blocks changed;
    changed.config.exUnlocked = 1;
    changed.hiScores[0].entries[0].score = 5;
    changed.hiScores[20].entries[0].score = 5;
    changed.practice.selectedPreset = 2;
    ASSERT_TRUE(SaveFile::Write(changed.View(), &window, path));
    const std::vector<Section> good = testfiles::SectionsOf(testfiles::ReadFile(path));
    for (std::size_t damaged = 0; damaged < 4; ++damaged) {
        for (int delta : {-4, +4}) {
            SCOPED_TRACE(testing::Message() << damaged << " " << delta);
            std::vector<Section> sections = good;
            sections[damaged].data.resize(sections[damaged].data.size() + delta);
            ASSERT_TRUE(testfiles::WritePack(path, sections));
            Blocks read;
            ASSERT_TRUE(ReadInto(read));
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
    image.resize(208);
    ASSERT_TRUE(testfiles::WritePack(path, {{u"CONFIG", image}}));
    Blocks read;
    ASSERT_TRUE(ReadInto(read));
    ExpectDefaults(read, true, true, true);
}

TEST_F(SaveFileTest, ADamagedFileAppliesNothing) {
    Blocks changed;
    changed.config.exUnlocked = 1;
    changed.practice.selectedPreset = 1;
    ASSERT_TRUE(SaveFile::Write(changed.View(), &window, path));
    Bytes bytes = testfiles::ReadFile(path);
    // The third entry's check; "CONFIG" and "HISCORE" before it are intact.
    bytes[testfiles::ListEntries(bytes)[2].offset] ^= 0x40;
    testfiles::WriteFile(path, bytes);
    Blocks read;
    EXPECT_FALSE(ReadInto(read));
    ExpectDefaults(read, true, true, true);
    EXPECT_EQ(window.applyCount, 0);
}

TEST_F(SaveFileTest, MissingOrForeignFileKeepsDefaults) {
    Blocks read;
    EXPECT_FALSE(ReadInto(read));
    testfiles::WriteFile(path, {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    EXPECT_FALSE(ReadInto(read));
    ExpectDefaults(read, true, true, true);
}

TEST_F(SaveFileTest, MinimisedWindowIsStoredToComeBackRestored) {
    struct Case {
        std::uint32_t showCmd, flags, stored;
    };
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
        EXPECT_EQ(testfiles::U32At(entries.back().data, 8), c.stored) << c.showCmd << " " << c.flags;
        EXPECT_EQ(testfiles::U32At(entries.back().data, 4), c.flags);
    }
}

TEST_F(SaveFileTest, AWindowThatCannotTellIsNotStored) {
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
        sections.back().data[0] = 40;
        ASSERT_TRUE(testfiles::WritePack(path, sections));
        Blocks read;
        ASSERT_TRUE(ReadInto(read));
        ASSERT_TRUE(window.applied);
        EXPECT_TRUE(SamePlacement(*window.applied, WindowPlacement{40, 0, 1, {}, {}, {}}));
    }
    {
        // A longer section gives its first 44 bytes.
        sections.back().data = full;
        sections.back().data.resize(60, 0xAB);
        ASSERT_TRUE(testfiles::WritePack(path, sections));
        Blocks read;
        ASSERT_TRUE(ReadInto(read));
        EXPECT_TRUE(SamePlacement(*window.applied, *window.current));
    }
    {
        sections.back().data.clear();
        ASSERT_TRUE(testfiles::WritePack(path, sections));
        window.applyCount = 0;
        Blocks read;
        ASSERT_TRUE(ReadInto(read));
        EXPECT_EQ(window.applyCount, 0);
    }
}

TEST_F(SaveFileTest, ValuesUsedAsIndicesAreBroughtIntoRange) {
    Blocks bad;
    Config& c = bad.config;
    for (char16_t& unit : c.name) unit = u'N';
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
    ASSERT_TRUE(ReadInto(read));
    const Config defaults;
    EXPECT_EQ(std::u16string(read.config.name), u"NNNNNNN");
    EXPECT_EQ(read.config.musicVolume, defaults.musicVolume);
    EXPECT_EQ(read.config.effectVolume, 1.0f);
    EXPECT_EQ(read.config.imageType, 0);
    EXPECT_EQ(read.config.scoreEffect, 0);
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
        ASSERT_TRUE(ReadInto(back));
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
    EXPECT_FALSE(SaveFile::Write(blocks.View(), &window, folder.File("missing/save")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(SaveFileTest, DefaultPathIsTheWorkingDirectory) {
    testfiles::WorkingDirectory here(folder.Path());
    Blocks blocks;
    blocks.config.textShadow = 0;
    ASSERT_TRUE(SaveFile::Write(blocks.View(), &window));
    EXPECT_TRUE(std::filesystem::exists(folder.File("save")));
    Blocks read;
    ASSERT_TRUE(SaveFile::Read(read.View(), &window));
    EXPECT_EQ(read.config.textShadow, 0);
}

}  // namespace
