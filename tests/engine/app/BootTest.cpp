// The boot in the game's own frame loop: GameInit, the logo while the sound
// effects load, the hand-over to the title. Packs are made by the test.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/GameInit.h"
#include "engine/app/LogoScreen.h"
#include "engine/core/GameState.h"
#include "engine/image/DIB.h"
#include "frontend/TitleScreen.h"
#include "frontend/TitleScreenInit.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioOutput.h"
#include "stage/StageScriptWriter.h"
#include "support/OggTone.h"
#include "support/PackBitmap.h"
#include "support/TestFiles.h"
#include "support/TestPlatform.h"

namespace {

constexpr std::uint32_t kButton1Key = DefaultKeys::Button1;
constexpr std::uint32_t kButton2Key = DefaultKeys::Button2;

// Steps the boot through the game's update and draw one frame at a time, so that an expectation
// can name the exact frame. A test writes packs into the temporary folder, makes it the working
// directory, creates GameInit and then counts frames.
class Boot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AudioOutput::Start(AudioBackendKind::Headless));
        ASSERT_TRUE(InitDirectSound(gs.soundDevice));
    }

    // Without effects the data pack holds three entries, in the order common.bmp, title.bmp,
    // title.bin; the case of the pack cut short relies on that count and order.
    void WritePacks(bool withEffects = true) {
        std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> data;
        DIB4 common;
        ASSERT_TRUE(common.Create(512, 784));
        for (int i = 0; i < 16; ++i) {
            // The channels differ within an entry and between entries, so a changed palette shows
            // in a byte comparison: entry 2 becomes 32, 33, 34.
            for (int c = 0; c < 3; ++c) common.palette[i][c] = static_cast<std::uint8_t>(i * 16 + c);
        }
        DIB4::FillRect(&common, 0, 640, 160, 144, 12);
        data.emplace_back(u"common.bmp", PackBitmapBytes(common));
        DIB4 title;
        ASSERT_TRUE(title.Create(16, 16));
        data.emplace_back(u"title.bmp", PackBitmapBytes(title));
        StageScriptWriter script;
        script.Add(0, 2010).SetI32(0, 1).SetI32(1, 3);  // sets script flag 3
        data.emplace_back(u"title.bin", script.Bytes());
        if (withEffects) {
            for (std::uint32_t id = 0; id < kBuiltInSoundEffects; ++id) {
                // The pitch rises with the id, 400 Hz for id 0 and 450 Hz for id 1, and the tones
                // are short.
                data.emplace_back(kSoundEffectFiles[id],
                                  EncodeOggTone({.frequency = 400.0 + 50.0 * id, .seconds = 0.05}));
            }
        }
        ASSERT_TRUE(WritePack(folder.File("data.pck"), data));
        ASSERT_TRUE(WritePack(folder.File("music.pck"), {{u"title.ogg", EncodeOggTone({.seconds = 0.2})}}));
        // Kept as the reference for checking that the logo's fades were undone.
        std::memcpy(commonPalette, common.palette, sizeof commonPalette);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            gs.UpdateFrame();
            gs.DrawFrame(backBuffer);
        }
    }
    void Hold(std::uint32_t key, std::uint64_t from, std::uint64_t frames) {
        platform.Script().HoldKey(key, from, frames);
    }
    // Null when the first task of the layer is something else, as it is once the title has taken
    // over.
    LogoScreen* Logo() const { return dynamic_cast<LogoScreen*>(gs.tasks.FirstInLayer(TaskLayer::Ui)); }
    // The walk stops at the tail, which is not tested itself. The state is compared as well
    // because a task that has ended can still be in the list, marked Dead.
    bool Has(TaskState state, auto pred) const {
        for (Task* t = gs.tasks.FirstTaskFrom(0); t != nullptr && t != gs.tasks.Tail(); t = t->next) {
            if (pred(t) && t->state == state) return true;
        }
        return false;
    }
    bool TitleInitAlive() const {
        return Has(TaskState::Running, [](Task* t) { return dynamic_cast<TitleScreenInit*>(t) != nullptr; });
    }
    bool LoadedSlots(int upTo) const {
        for (int i = 0; i < upTo; ++i) {
            if (gs.soundEffects[i].buffer == nullptr) return false;
        }
        return true;
    }

    // Members are initialised in declaration order, so moving this line below gs would swap the
    // two calls.
    HeadlessPlatform& platform = TestPlatform();  // before the game state
    GameState& gs = GameState::Instance();
    testfiles::TempFolder folder;
    DIBSection backBuffer;
    std::uint8_t commonPalette[16][4] = {};
};

TEST_F(Boot, FromGameInitThroughTheLogoToTheTitle) {
    WritePacks();
    // The boot looks for its packs in the current folder, so this must come before the first
    // frame.
    testfiles::WorkingDirectory inside(folder.Path());
    gs.tasks.CreateFront<GameInit>(GameInit::kLayer);
    Frame();
    EXPECT_TRUE(gs.dataPack.IsOpen());
    EXPECT_TRUE(gs.musicPack.IsOpen());
    EXPECT_EQ(gs.commonSheet.Width(), 512);
    ASSERT_NE(Logo(), nullptr) << "made in the first frame";
    EXPECT_EQ(Logo()->loadIndex, 1u) << "and run in the same update pass";
    EXPECT_EQ(Logo()->counter, 1u);
    // GameInit has finished but is still linked after its frame, so its state has to be checked,
    // not its absence.
    ASSERT_NE(dynamic_cast<GameInit*>(gs.tasks.FirstInLayer(0)), nullptr);
    EXPECT_EQ(gs.tasks.FirstInLayer(0)->state, TaskState::Dead);
    EXPECT_TRUE(LoadedSlots(1));
    // One effect is loaded per frame: slot 0 is filled by now and slot 1 is still empty.
    EXPECT_EQ(gs.soundEffects[1].buffer, nullptr);

    Frame(28);  // 29 frames: every effect is in
    EXPECT_TRUE(LoadedSlots(kBuiltInSoundEffects));
    EXPECT_EQ(gs.soundEffects[SoundEffectId::StageSound1].buffer, nullptr);
    const std::int32_t volume = VolumeToAttenuation(gs.config.EffectVolume());
    // Guards the comparison before and after the 30th frame: an attenuation of 0 could equal what
    // an untouched buffer reports.
    ASSERT_NE(volume, 0);
    EXPECT_NE(gs.soundEffects[0].buffer->Volume(), volume);
    Frame();  // the 30th applies the volume
    for (int i = 0; i < kBuiltInSoundEffects; ++i) {
        EXPECT_EQ(gs.soundEffects[i].buffer->Volume(), volume) << i;
    }

    Frame(35);  // 65 frames: the logo's last
    EXPECT_FALSE(TitleInitAlive());
    Frame();
    EXPECT_TRUE(TitleInitAlive()) << "the 66th frame hands over";
    EXPECT_EQ(Logo()->state, TaskState::Dead);
    // The flag shows when title.bin runs. It is still 0 at the hand-over, the title screen appears
    // in frame 67, and the script's frame 0 sets it in frame 68.
    EXPECT_EQ(gs.play.scriptFlags[3], 0);
    Frame();
    auto* title = dynamic_cast<TitleScreen*>(gs.tasks.FirstInLayer(TaskLayer::Ui));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->cursor, 0);
    EXPECT_EQ(gs.backImage.Width(), 16) << "title.bmp";
    EXPECT_EQ(0, std::memcmp(gs.commonSheet.palette, commonPalette, sizeof commonPalette))
        << "the logo's end undid its fades";
    Frame();
    EXPECT_EQ(gs.play.scriptFlags[3], 1) << "title.bin runs";
    EXPECT_EQ(gs.config.exUnlocked, 0);
}

TEST_F(Boot, Button2HeldThroughTheHandOverUnlocksEverythingAndPlaysTheExtendSound) {
    WritePacks();
    testfiles::WorkingDirectory inside(folder.Path());
    gs.config.achievements[5] = 0;
    // The hold outlasts the 77 frames run here, so no release cuts the wait for the unlock short.
    Hold(kButton2Key, 0, 200);
    gs.tasks.CreateFront<GameInit>(GameInit::kLayer);
    // The boot without keys hands over in frame 66; here the held button delays it.
    Frame(66);
    EXPECT_FALSE(TitleInitAlive()) << "a press still shorter than the unlock waits";
    Frame(10);
    EXPECT_FALSE(TitleInitAlive());
    EXPECT_EQ(gs.config.exUnlocked, 0);
    // The counter runs one behind the frames, as the first frame of the press reads 0.
    Frame();  // the 77th frame: Button2's counter reads 76
    EXPECT_TRUE(TitleInitAlive());
    EXPECT_EQ(gs.config.exUnlocked, 1);
    for (std::uint16_t count : gs.config.weaponUseCount) EXPECT_EQ(count, 600);
    for (std::uint8_t on : gs.config.imageTypes) EXPECT_EQ(on, 1);
    for (std::uint8_t on : gs.config.levels) EXPECT_EQ(on, 1);
    for (std::uint8_t on : gs.config.modes) EXPECT_EQ(on, 1);
    // Indices 6 and 7 are expected to read 0 even after the unlock.
    const std::uint8_t stages[9] = {1, 1, 1, 1, 1, 1, 0, 0, 1};
    for (int s = 0; s < 9; ++s) EXPECT_EQ(gs.config.stages[s], stages[s]) << s;
    // The unlock does not hand out achievements.
    for (std::uint8_t a : gs.config.achievements) EXPECT_EQ(a, 0);
    ASSERT_NE(gs.soundEffects[SoundEffectId::Extend].buffer, nullptr);
    EXPECT_TRUE(gs.soundEffects[SoundEffectId::Extend].buffer->IsPlaying());
}

TEST_F(Boot, Button1SkipsToTheFadeOutButTheTitleWaitsForTheLoading) {
    WritePacks();
    testfiles::WorkingDirectory inside(folder.Path());
    Hold(kButton1Key, 0, 200);
    gs.tasks.CreateFront<GameInit>(GameInit::kLayer);
    Frame();
    // Without the press the counter would read 1 after this frame.
    EXPECT_EQ(Logo()->counter, 49u);
    Frame(29);
    // 49 plus 29 more frames gives 78, beyond the 66 frames an undisturbed logo takes, so it is
    // the loading that still holds the title back.
    EXPECT_EQ(Logo()->counter, 78u) << "black, counting, while the effects load";
    EXPECT_FALSE(TitleInitAlive());
    Frame();
    EXPECT_TRUE(TitleInitAlive()) << "loading ends on the 31st frame";
    EXPECT_EQ(gs.config.exUnlocked, 0);
}

TEST_F(Boot, WithoutPacksTheBootStillReachesTheTitle) {
    testfiles::WorkingDirectory inside(folder.Path());
    gs.tasks.CreateFront<GameInit>(GameInit::kLayer);
    // The same 67 frames as with good packs: missing files do not lengthen the boot.
    Frame(67);
    EXPECT_FALSE(gs.dataPack.IsOpen());
    EXPECT_FALSE(gs.commonSheet.HasPixels());
    EXPECT_FALSE(LoadedSlots(1));
    EXPECT_NE(dynamic_cast<TitleScreen*>(gs.tasks.FirstInLayer(TaskLayer::Ui)), nullptr);
}

TEST_F(Boot, ALogoEndedMidFadeGivesTheCommonPaletteBack) {
    WritePacks(false);
    testfiles::WorkingDirectory inside(folder.Path());
    gs.tasks.CreateFront<GameInit>(GameInit::kLayer);
    Frame(8);
    // Proves that a fade is under way; otherwise the last comparison would pass without anything
    // having been restored.
    ASSERT_NE(0, std::memcmp(gs.commonSheet.palette, commonPalette, sizeof commonPalette));
    gs.tasks.KillAll();
    // The update pass after KillAll is what empties the task list, and the palette is checked once
    // the logo is gone.
    gs.tasks.UpdateAll();
    EXPECT_EQ(gs.tasks.TotalCount(), 0u);
    EXPECT_EQ(0, std::memcmp(gs.commonSheet.palette, commonPalette, sizeof commonPalette));
}

// What a new player may have in the game folder instead of good packs: the
// boot says what is wrong with "data.pck" and where it looked, never waits
// on a FIFO, and still reaches the title.
TEST_F(Boot, AMissingOrHostileDataPackIsReportedAndTheBootGoesOn) {
    using Make = std::function<void(const std::string& data, const std::string& music)>;
    struct Case {
        const char* what;
        Make make;          // changes the good packs
        const char* said;   // on the standard error; null: nothing
        bool common;        // "common.bmp" was found
    };
    const auto fifo = [](const std::string& p) {
        // mkfifo fails on a path that exists, so the good pack goes first. Opening a FIFO to read
        // blocks while it has no writer, so a boot that simply opened it would hang here.
        std::filesystem::remove(p);
        ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
    };
    const Case cases[] = {
        {"good packs", [](const std::string&, const std::string&) {}, nullptr, true},
        {"no packs",
         [](const std::string& d, const std::string& m) {
             std::filesystem::remove(d);
             std::filesystem::remove(m);
         },
         "\"data.pck\" in FOLDER is missing; the game goes on without its pictures", false},
        {"a FIFO named data.pck", [&](const std::string& d, const std::string&) { fifo(d); },
         "\"data.pck\" in FOLDER cannot be read (it is not a regular file)", false},
        {"a FIFO named music.pck", [&](const std::string&, const std::string& m) { fifo(m); }, nullptr, true},
        {"a foreign file", [](const std::string& d, const std::string&) { testfiles::WriteFile(d, {'M', 'Z'}); },
         "\"data.pck\" in FOLDER is not a pack file", false},
        {"a pack cut short",
         [](const std::string& d, const std::string&) {
             testfiles::Bytes b = testfiles::ReadFile(d);
             // One byte less damages the last of the three entries. The first two survive,
             // common.bmp among them, which is why this case still expects the common sheet.
             b.resize(b.size() - 1);
             testfiles::WriteFile(d, b);
         },
         "\"data.pck\" in FOLDER is damaged after its first 2 entries; the game goes on without the rest", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one game state, so the previous boot is taken down first. A sheet left
        // over from it would satisfy the HasPixels check of a case that loads none.
        gs.tasks.KillAll();
        gs.tasks.UpdateAll();
        gs.dataPack.Close();
        gs.musicPack.Close();
        gs.commonSheet = DIB4();
        // The previous case may have left a FIFO under either name, and opening one to write could
        // block without a reader.
        std::filesystem::remove(folder.File("data.pck"));
        std::filesystem::remove(folder.File("music.pck"));
        WritePacks(false);
        c.make(folder.File("data.pck"), folder.File("music.pck"));
        testfiles::WorkingDirectory inside(folder.Path());
        // Capturing starts after the packs are made, so the text compared comes from the boot
        // itself.
        testing::internal::CaptureStderr();
        gs.tasks.CreateFront<GameInit>(GameInit::kLayer);
        Frame(67);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.said == nullptr) {
            // A null message demands complete silence, which also covers the FIFO in place of
            // music.pck: it is passed over without a report.
            EXPECT_EQ(said, "");
        } else {
            std::string want = c.said;
            // The folder is known only at run time, so FOLDER is replaced by the path the process
            // itself reports as current, which may be spelled differently from the temporary
            // folder's.
            want.replace(want.find("FOLDER"), 6, std::filesystem::current_path().string());
            // A search rather than an equality test, so other text may surround the expected
            // message.
            EXPECT_NE(said.find(want), std::string::npos) << said;
        }
        EXPECT_EQ(gs.commonSheet.HasPixels(), c.common);
        EXPECT_NE(dynamic_cast<TitleScreen*>(gs.tasks.FirstInLayer(TaskLayer::Ui)), nullptr);
    }
}

}  // namespace
