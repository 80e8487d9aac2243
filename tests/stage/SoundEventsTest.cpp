// The music, effect and stage-sound events, run through the script runner
// against the game's own player and effect slots on the headless mixer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StageScriptFixture.h"
#include "engine/sound/SoundEffect.h"
#include "engine/sound/StreamPlayer2.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioOutput.h"
#include "support/OggTone.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

class SoundEvents : public StageScriptFixture {
public:
    // The output is started before the device is initialised, and both packs are written to disk
    // before they are opened. Music comes from one pack and effects from the other, so a name is
    // found only through the pack its event uses.
    void SetUp() override {
        StageScriptFixture::SetUp();
        ASSERT_TRUE(AudioOutput::Start(AudioBackendKind::Headless));
        GameState& gs = GameState::Instance();
        ASSERT_TRUE(InitDirectSound(gs.soundDevice));
        ASSERT_TRUE(WritePack(folder.File("music.pck"),
                              {{u"stage1.ogg", EncodeOggTone({.seconds = 0.3})}}));
        ASSERT_TRUE(gs.musicPack.Open(folder.File("music.pck")));
        ASSERT_TRUE(WritePack(folder.File("data.pck"),
                              {{u"boom.ogg", EncodeOggTone({.frequency = 440.0, .seconds = 0.1})}}));
        ASSERT_TRUE(gs.dataPack.Open(folder.File("data.pck")));
    }

    // Open, play, a long fade and then a short one, a frame apart.
    static StageScriptWriter MusicScript() {
        // One event a frame, so the state after pass n is the one left by the nth event.
        StageScriptWriter script;
        script.Add(0, 2011).SetName(u"stage1.ogg");
        script.Add(1, 2012);
        script.Add(2, 2013).SetI32(0, 1000);
        script.Add(3, 2013).SetI32(0, 100);
        return script;
    }

    // The player's state after each of the next passes.
    std::vector<std::uint32_t> MusicStates(int passes) {
        std::vector<std::uint32_t> states;
        for (int i = 0; i < passes; ++i) {
            Step();
            states.push_back(GameState::Instance().bgmPlayer.State());
        }
        return states;
    }

    // Returns a reference into the game's global slots, so the tests see what the events wrote
    // there and not a copy.
    static SoundEffectSlot& Slot(std::uint32_t id) { return GameState::Instance().soundEffects[id]; }

    TempDir folder;
};

using States = std::vector<std::uint32_t>;

TEST_F(SoundEvents, MusicOpensPlaysFadesAndStopsInScriptOrder) {
    GameState::Instance().config.musicVolume = 0.5f;
    ASSERT_TRUE(Load(MusicScript()));
    StartRunner();
    // Opening leaves the player stopped, 2012 starts it, the fade of 1000 is still running one
    // pass later, and the fade of 100 ends in a stop within its own pass. The step checked below,
    // 0.05, is a tenth of the volume 0.5.
    EXPECT_EQ(MusicStates(4), (States{StreamState::Stopped, StreamState::Playing,
                                      StreamState::Fading, StreamState::Stopped}));
    // The fade started from the configured volume.
    EXPECT_FLOAT_EQ(GameState::Instance().bgmPlayer.FadeStep(), 0.05f);
}

TEST_F(SoundEvents, PlayUsesTheConfiguredVolumeOrSilenceWhenMusicIsOff) {
    GameState& gs = GameState::Instance();
    StageScriptWriter script;
    script.Add(0, 2011).SetName(u"stage1.ogg");
    script.Add(1, 2012);
    ASSERT_TRUE(Load(script));
    StartRunner();
    // The volume is nonzero on purpose: the 0 read back can then come only from musicOn. The
    // settings change after the load, so the events must read them when they run. Music that is
    // off still plays, but silently.
    gs.config.musicVolume = 0.25f;
    gs.config.musicOn = 0;
    Step(2);
    EXPECT_EQ(gs.bgmPlayer.State(), StreamState::Playing);
    EXPECT_EQ(gs.bgmPlayer.Volume(), 0.0f);
}

TEST_F(SoundEvents, TheAttractDemoTouchesNoMusicButTheTutorialDemoDoes) {
    struct Case {
        std::uint8_t demo;
        std::uint8_t stage;
        std::uint32_t after;
    };
    for (const Case c : {Case{1, 0, StreamState::Closed}, Case{1, 5, StreamState::Closed},
                         Case{1, 7, StreamState::Playing}, Case{0, 0, StreamState::Playing}}) {
        SCOPED_TRACE(testing::Message() << "demo " << int{c.demo} << " stage " << int{c.stage});
        GameState& gs = GameState::Instance();
        // The player is global and keeps its state from case to case. The two cases that expect
        // Closed come first, before any case has opened a piece, so Closed there means that no
        // open reached the player.
        gs.bgmPlayer.Stop();
        gs.play.demo = c.demo;
        gs.play.current.stage = c.stage;
        StageScriptWriter script;
        script.Add(0, 2011).SetName(u"stage1.ogg");
        script.Add(1, 2012);
        ASSERT_TRUE(Load(script));
        StartRunner();
        Step(2);
        EXPECT_EQ(gs.bgmPlayer.State(), c.after);
    }
}

TEST_F(SoundEvents, AMissingPieceOrABrokenNameLeavesTheMusicStopped) {
    // The second record fills eight parameters with values that hold no zero among their sixteen
    // 16-bit units, so the name has no terminator within them.
    for (const StageEvent& open : {StageEvent{}.SetName(u"missing.ogg"),
                                   StageEvent{}.SetI32(0, 0x00410041).SetI32(1, 0x00410041)
                                       .SetI32(2, 0x00410041).SetI32(3, 0x00410041)
                                       .SetI32(4, 0x00410041).SetI32(5, 0x00410041)
                                       .SetI32(6, 0x00410041).SetI32(7, 0x00410041)}) {
        GameState& gs = GameState::Instance();
        // A piece already playing is stopped by a failed open too.
        ASSERT_TRUE(gs.bgmStream.Open(u"stage1.ogg"));
        ASSERT_TRUE(gs.bgmPlayer.Open(&gs.bgmStream, gs.soundDevice.device));
        StageScriptWriter script;
        StageEvent& record = script.Add(0, 2011);
        // Only the parameters are copied: the record made by Add already has its frame and id,
        // which assigning the whole event would overwrite.
        std::copy(std::begin(open.params), std::end(open.params), std::begin(record.params));
        script.Add(1, 2012);
        ASSERT_TRUE(Load(script));
        StartRunner();
        Step(2);
        // Closed, not Stopped: the failed open in frame 0 let go of the old piece, and the 2012 in
        // frame 1 had nothing to start.
        EXPECT_EQ(gs.bgmPlayer.State(), StreamState::Closed);
    }
}

TEST_F(SoundEvents, EffectRequestsTakeOnlyTheSlotIds) {
    StageScriptWriter script;
    // 0 and 31 are the ends of the accepted range, -1 and 32 lie just outside it, and 1 << 30 is
    // far outside.
    for (std::int32_t id : {0, 31, 5, -1, 32, 1 << 30}) {
        script.Add(0, 2014).SetI32(0, id);
    }
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step();
    // Every slot is checked, so an id that was wrapped or clamped into the range would show as a
    // request in a slot that was not asked for.
    for (std::uint32_t id = 0; id < kSoundEffectSlots; ++id) {
        const bool requested = id == 0 || id == 31 || id == 5;
        EXPECT_EQ(Slot(id).request, requested ? SoundRequest::Play : 0u) << id;
    }
}

TEST_F(SoundEvents, StageSoundsFillTheLastThreeSlotsAtTheEffectVolume) {
    GameState& gs = GameState::Instance();
    gs.config.effectVolume = 0.5f;
    StageScriptWriter script;
    script.Add(0, 2018).SetName(u"boom.ogg");
    script.Add(0, 2019).SetName(u"boom.ogg");
    script.Add(0, 2020).SetName(u"missing.ogg");
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step();
    // The buffer holds an attenuation, so the configured 0.5 is converted before the comparison.
    // The same file may fill both slots.
    for (std::uint32_t slot : {SoundEffectId::StageSound1, SoundEffectId::StageSound2}) {
        ASSERT_NE(Slot(slot).buffer, nullptr) << slot;
        EXPECT_EQ(Slot(slot).buffer->Volume(), VolumeToAttenuation(0.5f));
    }
    EXPECT_EQ(Slot(SoundEffectId::StageSound3).buffer, nullptr);
    EXPECT_EQ(gs.pool.UsedUnits(), 0u);  // the decode buffers went back
}

TEST_F(SoundEvents, StageSoundNamesMustBePlainToReachLooseFiles) {
    // A loose file next to the game folder, reachable only through "..".
    TempDir game;
    // The file lies in the parent of the temporary folder, outside what that folder holds, so the
    // test removes it by hand once the events have run.
    const std::filesystem::path outside = game.Path() / ".." / "corvane-outside.ogg";
    ASSERT_TRUE(WriteFile(outside.string(), EncodeOggTone({.seconds = 0.1})));
    ASSERT_TRUE(WriteFile(game.File("near.ogg"), EncodeOggTone({.seconds = 0.1})));
    // Loose names are relative to the working directory, which is the game folder until this
    // object goes out of scope.
    testfiles::WorkingDirectory inGame(game.Path());
    StageScriptWriter script;
    script.Add(0, 2018).SetName(u"../corvane-outside.ogg");
    script.Add(0, 2019).SetName(u"near.ogg");
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step();
    std::filesystem::remove(outside);
    // The file existed while the event ran, so an empty slot means that the name was refused and
    // not that nothing was found. The plain name beside it shows that loose files do load.
    EXPECT_EQ(Slot(SoundEffectId::StageSound1).buffer, nullptr);
    EXPECT_NE(Slot(SoundEffectId::StageSound2).buffer, nullptr);
}

}  // namespace
