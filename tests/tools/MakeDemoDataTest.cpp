// The demo data: what make-demo-data writes, read back with the game's own
// readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <vector>

#include "ToolRun.h"
#include "engine/image/DIB4.h"
#include "engine/sound/OggDecode.h"
#include "engine/sound/OggPackFileStream.h"
#include "engine/files/PackFile.h"
#include "engine/sound/SoundEffect.h"
#include "engine/sound/WaveImage.h"
#include "engine/core/GameState.h"
#include "stage/SpawnFactory.h"
#include "stage/StageControl.h"
#include "stage/StageControlUpdater.h"
#include "stage/StageEventTable.h"
#include "support/TempDir.h"
#include "support/play/SpawnDoubles.h"

namespace {

// Each test on this fixture starts with its own run of the tool into a new temporary folder, and
// SetUp leaves the two packs it wrote open in data and music; if a step there fails, googletest
// skips the test body. The tests then load sheets, scripts and sounds through those readers and
// check fixed places in them, with Inked telling whether a cell was drawn. The stage test goes
// furthest: it plays a whole script through the shared GameState, with doubles that log the
// spawns.
class DemoData : public ::testing::Test {
protected:
    void SetUp() override {
        const tooltest::ToolResult made = tooltest::RunTool(CORVANE_MAKE_DEMO_DATA, {folder.Path().string()});
        ASSERT_EQ(made.exitCode, 0) << made.out;
        ASSERT_TRUE(data.Open(folder.File("data.pck")));
        ASSERT_TRUE(music.Open(folder.File("music.pck")));
    }
    // Whether any pixel of the rectangle is not 0.
    static bool Inked(const DIB4& image, int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                // Two pixels share a byte, the even x in the high four bits. Pixel 5 is the low
                // half of byte 2.
                const std::uint8_t two = image.Row(y)[x / 2];
                if (((x & 1) ? (two & 15) : (two >> 4)) != 0) return true;
            }
        }
        return false;
    }
    // Declared before the readers, so it is destroyed after them.
    TempDir folder;
    PackFileReader data;
    PackFileReader music;
};

TEST_F(DemoData, TheCommonSheetHoldsAnOpaqueLogoAndTheFiveFonts) {
    DIB4 common;
    ASSERT_TRUE(common.LoadFromPack(&data, u"common.bmp"));
    // A fatal check, because the loops below index pixels without bounds checks. The rightmost
    // fonts start at x 256 and are 16 cells of 8 wide, which gives 384.
    ASSERT_GE(common.Width(), 384);
    ASSERT_GE(common.Height(), 784);
    // Inked would be satisfied by a single pixel; an opaque logo needs each of its 160 x 144
    // pixels to be other than 0.
    for (int y = 640; y < 784; ++y) {
        for (int x = 0; x < 160; ++x) {
            const std::uint8_t two = common.Row(y)[x / 2];
            ASSERT_NE((x & 1) ? (two & 15) : (two >> 4), 0) << "logo pixel " << x << "," << y - 640;
        }
    }
    struct Font {
        int x, y, cell;
    };
    for (const Font f : {Font{0, 416, 16}, Font{128, 368, 8}, Font{0, 368, 8}, Font{256, 368, 8},
                         Font{256, 464, 8}}) {
        // Puts both coordinates in one number for the failure message: the font at 128, 368 shows
        // as 128368.
        SCOPED_TRACE(f.x * 1000 + f.y);
        const auto cell = [&](char c, int& x, int& y) {
            // Glyphs run in ASCII order from the space, 16 to a row. 'A' is 65, so index 33:
            // column 1, row 2, which in the 16-pixel font at 0, 416 is the cell at 16, 448.
            x = f.x + (c - 32) % 16 * f.cell;
            y = f.y + (c - 32) / 16 * f.cell;
        };
        int x, y;
        cell(' ', x, y);
        EXPECT_FALSE(Inked(common, x, y, f.cell, f.cell));
        for (char c : {'A', 'z', '0', '~', '!'}) {
            cell(c, x, y);
            EXPECT_TRUE(Inked(common, x, y, f.cell, f.cell)) << c;
        }
    }
    // Colour 7 is the menus' shadow: dark, but not black.
    EXPECT_GT(common.palette[7][kBlue] + common.palette[7][kGreen] + common.palette[7][kRed], 0);
    EXPECT_LT(common.palette[7][kRed], 64);
}

// Every cell the bullets, explosions and effects draw from holds a
// placeholder, and none runs into the logo or the fonts.
TEST_F(DemoData, TheCommonSheetHoldsEveryBulletAndEffectCell) {
    DIB4 common;
    ASSERT_TRUE(common.LoadFromPack(&data, u"common.bmp"));
    // The exact size matters here: the widest strips start at x 512 and their 32 cells of 16 end
    // right at 1024.
    ASSERT_EQ(common.Width(), 1024);
    ASSERT_EQ(common.Height(), 784);
    struct Strip {
        const char* what;
        // Cells are squares of size pixels, set side by side from x, y; further rows follow
        // directly below. Bullet 9 has rows at y 256, 272 and 288, so it ends at 304, where bullet
        // 19 begins.
        int x, y, size, cells, rows;
    };
    const Strip strips[] = {
        {"bullet 0", 256, 16, 16, 16, 1},       {"bullet 1", 0, 16, 16, 16, 1},
        {"bullet 2", 384, 0, 8, 4, 1},          {"bullet 3", 64, 0, 16, 4, 1},
        {"bullet 4", 0, 0, 16, 4, 1},           {"bullet 5", 128, 0, 16, 4, 1},
        {"bullet 6", 192, 0, 16, 4, 1},         {"bullet 7", 384, 8, 8, 16, 1},
        {"bullet 8", 416, 0, 8, 4, 1},          {"bullet 9", 512, 256, 16, 32, 3},
        {"bullet 10", 768, 80, 16, 16, 1},      {"bullet 11", 512, 80, 16, 16, 1},
        {"bullet 12", 896, 64, 8, 4, 1},        {"bullet 13", 576, 64, 16, 4, 1},
        {"bullet 14", 512, 64, 16, 4, 1},       {"bullet 15", 640, 64, 16, 4, 1},
        {"bullet 16", 704, 64, 16, 4, 1},       {"bullet 17", 896, 72, 8, 16, 1},
        {"bullet 18", 928, 64, 8, 4, 1},        {"bullet 19", 512, 304, 16, 32, 3},
        {"erase flash", 256, 0, 16, 8, 1},      {"birth flash", 0, 64, 16, 32, 3},
        {"lightning bullet", 512, 0, 16, 32, 3}, {"lightning streak", 0, 32, 8, 16, 2},
        {"lightning streak, third look", 128, 32, 8, 16, 1},
        {"small explosion", 256, 208, 16, 14, 1}, {"explosion", 0, 144, 32, 16, 1},
        {"large explosion", 512, 128, 64, 8, 2}, {"smoke", 256, 192, 16, 16, 1},
        {"wreckage", 0, 128, 16, 16, 1},        {"ring dot", 240, 184, 8, 1, 1},
        {"exhaust", 248, 176, 8, 1, 1},         {"shot mark", 256, 176, 16, 8, 1},
        {"homing shot", 0, 224, 16, 32, 1},     {"sting shot", 0, 240, 16, 32, 1},
        {"shot", 0, 256, 16, 32, 1},            {"power shot", 0, 272, 16, 32, 1},
        {"ship by tilt", 0, 176, 32, 7, 1},     {"shield", 256, 128, 16, 16, 1},
        {"anchor", 224, 176, 16, 1, 1},         {"chain links, ring dots", 128, 40, 8, 16, 1},
        {"hit marker", 248, 184, 8, 1, 1},      {"energy item", 256, 112, 16, 16, 1},
        {"score item", 0, 112, 16, 16, 1},      {"homing flash", 224, 192, 16, 1, 1},
        {"medal", 0, 48, 16, 8, 1},             {"missile blast", 384, 176, 16, 8, 1},
        {"lives icon", 240, 176, 8, 1, 1},      {"broken secret box", 480, 208, 16, 2, 1},
        {"drone by heading", 0, 352, 16, 32, 1},
    };
    for (const Strip& s : strips) {
        for (int row = 0; row < s.rows; ++row) {
            for (int i = 0; i < s.cells; ++i) {
                // Not fatal, so one run names every blank cell instead of stopping at the first.
                EXPECT_TRUE(Inked(common, s.x + s.size * i, s.y + s.size * row, s.size, s.size))
                    << s.what << ", cell " << i << " of row " << row;
            }
        }
    }
    // The logo still covers its whole cell; the fonts' first row still
    // starts with a blank space.
    EXPECT_FALSE(Inked(common, 0, 416, 16, 16));
    EXPECT_FALSE(Inked(common, 256, 368, 8, 8));
    // The rectangle is the rest of the logo's band: x 160 to 1023, y 640 to 783.
    EXPECT_FALSE(Inked(common, 160, 640, 864, 144)) << "nothing beside the logo";
}

TEST_F(DemoData, TheEnemySheetHoldsTheEngineFlameAndTheShootableBullet) {
    DIB4 enemies;
    ASSERT_TRUE(enemies.LoadFromPack(&data, u"enemy.bmp"));
    EXPECT_TRUE(Inked(enemies, 512, 0, 8, 8));
    // Together with the next check this covers the remaining three quarters of the 16 x 16 cell
    // that the flame sits in.
    EXPECT_FALSE(Inked(enemies, 520, 0, 8, 16)) << "the flame keeps to its 8 x 8";
    EXPECT_FALSE(Inked(enemies, 512, 8, 8, 8));
    for (int a = 0; a < 8; ++a) EXPECT_TRUE(Inked(enemies, 544 + 16 * a, 0, 16, 16)) << a;
    EXPECT_TRUE(Inked(enemies, 528, 0, 16, 16)) << "the secret box";
}

TEST_F(DemoData, TheTitleImageScriptAndMusicFitTogether) {
    DIB4 title;
    ASSERT_TRUE(title.LoadFromPack(&data, u"title.bmp"));
    StageControl script;
    ASSERT_TRUE(script.LoadEvents(&data, u"title.bin"));
    std::set<std::int32_t> ids;
    std::u16string piece;
    // Frames start out as -1, so a script without either event fails the comparisons with 2 and
    // 600 below.
    std::int32_t loopMark = -1, loopAt = -1;
    for (const auto& [frame, event] : script.events) {
        ids.insert(event.id);
        if (event.id == 2011) piece = event.Name().value_or(u"");
        if (event.id == 2007) loopMark = frame;
        if (event.id == 2008) loopAt = frame;
        // Every sprite of a background object lies inside the image.
        if (event.id >= 1000 && event.id <= 1013 && event.id != 1012) {
            // Fields 3 to 6 are read as the sprite's source rectangle in the title image: left,
            // top, width, height.
            const std::int32_t x = event.I32(3), y = event.I32(4), w = event.I32(5), h = event.I32(6);
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= title.Width() && y + h <= title.Height())
                << event.id << " at frame " << frame;
            EXPECT_TRUE(Inked(title, x, y, w, h)) << event.id << " at frame " << frame;
        }
    }
    // Objects of every kind, the comet, black hole, penguin and bubble,
    // clearing, flare, cell animation, scroll, the raster wave, flat sprites
    // and the camera, in a loop that leaves the music running.
    for (std::int32_t id = 1000; id <= 1021; ++id) {
        // ids is a set, so a count of 1 means the id occurs at least once, however often the
        // script repeats it.
        EXPECT_EQ(ids.count(id), 1u) << id;
    }
    for (std::int32_t id : {1025, 1026, 2000, 2011, 2012, 2007, 2008}) {
        EXPECT_EQ(ids.count(id), 1u) << id;
    }
    EXPECT_EQ(loopMark, 2);
    EXPECT_EQ(loopAt, 600);
    // Every cell the background tasks read from its fixed place is drawn.
    struct Grid {
        const char* what;
        int x, y, size, columns, rows;
    };
    const Grid grids[] = {
        {"black hole particle", 64, 0, 8, 2, 2}, {"penguin", 128, 32, 32, 1, 1}, {"comet head", 192, 128, 32, 2, 1},
        {"bubble", 192, 160, 64, 1, 1},          {"comet trail", 0, 224, 32, 8, 2},
    };
    for (const Grid& g : grids) {
        for (int i = 0; i < g.columns * g.rows; ++i) {
            // i walks the grid row by row. Comet trail cell 9 is column 1 of row 1, at x 32 and y
            // 256.
            EXPECT_TRUE(Inked(title, g.x + g.size * (i % g.columns), g.y + g.size * (i / g.columns), g.size, g.size))
                << g.what << " " << i;
        }
    }
    // Stays empty when the script has no event 2011 or that event yields no name; there is then
    // nothing to open in the music pack.
    ASSERT_FALSE(piece.empty());
    OggPackFileStream stream(&music);
    ASSERT_TRUE(stream.Open(piece.c_str())) << "the piece the script opens is in music.pck";
    EXPECT_EQ(stream.Channels(), 2);
    EXPECT_EQ(stream.BitsPerSample(), 16);
    stream.Close();
}

TEST_F(DemoData, TheEnemySheetHoldsAPlaceholderInEvery16By16CellLeavingItsEdgesClear) {
    DIB4 enemies;
    ASSERT_TRUE(enemies.LoadFromPack(&data, u"enemy.bmp"));
    ASSERT_EQ(enemies.Width(), 1024);
    ASSERT_EQ(enemies.Height(), 512);
    // Counted over all 64 x 32 cells and compared once at the end, so a bad sheet gives two totals
    // rather than thousands of messages.
    int blank = 0, smudged = 0;
    for (int y = 0; y < 512; y += 16) {
        for (int x = 0; x < 1024; x += 16) {
            // Looks only at the inner 14 x 14 pixels, so ink on the cell's border cannot pass for
            // a placeholder.
            blank += Inked(enemies, x + 1, y + 1, 14, 14) ? 0 : 1;
            // Neighbouring cells never run into each other.
            smudged += Inked(enemies, x, y, 16, 1) || Inked(enemies, x, y, 1, 16) ? 1 : 0;
        }
    }
    EXPECT_EQ(blank, 0);
    EXPECT_EQ(smudged, 0);
    // Colour 15 is the hit flash's silhouette: white.
    EXPECT_EQ(enemies.palette[15][kRed] + enemies.palette[15][kGreen] + enemies.palette[15][kBlue], 3 * 255);
}

TEST_F(DemoData, EverySoundEffectDecodes) {
    // One buffer of the full wave capacity serves all the effects in turn.
    std::vector<std::uint8_t> wav(kWaveImageCapacity);
    for (std::uint32_t id = 0; id < kBuiltInSoundEffects; ++id) {
        SCOPED_TRACE(id);
        // Find has to come first: the EntrySize and Read calls that follow name no entry and work
        // on the one it selected.
        ASSERT_TRUE(data.Find(kSoundEffectFiles[id]));
        std::vector<std::uint8_t> ogg(data.EntrySize());
        ASSERT_TRUE(data.Read(ogg.data(), data.EntrySize()));
        const std::uint32_t bytes = DecodeOggToWav(wav.data(), ogg.data(), static_cast<std::uint32_t>(ogg.size()));
        // More than 1044 bytes: a 44-byte WAV header and 500 samples of two bytes each.
        EXPECT_GT(bytes, 44u + 2 * 500) << "a few hundred samples at least";
    }
}

TEST_F(DemoData, EveryRunWritesTheSameBytes) {
    TempDir again;
    // A second run into a separate folder, so nothing from the first is reused. Output that
    // depended on the time, the folder or random values would show up as differing bytes.
    ASSERT_EQ(tooltest::RunTool(CORVANE_MAKE_DEMO_DATA, {again.Path().string()}).exitCode, 0);
    EXPECT_EQ(ReadFile(again.File("data.pck")), ReadFile(folder.File("data.pck")));
    EXPECT_EQ(ReadFile(again.File("music.pck")), ReadFile(folder.File("music.pck")));
    EXPECT_EQ(ReadFile(again.File("data.pck")), ReadFile(std::string(CORVANE_DEMO_DATA_DIR) + "/data.pck"))
        << "the build's demo data is the same";
}

// The demo stage, run on the spawn factory's doubles: a wave for every spawn
// id, an object from every slot, and everything placed by position on the
// field. The other levels' names hold the same bytes.
TEST_F(DemoData, TheDemoStageSpawnsEveryClassOnTheField) {
    // Uses EXPECT, not ASSERT, because a fatal assertion can only return from a function without a
    // result. An empty entry is accepted without a read.
    const auto bytes = [&](const char16_t* name) {
        std::vector<std::uint8_t> out;
        EXPECT_TRUE(data.Find(name)) << "entry missing";
        out.resize(data.EntrySize());
        EXPECT_TRUE(out.empty() || data.Read(out.data(), data.EntrySize()));
        return out;
    };
    const std::vector<std::uint8_t> stage = bytes(u"stage1e.bin");
    for (const char16_t* name : {u"stage1n.bin", u"stage1h.bin", u"stage1x.bin"}) {
        EXPECT_EQ(bytes(name), stage);
    }

    GameState& game = GameState::Instance();
    // The doubles must be in place before the first update, since their log is what the checks at
    // the end read.
    SpawnDoubles::Install(SpawnFactory::Global());
    ASSERT_TRUE(game.stageControl.LoadEvents(&data, u"stage1e.bin"));
    std::set<std::int32_t> ids;
    std::int32_t lastFrame = 0;
    for (const auto& [frame, event] : game.stageControl.events) {
        if (StageEventTable::IsSpawn(event.id)) {
            ids.insert(event.id);
        }
        // Taken over all events, not just spawns, so the run below reaches the end of the script.
        lastFrame = std::max(lastFrame, frame);
    }
    // Repeated spawns of one id collapse in the set, so the sizes match only when the script uses
    // that many different ids.
    EXPECT_EQ(ids.size(), StageEventTable::kSpawnIds);
    ASSERT_NE(game.tasks.CreateBack<StageControlUpdater>(StageControlUpdater::kLayer), nullptr);
    // Both ends are included: a last event at frame 600 means 601 updates, one for each frame from
    // 0.
    for (std::int32_t frame = 0; frame <= lastFrame; ++frame) {
        game.tasks.UpdateAll();
    }

    std::set<SpawnSlotId> slots;
    for (const SpawnRecord& made : SpawnDoubles::Log()) {
        slots.insert(made.slot);
        // Only parentless objects whose first two arguments are floats are taken as placed by
        // position. Others may carry something else there, so they count for their slot but skip
        // the field check.
        const bool placed = made.parentId < 0 && made.args.size() >= 2 &&
                            made.args[0].kind == SpawnArg::Kind::F32 && made.args[1].kind == SpawnArg::Kind::F32;
        if (placed) {
            // Arguments are logged as raw bits; the cast reinterprets them, where a numeric
            // conversion would give a wrong coordinate.
            const float x = std::bit_cast<float>(made.args[0].bits);
            const float y = std::bit_cast<float>(made.args[1].bits);
            EXPECT_TRUE(x >= 0.0f && x <= 192.0f && y >= 0.0f && y <= 144.0f)
                << SpawnSlotClass(made.slot) << " at " << x << ", " << y;
        }
    }
    EXPECT_EQ(slots.size(), kSpawnSlots) << "every slot made something";
}

TEST(DemoDataTool, RefusesAMissingFolderArgument) {
    // Needs no fixture, as no data is made. Exactly 2 is expected, which tells a refusal from the
    // -1 that RunTool gives when the command did not exit normally.
    EXPECT_EQ(tooltest::RunTool(CORVANE_MAKE_DEMO_DATA, {}).exitCode, 2);
}

}  // namespace
