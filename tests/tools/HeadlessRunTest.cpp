// The boot on the demo data, run through the headless harness as a program,
// and the harness's own promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "engine/image/DIB4.h"
#include "engine/files/PackFile.h"
#include "support/SaveBlocks.h"
#include "support/TempDir.h"
#include "support/play/ShipScene.h"

namespace {

namespace fs = std::filesystem;

class Harness : public ::testing::Test {
protected:
    // A game folder with nothing but the demo packs.
    void SetUp() override {
        for (const char* name : {"data.pck", "music.pck"}) {
            fs::copy_file(fs::path(CORVANE_DEMO_DATA_DIR) / name, game.Path() / name);
        }
    }
    tooltest::ToolResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", game.Path().string()});
        return tooltest::RunTool(CORVANE_HEADLESS_RUN, args);
    }
    std::string Out(const std::string& name) const { return out.File(name); }
    // The frame the first task of the class appears in the task log, or -1.
    // A scene run twice, its hashes in Out("a") and Out("b"), which must be
    // the same; gives the arguments of the second run.
    std::vector<std::string> RunTwice(const std::vector<std::string>& args) {
        auto first = args;
        first.insert(first.end(), {"--hashes", Out("a")});
        const tooltest::ToolResult r = Run(first);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        auto second = args;
        second.insert(second.end(), {"--hashes", Out("b")});
        EXPECT_EQ(Run(second).exitCode, 0);
        EXPECT_EQ(tooltest::ReadLines(Out("a")), tooltest::ReadLines(Out("b")));
        return second;
    }
    int FirstFrameWith(const std::string& log, const std::string& entry) const {
        for (const std::string& line : tooltest::ReadLines(log)) {
            if ((line + ' ').find(' ' + entry + ' ') != std::string::npos) {
                return std::stoi(line);
            }
        }
        return -1;
    }

    TempDir game;
    TempDir out;
};

// The logo as the demo data draws it, darkened and with the loading bar.
class LogoFrames : public Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        PackFileReader pack;
        ASSERT_TRUE(pack.Open(game.File("data.pck")));
        ASSERT_TRUE(common.LoadFromPack(&pack, u"common.bmp"));
    }
    std::uint8_t LogoIndex(int x, int y) const {
        const std::uint8_t two = common.Row(640 + y)[x / 2];
        return (x & 1) ? (two & 15) : (two >> 4);
    }
    std::uint32_t Darkened(std::uint8_t index, int amount) const {
        const auto channel = [&](int c) { return static_cast<std::uint32_t>(std::max(0, common.palette[index][c] - amount)); };
        return channel(kRed) << 16 | channel(kGreen) << 8 | channel(kBlue);
    }
    // Compares the whole frame; returns the first difference as text.
    std::string Check(const tooltest::Picture& picture, int amount, int barWidth) const {
        if (picture.width != 160 || picture.height != 144) return "no 160 x 144 picture";
        for (int y = 0; y < 144; ++y) {
            for (int x = 0; x < 160; ++x) {
                const std::uint8_t index = (y == 143 && x < barWidth) ? 7 : LogoIndex(x, y);
                if (picture.At(x, y) != Darkened(index, amount)) {
                    return "pixel " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        return "";
    }
    tooltest::Picture Frame(int f) const {
        char name[32];
        std::snprintf(name, sizeof name, "frames/frame%05d.png", f);
        return tooltest::ReadPng(Out(name));
    }
    // The darkening of each logo frame, by its counter.
    static int Amount(int counter) {
        if (counter <= 16) return 255 - counter * 255 / 16;
        if (counter <= 48) return 0;
        if (counter <= 64) return (counter - 48) * 255 / 16;
        return 255;
    }
    DIB4 common;
};

TEST_F(LogoFrames, FadeAmountAndLoadingBarWidthOnEveryFrameOfTheLogo) {
    // Frame 66 is the title's first, over its moving background.
    const tooltest::ToolResult r = Run({"--frames", "66", "--frame-png", Out("frames")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (int f = 0; f < 66; ++f) {
        const int bar = std::min(160, (f + 1) * 160 / 30);
        EXPECT_EQ(Check(Frame(f), Amount(f), bar), "") << "frame " << f << ", counter " << f;
    }
    // The bar is full on the 30th frame, and not before.
    EXPECT_EQ(Check(Frame(28), Amount(28), 154), "");
    EXPECT_EQ(Check(Frame(29), Amount(29), 160), "");
}

TEST_F(LogoFrames, Button1SkipsToTheFadeOutAndTheTitleWaitsForTheLoading) {
    const tooltest::ToolResult r = Run({"--frames", "40", "--key", "button1@0+40", "--frame-png",
                                        Out("frames"), "--task-log", Out("tasks")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // From frame 31 on the title shows its moving background.
    for (int f = 0; f < 31; ++f) {
        const int bar = std::min(160, (f + 1) * 160 / 30);
        EXPECT_EQ(Check(Frame(f), Amount(48 + f), bar), "") << "frame " << f;
    }
    EXPECT_EQ(FirstFrameWith(Out("tasks"), "0:TitleScreenInit"), 30) << "when loading has ended";
}

TEST_F(Harness, TheLogoHandsOverToTheTitleSetUpOnceAsLoadingEnds) {
    const tooltest::ToolResult r = Run({"--frames", "200", "--task-log", Out("tasks")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::vector<std::string> log = tooltest::ReadLines(Out("tasks"));
    ASSERT_EQ(log.size(), 200u);
    EXPECT_EQ(log[0], "0 0:GameInit(dead) 15:LogoScreen");
    EXPECT_EQ(log[64], "64 15:LogoScreen");
    EXPECT_EQ(log[65], "65 0:TitleScreenInit 15:LogoScreen(dead)");
    EXPECT_EQ(log[66], "66 0:StageControlUpdater 0:TitleScreenInit(dead) 1:BackGroundUpdater 15:TitleScreen");
    // By then the title's script has made its comet, moon and bubble.
    EXPECT_EQ(log[199], "199 0:StageControlUpdater 1:BackObjectComet 1:BackGroundUpdater 1:BackImage "
                        "1:BackObjectBubble 15:TitleScreen");
    const auto made = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("0:TitleScreenInit ") != std::string::npos;
    });
    EXPECT_EQ(made, 1);
}

TEST_F(Harness, Button2HeldThroughTheHandOverOpensEveryOptionInTheSave) {
    struct Case {
        const char* hold;
        bool unlocked;
        int handOver;
    };
    // Held from the first frame, its counter reads 76 on frame 76: the
    // unlock. Released on that frame, the hand-over comes without it. A
    // later press holds the hand-over back until it ends.
    for (const Case c : {Case{"button2@0+77", true, 76}, Case{"button2@0+76", false, 76},
                         Case{"button2@30+47", false, 77}}) {
        SCOPED_TRACE(c.hold);
        const std::string save = Out(std::string("save-") + c.hold);
        const std::string tasks = save + ".tasks";
        const tooltest::ToolResult r =
            Run({"--frames", "100", "--key", c.hold, "--save", save, "--task-log", tasks});
        ASSERT_EQ(r.exitCode, 0) << r.out;
        StandaloneSaveBlocks blocks;
        ASSERT_EQ(SaveFile::Read(blocks.View(), nullptr, save), SaveFile::Found::Whole);
        const Config& config = blocks.config;
        EXPECT_EQ(config.exUnlocked, c.unlocked ? 1 : 0);
        EXPECT_EQ(config.levels[3], c.unlocked ? 1 : 0);
        EXPECT_EQ(config.modes[4], c.unlocked ? 1 : 0);
        EXPECT_EQ(config.imageTypes[3], c.unlocked ? 1 : 0);
        EXPECT_EQ(config.stages[5], c.unlocked ? 1 : 0);
        EXPECT_EQ(config.stages[8], c.unlocked ? 1 : 0);
        EXPECT_EQ(config.stages[7], 0);
        EXPECT_EQ(config.weaponUseCount[22], c.unlocked ? 600 : 0);
        EXPECT_GE(config.battleReport[0], 99u) << "the play time counts every frame";
        EXPECT_EQ(FirstFrameWith(tasks, "0:TitleScreenInit"), c.handOver);
    }
}

TEST_F(Harness, WithoutButton2TheSaveKeepsItsDefaults) {
    const tooltest::ToolResult r = Run({"--frames", "90", "--save", Out("save")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    StandaloneSaveBlocks blocks;
    ASSERT_EQ(SaveFile::Read(blocks.View(), nullptr, Out("save")), SaveFile::Found::Whole);
    StandaloneSaveBlocks defaults;
    blocks.config.battleReport[0] = 0;
    EXPECT_EQ(0, std::memcmp(&blocks.config, &defaults.config, sizeof defaults.config));
    EXPECT_FALSE(fs::exists(game.File("save"))) << "the harness leaves the game folder alone";
}

TEST_F(Harness, RunsAreRepeatableAndAnInputFileActsLikeTheSameKeys) {
    const std::vector<std::string> common = {"--frames", "90"};
    auto withKeys = common;
    withKeys.insert(withKeys.end(), {"--key", "button1@3+5", "--key", "left@40+2", "--hashes", Out("a")});
    ASSERT_EQ(Run(withKeys).exitCode, 0);
    withKeys.back() = Out("b");
    ASSERT_EQ(Run(withKeys).exitCode, 0);
    std::vector<std::uint8_t> bytes(42, 0);
    for (int f = 3; f < 8; ++f) bytes[f] = 0x10;
    bytes[40] = bytes[41] = 0x08;
    ASSERT_TRUE(WriteFile(Out("input"), bytes));
    auto withFile = common;
    withFile.insert(withFile.end(), {"--input", Out("input"), "--hashes", Out("c"), "--pace"});
    ASSERT_EQ(Run(withFile).exitCode, 0);

    const std::vector<std::string> a = tooltest::ReadLines(Out("a"));
    ASSERT_EQ(a.size(), 90u);
    EXPECT_EQ(a[0].substr(0, 2), "0 ");
    EXPECT_EQ(a[0].size(), 2u + 16 + 1 + 16);
    EXPECT_EQ(a, tooltest::ReadLines(Out("b")));
    EXPECT_EQ(a, tooltest::ReadLines(Out("c"))) << "pacing on the virtual clock changes nothing";
    // The input changed the picture: Button1 skipped the logo's fade-in.
    ASSERT_EQ(Run({"--frames", "90", "--hashes", Out("d")}).exitCode, 0);
    EXPECT_NE(a[3], tooltest::ReadLines(Out("d"))[3]);
}

TEST_F(Harness, EscapeClosesTheWindowWhichWritesTheSave) {
    const tooltest::ToolResult r = Run({"--frames", "100", "--key", "escape@10", "--save", Out("save"),
                                        "--png", Out("last.png")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(tooltest::Printed(r, "frames"), 10.0);
    EXPECT_EQ(tooltest::Printed(r, "closed"), 1.0);
    StandaloneSaveBlocks blocks;
    EXPECT_EQ(SaveFile::Read(blocks.View(), nullptr, Out("save")), SaveFile::Found::Whole);
    EXPECT_EQ(blocks.config.battleReport[0], 10u);
    EXPECT_EQ(tooltest::ReadPng(Out("last.png")).width, 160);
}

TEST_F(Harness, TheStressSceneDrawsItsSpritesOnLayersTwoToFourteen) {
    const tooltest::ToolResult r = Run({"--stress", "1000", "--frames", "3", "--task-log", Out("tasks"),
                                        "--png", Out("last.png")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(tooltest::Printed(r, "frames"), 3.0);
    EXPECT_GT(tooltest::Printed(r, "fps"), 0.0);
    const std::vector<std::string> log = tooltest::ReadLines(Out("tasks"));
    ASSERT_EQ(log.size(), 3u);
    std::size_t sprites = 0;
    for (std::size_t at = log[2].find("StressSprite"); at != std::string::npos;
         at = log[2].find("StressSprite", at + 1)) {
        ++sprites;
    }
    EXPECT_EQ(sprites, 1000u);
    // The peaks of the task pool, printed at exit: the sprites and nothing
    // else, each at least a bare task's 7 units, with the pool's two sentinels.
    EXPECT_EQ(tooltest::Printed(r, "peak_tasks"), 1000.0);
    const double units = tooltest::Printed(r, "peak_task_pool_units");
    EXPECT_GE(units, 1002 * 7.0);
    EXPECT_EQ(tooltest::Printed(r, "peak_task_pool_bytes"), units * 8);
    EXPECT_EQ(tooltest::Printed(r, "task_pool_units"), sizeof(void*) >= 8 ? 204810.0 : 102410.0);
    for (int layer = 2; layer <= 14; ++layer) {
        EXPECT_NE(log[2].find(' ' + std::to_string(layer) + ':'), std::string::npos) << layer;
    }
    const tooltest::Picture last = tooltest::ReadPng(Out("last.png"));
    ASSERT_EQ(last.width, 160);
    const auto lit = std::count_if(last.rgb.begin(), last.rgb.end(), [](std::uint32_t p) { return p != 0; });
    EXPECT_GT(lit, 160 * 144 / 4);
}

// Enemies of the four courses come every 24 frames under the ship's fire,
// on layer 7 and, every other second, on layer 9, where hits drop score
// items.
TEST_F(Harness, TheEnemySceneFliesEnemiesUnderFireRepeatably) {
    const std::vector<std::string> second = RunTwice(
        {"--scene", "enemies", "--frames", "480", "--task-log", Out("tasks"), "--png", Out("last.png")});
    // The play-state hash follows the play objects: button 3 on frame 240,
    // where the ship fires on layer 7 by itself, puts that volley on layer 9.
    auto pressed = second;
    pressed.back() = Out("c");
    pressed.insert(pressed.end(), {"--key", "button3@240"});
    ASSERT_EQ(Run(pressed).exitCode, 0);
    const auto playHashes = [](const std::vector<std::string>& lines) {
        std::vector<std::string> column;
        for (const std::string& line : lines) column.push_back(line.substr(line.rfind(' ') + 1));
        return column;
    };
    const std::vector<std::string> a = playHashes(tooltest::ReadLines(Out("a")));
    const std::vector<std::string> c = playHashes(tooltest::ReadLines(Out("c")));
    ASSERT_EQ(c.size(), a.size());
    EXPECT_EQ(std::mismatch(a.begin(), a.end(), c.begin()).first - a.begin(), 240);

    const std::vector<std::string> log = tooltest::ReadLines(Out("tasks"));
    ASSERT_EQ(log.size(), 480u);
    EXPECT_EQ(log[0], "0 0:SceneDirector 0:SceneShake 2:SceneEnemy<1u> 7:SceneShot 7:SceneShot 12:SceneShip");
    EXPECT_EQ(FirstFrameWith(Out("tasks"), "9:SceneShot"), 60) << "the second second fires on layer 9";
    EXPECT_GT(FirstFrameWith(Out("tasks"), "6:ScoreItem"), 60) << "dropped by the hits of layer 9";
    EXPECT_GT(FirstFrameWith(Out("tasks"), "5:SceneSpark"), 0);
    EXPECT_GT(FirstFrameWith(Out("tasks"), "2:SceneEnemy<1u>(dead)"), 0) << "destroyed or gone";
    const tooltest::Picture last = tooltest::ReadPng(Out("last.png"));
    ASSERT_EQ(last.width, 160);
    EXPECT_GT(std::count_if(last.rgb.begin(), last.rgb.end(), [](std::uint32_t p) { return p != 0; }), 100);
    EXPECT_EQ(Run({"--scene", "nothing"}).exitCode, 2);
}

TEST_F(Harness, AScriptOfTheDataRunsInPlaceOfTheTitle) {
    const tooltest::ToolResult r = Run({"--script", "stage1e.bin", "--frames", "130", "--task-log", Out("tasks")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::vector<std::string> log = tooltest::ReadLines(Out("tasks"));
    ASSERT_EQ(log.size(), 130u);
    EXPECT_EQ(log[65], "65 0:TitleScreenInit 15:LogoScreen(dead)");
    EXPECT_EQ(log[66], "66 0:StageControlUpdater 1:BackGroundUpdater");
    EXPECT_EQ(FirstFrameWith(Out("tasks"), "15:TitleScreen"), -1);
    // The first wave, at script frame 60: its fighters fly once their class
    // is registered; until then a debug build names them at the end.
    const bool flew = log[126].find(" 2:") != std::string::npos;
    const bool named = r.out.find("stage script \"stage1e.bin\": spawn events whose classes are not registered yet "
                                  "(id x count): 0 x3 (FlySmall)") != std::string::npos;
    EXPECT_FALSE(flew && named) << r.out;
#ifndef NDEBUG
    EXPECT_TRUE(flew || named) << r.out;
#endif

    const tooltest::ToolResult missing = Run({"--script", "stage9e.bin", "--frames", "100"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("data.pck has no script stage9e.bin"), std::string::npos) << missing.out;
    EXPECT_EQ(Run({"--script", "a b.bin"}).exitCode, 2);
    EXPECT_EQ(Run({"--script", "caf\xc3\xa9.bin"}).exitCode, 2);
}

// Emitters fire their volleys as they fly in; the ship's shots blow them up.
TEST_F(Harness, TheBulletSceneFiresFansAndBulletsAndBlowsUpRepeatably) {
    RunTwice({"--scene", "bullets", "--frames", "400", "--task-log", Out("tasks"), "--png", Out("last.png")});

    const std::vector<std::string> log = tooltest::ReadLines(Out("tasks"));
    ASSERT_EQ(log.size(), 400u);
    EXPECT_EQ(log[0].rfind("0 0:SceneFireDirector 0:SceneShake 2:SceneEmitter", 0), 0u) << log[0];
    for (const char* made : {"14:Bullet", "14:ReverseBullet", "14:DelayBullet", "14:HomingBullet",
                             "14:HomingBulletPower", "14:LightningBullet", "2:PhysicalBullet",
                             "5:SmallExplosionEffect", "5:ExplosionEffect", "5:LargeExplosionEffect",
                             "5:BrokenPieces", "5:BulletEraseEffect", "0:Vibration", "0:FlashEffect",
                             "5:RingEffect", "13:LightningLineEffect"}) {
        EXPECT_GE(FirstFrameWith(Out("tasks"), made), 0) << made;
    }
    const tooltest::Picture last = tooltest::ReadPng(Out("last.png"));
    ASSERT_EQ(last.width, 160);
    EXPECT_GT(std::count_if(last.rgb.begin(), last.rgb.end(), [](std::uint32_t p) { return p != 0; }), 200);
}

// The Anchor ship flown by an input file: it fires, throws, anchors the
// enemy above it and fires its weapon ("Wide"), collects the score items of
// those hits, is hit and comes back; the same bytes give the same game.
TEST_F(Harness, TheShipSceneFliesTheShipOfTheModeByTheInputFile) {
    ASSERT_TRUE(WriteFile(Out("ship.input"), playscene::ShipSceneInput()));
    RunTwice({"--scene", "ship", "--mode", "0", "--input", Out("ship.input"), "--frames", "480", "--task-log",
              Out("tasks"), "--png", Out("last.png")});
    const std::vector<std::string> log = tooltest::ReadLines(Out("tasks"));
    ASSERT_EQ(log.size(), 480u);
    EXPECT_EQ(log[0].rfind("0 0:ShipSceneDirector 2:SceneEnemy<1u> 2:SceneEnemy<1u>", 0), 0u) << log[0];
    for (const char* made : {"12:Player1", "5:BurnerEffect", "7:Shot", "11:AnchorShot", "5:AnchorEffect",
                             "5:AnchorHitParticle", "13:AnchorMarker", "9:StingShot", "6:ScoreItem", "3:ScoreItemGetEffect",
                             "6:Item", "6:MedalItem", "14:Bullet", "5:ExplosionEffect", "5:DeadRingParticle"}) {
        EXPECT_GE(FirstFrameWith(Out("tasks"), made), 0) << made;
    }
    const tooltest::Picture last = tooltest::ReadPng(Out("last.png"));
    ASSERT_EQ(last.width, 160);
    EXPECT_GT(std::count_if(last.rgb.begin(), last.rgb.end(), [](std::uint32_t p) { return p != 0; }), 200);

    EXPECT_EQ(Run({"--scene", "ship", "--mode", "5"}).exitCode, 2);
    EXPECT_EQ(Run({"--scene", "ship", "--mode", "-1"}).exitCode, 2);
}

// The scoring scene on its own input: the kills with their multiplier
// popups, the ring, the box, the bullets into popups, and the pause that
// ends it; the same game every run.
TEST_F(Harness, TheScoringScenePlaysEveryRewardAndEndsPaused) {
    RunTwice({"--scene", "scoring", "--frames", "304", "--task-log", Out("tasks"), "--png", Out("last.png")});
    const std::vector<std::string> log = tooltest::ReadLines(Out("tasks"));
    ASSERT_EQ(log.size(), 304u);
    for (const char* made : {"15:Frame", "12:Player1", "11:AnchorShot", "5:MagniFontEffect", "6:MedalItem",
                             "5:SecretRing", "5:SecretRingParticle", "5:SecretFontEffect",
                             "13:SecretRingLightningLineEffect", "2:SecretBox", "5:SecretBoxEffect",
                             "5:MedalGetFontEffect", "3:ScoreEffect", "5:ScoreItemCreateEffect", "6:ScoreItem"}) {
        EXPECT_GE(FirstFrameWith(Out("tasks"), made), 0) << made;
    }
    EXPECT_EQ(FirstFrameWith(Out("tasks"), "16:Pause"), 301);
    EXPECT_NE(log.back().find("16:Pause"), std::string::npos) << "still paused at the end";
    const tooltest::Picture last = tooltest::ReadPng(Out("last.png"));
    ASSERT_EQ(last.width, 160);
    EXPECT_GT(std::count_if(last.rgb.begin(), last.rgb.end(), [](std::uint32_t p) { return p != 0; }), 200);
}

// The weapon scene: the ship started with the weapon holds fire over the
// rows of targets among the bullets, on layer 7 as its default weapon; the
// same run gives the same game, every frame as PNG.
TEST_F(Harness, TheShipSceneWithAWeaponHoldsFireOverItsTargets) {
    struct Case {
        const char* weapon;
        const char* shot;   // what it fires, in the task log
        const char* spark;  // what a hit leaves
    };
    const Case cases[] = {
        {"0", "7:Shot", "5:ShotEraseParticle"},
        {"1", "7:ThroughShot", "5:ShotEraseParticle"},
        {"4", "7:StingShot", "5:ShotEraseParticle"},
        {"19", "7:StingShot", "5:ShotEraseParticle"},
        {"10", "7:Missile", "7:MissileBomb"},
        {"9", "7:LongLaser", "5:ShotEraseParticle"},
        {"18", "7:HomingLaser2", "7:Plasma"},
    };
    for (const Case& c : cases) {
        RunTwice({"--scene", "ship", "--weapon", c.weapon, "--frames", "90", "--task-log", Out("tasks"),
                  "--frame-png", Out("frames")});
        const std::vector<std::string> log = tooltest::ReadLines(Out("tasks"));
        ASSERT_EQ(log.size(), 90u) << c.weapon;
        EXPECT_EQ(log[0].rfind("0 0:WeaponSceneDirector 2:SceneEnemy<1u>", 0), 0u) << c.weapon << ": " << log[0];
        EXPECT_EQ(FirstFrameWith(Out("tasks"), c.shot), 0) << c.weapon << ": fire from the first frame";
        EXPECT_GT(FirstFrameWith(Out("tasks"), c.spark), 0) << c.weapon;
        EXPECT_GT(FirstFrameWith(Out("tasks"), "2:SceneEnemy<1u>(dead)"), 0) << c.weapon << ": targets shot down";
        EXPECT_EQ(FirstFrameWith(Out("tasks"), "5:DeadRingParticle"), -1) << c.weapon << ": the ship is never hit";
        const tooltest::Picture frame = tooltest::ReadPng(Out("frames") + "/frame00089.png");
        ASSERT_EQ(frame.width, 160) << c.weapon;
        EXPECT_GT(std::count_if(frame.rgb.begin(), frame.rgb.end(), [](std::uint32_t p) { return p != 0; }), 500)
            << c.weapon;
    }
    EXPECT_EQ(Run({"--scene", "ship", "--weapon", "23"}).exitCode, 2);
    EXPECT_EQ(Run({"--scene", "ship", "--weapon", "-1"}).exitCode, 2);
    EXPECT_EQ(Run({"--scene", "ship", "--weapon", "wide"}).exitCode, 2);
    EXPECT_EQ(Run({"--scene", "enemies", "--weapon", "4"}).exitCode, 2) << "only the ship scene takes a weapon";
    EXPECT_EQ(Run({"--weapon", "4"}).exitCode, 2);
    EXPECT_EQ(Run({"--scene", "ship", "--mode", "2", "--weapon", "4", "--frames", "2"}).exitCode, 0)
        << "the Circle ship with a weapon";
}

// The title's moving background alone, as title.bin draws it from the
// first frame after the boot (frame 66 runs script frame 0): checksums of
// the picture at script frames 60, 600 and 1200. A change to the demo title
// or to the background's drawing shows here first.
TEST_F(Harness, TheDemoTitleBackgroundMovesThroughItsChecksums) {
    const tooltest::ToolResult r = Run({"--script", "title.bin", "--frames", "1268", "--hashes", Out("hashes")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::vector<std::string> lines = tooltest::ReadLines(Out("hashes"));
    ASSERT_EQ(lines.size(), 1268u);
    const auto picture = [&](int scriptFrame) {
        const std::string& line = lines[66 + scriptFrame];
        return line.substr(line.find(' ') + 1, 16);
    };
    struct Case {
        int frame;
        const char* hash;
    };
    for (const Case c : {Case{60, "1750c4b6268c6713"}, Case{600, "20ead6947ee197fa"}, Case{1200, "07202d849e36162a"}}) {
        EXPECT_EQ(picture(c.frame), c.hash) << "script frame " << c.frame;
        EXPECT_NE(picture(c.frame), picture(c.frame + 1)) << "it moves at frame " << c.frame;
    }
}

// The Bomb, Circle, Device and Fixed ships flown by their stock inputs:
// each throws its own anchors, anchors the enemies and fires their weapons,
// is hit and comes back; the same bytes give the same game.
TEST_F(Harness, TheShipSceneFliesEachShipTypeByItsInputFile) {
    struct Case {
        const char* mode;
        std::vector<const char*> made;
    };
    const Case cases[] = {
        {"1", {"12:Player2", "11:Bomb", "5:BombParticle", "9:StingShot", "13:AnchorMarker"}},
        {"2", {"12:Player3", "11:RingAnchor", "5:AnchorEraseEffect", "5:BulletEraseParticle", "13:AnchorMarker"}},
        {"3", {"12:Player4", "11:DeviceAnchor", "5:AnchorHitParticle", "13:AnchorMarker"}},
        {"4", {"12:Player5", "11:TargetAnchor", "5:BombParticle", "9:StingShot", "7:StingShot"}},
    };
    for (const Case& c : cases) {
        const std::string input = Out(std::string("ship") + c.mode + ".input");
        ASSERT_TRUE(WriteFile(input, playscene::ShipSceneInput(std::atoi(c.mode))));
        RunTwice({"--scene", "ship", "--mode", c.mode, "--input", input, "--frames", "480", "--task-log", Out("tasks"),
                  "--png", Out("last.png")});
        for (const char* made : c.made) {
            EXPECT_GE(FirstFrameWith(Out("tasks"), made), 0) << c.mode << ": " << made;
        }
        EXPECT_GE(FirstFrameWith(Out("tasks"), "5:DeadRingParticle"), 0) << c.mode;
        const tooltest::Picture last = tooltest::ReadPng(Out("last.png"));
        ASSERT_EQ(last.width, 160) << c.mode;
        EXPECT_GT(std::count_if(last.rgb.begin(), last.rgb.end(), [](std::uint32_t p) { return p != 0; }), 200)
            << c.mode;
    }
}

TEST_F(Harness, RefusesBadArgumentsAndMissingFolders) {
    EXPECT_EQ(tooltest::RunTool(CORVANE_HEADLESS_RUN, {}).exitCode, 2);
    EXPECT_EQ(Run({"--frames", "ten"}).exitCode, 2);
    EXPECT_EQ(Run({"--key", "button9@3"}).exitCode, 2);
    EXPECT_EQ(Run({"--key", "up@x"}).exitCode, 2);
    EXPECT_EQ(Run({"--bogus", "1"}).exitCode, 2);
    EXPECT_EQ(tooltest::RunTool(CORVANE_HEADLESS_RUN, {"--data", game.File("nowhere")}).exitCode, 1);
    EXPECT_EQ(Run({"--frames", "2", "--input", Out("missing")}).exitCode, 1);
    EXPECT_EQ(Run({"--frames", "2", "--png", game.File("no/such/folder.png")}).exitCode, 1);
}

TEST_F(Harness, AGameFolderWithoutDataStillBootsToTheTitle) {
    fs::remove(game.File("data.pck"));
    fs::remove(game.File("music.pck"));
    const tooltest::ToolResult r = Run({"--frames", "70", "--task-log", Out("tasks")});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(FirstFrameWith(Out("tasks"), "15:TitleScreen"), 66);
}

}  // namespace
