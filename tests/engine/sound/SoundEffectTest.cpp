/*
 * Tests sound effects from Ogg Vorbis bytes to mixed samples. Generated tones are decoded into
 * 16-bit WAV images, the images are read back and turned into mixer buffers, and a headless output
 * renders them so that level and frequency can be measured. The plain tests call the decoder, the
 * reader and the buffer creation directly. The fixture tests go through GameState, where PlaySE
 * only marks a slot and RunSERequests later acts on the mark. The output must run before the sound
 * device is initialised, and a sound must be loaded before its slot has a buffer to play.
 */
#include "engine/sound/SoundEffect.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/files/ByteStream.h"
#include "engine/core/GameState.h"
#include "engine/sound/OggDecode.h"
#include "engine/sound/WaveImage.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "support/OggTone.h"
#include "support/TempDir.h"
#include "support/ToneAnalysis.h"

namespace {

std::uint32_t Decode(std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& ogg) {
    // The whole buffer is refilled with a nonzero pattern on each call, so a header byte the
    // decoder failed to write shows up as 0xEE instead of passing for a zero, and nothing of an
    // earlier decode remains.
    image.assign(kWaveImageCapacity, 0xEE);
    return DecodeOggToWav(image.data(), ogg.data(), static_cast<std::uint32_t>(ogg.size()));
}

TEST(WaveImage, HeaderOfDecodedMonoAndStereoTones) {
    struct Case {
        int rate, channels;
        double seconds;
    };
    for (const Case c : {Case{22050, 1, 0.25}, Case{44100, 2, 0.5}, Case{44100, 1, 0.1}}) {
        // Packs both parameters into one number for the failure message: 22050 Hz mono shows as
        // 220501, 44100 Hz stereo as 441002.
        SCOPED_TRACE(c.rate * 10 + c.channels);
        std::vector<std::uint8_t> image;
        const std::uint32_t total =
            Decode(image, EncodeOggTone({.seconds = c.seconds, .sampleRate = c.rate, .channels = c.channels}));
        // lround takes halves away from zero: 0.25 s at 22050 Hz is 5512.5, so 5513 frames, 11,026
        // data bytes and a total of 11,070 with the header.
        const auto frames = static_cast<std::uint32_t>(std::lround(c.seconds * c.rate));
        const std::uint32_t blockAlign = 2u * static_cast<std::uint32_t>(c.channels);
        const std::uint32_t dataBytes = frames * blockAlign;
        ASSERT_EQ(total, 44 + dataBytes);

        std::vector<std::uint8_t> expected;
        ByteWriter w(expected);
        // Writes exactly four characters and leaves out the terminating null, as chunk ids in a
        // RIFF file have none.
        const auto text = [&](const char* id) {
            w.Bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(id), 4));
        };
        text("RIFF");
        // The RIFF size leaves out its own 8-byte prefix, so of the 44 header bytes 36 are counted
        // along with the samples.
        w.U32(36 + dataBytes);
        text("WAVE");
        text("fmt ");
        w.U32(16);
        w.U16(1);
        w.U16(static_cast<std::uint16_t>(c.channels));
        w.U32(static_cast<std::uint32_t>(c.rate));
        // Bytes per second, the product of rate and frame size: 44100 Hz stereo gives 44100 * 4 =
        // 176,400.
        w.U32(static_cast<std::uint32_t>(c.rate) * blockAlign);
        w.U16(static_cast<std::uint16_t>(blockAlign));
        w.U16(16);
        text("data");
        w.U32(dataBytes);
        EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 44), expected);

        // The samples are the tone: its frequency survives the round trip.
        const auto* samples = reinterpret_cast<const std::int16_t*>(image.data() + 44);
        EXPECT_NEAR(ZeroCrossingFrequency(samples, frames, c.channels, 0, c.rate), 1000.0, 5.0);

        WaveReader reader;
        ASSERT_TRUE(reader.Open(image.data(), total));
        EXPECT_EQ(reader.Format().channels, c.channels);
        EXPECT_EQ(reader.Format().samplesPerSec, static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(reader.Format().blockAlign, blockAlign);
        EXPECT_EQ(reader.DataBytes(), dataBytes);
        // The reader hands out a pointer into the caller's image, not a copy, so the image has to
        // outlive any use of it.
        EXPECT_EQ(reader.Data(), image.data() + 44);
    }
}

TEST(WaveImage, ReaderRefusesBrokenImages) {
    std::vector<std::uint8_t> image;
    const std::uint32_t total = Decode(image, EncodeOggTone({.seconds = 0.05}));
    // Trims the buffer from its full capacity to the decoded size, so that the copies below hold
    // the image and no filler.
    image.resize(total);
    WaveReader reader;
    ASSERT_TRUE(reader.Open(image.data(), total));

    // Each byte case starts from a fresh copy, so a refusal comes from that one changed byte and
    // not from an earlier one.
    auto broken = image;
    broken[8] = 'X';  // not a WAVE form
    EXPECT_FALSE(reader.Open(broken.data(), total));
    broken = image;
    broken[12] = 'X';  // no "fmt " chunk
    EXPECT_FALSE(reader.Open(broken.data(), total));
    broken = image;
    broken[16] = 8;  // fmt chunk shorter than a PCM format
    EXPECT_FALSE(reader.Open(broken.data(), total));
    // A data chunk that claims more than the image holds.
    EXPECT_FALSE(reader.Open(image.data(), total - 1));
    // 30 bytes end inside the format chunk, whose 16-byte body runs from offset 20 to 35.
    EXPECT_FALSE(reader.Open(image.data(), 30));
    EXPECT_FALSE(reader.Open(nullptr, total));
}

TEST(OggDecode, EstimateAboveOneMebibyteIsRefusedFromMemoryButFileIsCut) {
    // 5.5 s of 44.1 kHz stereo decodes to 970,244 bytes, but the estimate
    // rounds up to 6 s (1,058,444 bytes) and refuses it.
    const auto ogg = EncodeOggTone({.seconds = 5.5, .sampleRate = 44100, .channels = 2});
    std::vector<std::uint8_t> image;
    EXPECT_EQ(Decode(image, ogg), 0u);

    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.File("long.ogg"), ogg));
    const std::u16string path = std::u16string(dir.Path().u16string()) + u"/long.ogg";
    image.assign(kWaveImageCapacity, 0);
    // The file decoder doesn't apply the estimate: the same 5.5 s that were refused from memory
    // come out whole, since 970,244 bytes stay below 1,048,576.
    EXPECT_EQ(DecodeOggFileToWav(image.data(), path.c_str()), 44u + 5.5 * 44100 * 4);

    // Longer than the capacity: the file decoder stops exactly at 1 MiB.
    const auto longer = EncodeOggTone({.seconds = 7, .sampleRate = 44100, .channels = 2});
    ASSERT_TRUE(WriteFile(dir.File("long.ogg"), longer));
    EXPECT_EQ(DecodeOggFileToWav(image.data(), path.c_str()), kWaveImageCapacity);
    // Bytes 40 to 43 are the little-endian size of the data chunk. It must state the cut length,
    // 1,048,576 - 44 = 1,048,532, and not the 1,234,800 bytes that 7 s would need.
    EXPECT_EQ(image[40] | image[41] << 8 | image[42] << 16 | image[43] << 24,
              static_cast<int>(kWaveImageCapacity - 44));

    // A 1-second sound is well inside the estimate.
    EXPECT_EQ(Decode(image, EncodeOggTone({.seconds = 1, .sampleRate = 44100, .channels = 2})),
              44u + 44100 * 4);
}

TEST(OggDecode, RefusesWhatIsNotOggVorbis) {
    std::vector<std::uint8_t> image(kWaveImageCapacity);
    const std::vector<std::uint8_t> junk(5000, 0x5A);
    EXPECT_EQ(DecodeOggToWav(image.data(), junk.data(), static_cast<std::uint32_t>(junk.size())), 0u);
    EXPECT_EQ(DecodeOggToWav(image.data(), junk.data(), 0), 0u);
    // A null destination must be turned down before anything is written to it.
    EXPECT_EQ(DecodeOggToWav(nullptr, junk.data(), 10), 0u);
    EXPECT_EQ(DecodeOggFileToWav(image.data(), u"/nonexistent/none.ogg"), 0u);
    // 0xD800 is a high surrogate and needs a low one after it. Here 'b' follows, so the path is
    // not valid UTF-16 and the result is 0, as for a file that doesn't exist.
    const char16_t brokenSurrogate[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(DecodeOggFileToWav(image.data(), brokenSurrogate), 0u);
}

TEST(MemoryOggStream, ReadSeekAndTellStayInsideTheBytes) {
    const std::uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The members are the bytes, their count and the read position. Read takes item size and item
    // count in the order of fread and returns whole items, not bytes.
    MemoryOggStream s{data, 10, 0};
    std::uint8_t out[16] = {};
    EXPECT_EQ(MemoryOggStream::Read(out, 0, 4, &s), 0u);  // item size 0
    // Two items of four bytes move the position from 0 to 8; the zero-size read before it moved
    // nothing.
    EXPECT_EQ(MemoryOggStream::Read(out, 4, 2, &s), 2u);
    EXPECT_EQ(MemoryOggStream::Tell(&s), 8);
    // A short last read: the two bytes left are copied, no whole item.
    EXPECT_EQ(MemoryOggStream::Read(out, 4, 2, &s), 0u);
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(MemoryOggStream::Tell(&s), 10);

    // One seek: the position before it, its arguments, then the expected return value and the
    // position after it. A failed seek returns -1 and also leaves -1 as the position, which marks
    // the stream as failed.
    struct SeekCase {
        std::int64_t from, offset;
        int origin;
        int result;
        std::int64_t position;
    };
    // Offsets from the end count from 10, so -4 lands on 6. The failures are a target below zero
    // (5 - 6), an unknown origin (7), and a stream already at -1, which even a seek to the start
    // doesn't revive.
    const SeekCase cases[] = {
        {5, 3, SEEK_SET, 0, 3},   {5, -2, SEEK_CUR, 0, 3},  {5, -4, SEEK_END, 0, 6},
        {5, 20, SEEK_SET, 0, 20},  // no upper limit
        {5, -6, SEEK_CUR, -1, -1}, {5, 0, 7, -1, -1},       {-1, 0, SEEK_SET, -1, -1},
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.offset);
        // Sets the position directly, since a failed case would otherwise make the ones after it
        // fail too.
        s.position = c.from;
        EXPECT_EQ(MemoryOggStream::Seek(&s, c.offset, c.origin), c.result);
        EXPECT_EQ(s.position, c.position);
    }
    // Past the end and after a failed seek nothing is read.
    s.position = 20;
    EXPECT_EQ(MemoryOggStream::Read(out, 1, 4, &s), 0u);
    s.position = -1;
    EXPECT_EQ(MemoryOggStream::Read(out, 1, 4, &s), 0u);
    EXPECT_EQ(MemoryOggStream::Tell(&s), -1);
    // A count whose byte size would overflow is cut to what is there.
    s.position = 0;
    // Ten bytes are left, which makes five items of two bytes. Multiplying size by count before
    // limiting it would wrap around.
    EXPECT_EQ(MemoryOggStream::Read(out, 2, std::numeric_limits<std::size_t>::max(), &s), 5u);
}

TEST(VolumeLaw, AttenuationOfLinearVolumes) {
    struct Case {
        float v;
        std::int32_t attenuation;
    };
    // Attenuation is in hundredths of a decibel, 0 for full level and -10000 for silence. The
    // middle values fit 2500 * log10(v) with the fraction dropped: 0.5 gives -752.57, hence -752.
    // At 0.015625 (1/64) the result jumps to silence, while 0.016 still gives -4489. Not-a-number
    // counts as silence, and volumes above 1 are held at 0.
    const Case cases[] = {
        {1.0f, 0},          {0.75f, -312},    {0.5f, -752},       {0.25f, -1505},
        {0.016f, -4489},    {0.015625f, -10000}, {0.01f, -10000}, {0.0f, -10000},
        {-0.5f, -10000},    {std::numeric_limits<float>::quiet_NaN(), -10000},
        {1.5f, 0},          {std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(VolumeToAttenuation(c.v), c.attenuation);
    }
}

TEST(SoundEffectId, NamesIdsAndFilesInLoadOrder) {
    // The ids are indexes into both the slots and the file table, so inserting or moving one
    // shifts every id after it and pairs sounds with the wrong files unless the table moves too.
    EXPECT_EQ(SoundEffectId::Shot, 0u);
    EXPECT_EQ(SoundEffectId::AnchorHit, 9u);
    EXPECT_EQ(SoundEffectId::Break6, 16u);
    EXPECT_EQ(SoundEffectId::Pause, 24u);
    EXPECT_EQ(SoundEffectId::MissileShoot, 28u);
    EXPECT_EQ(SoundEffectId::StageSound1, 29u);
    EXPECT_EQ(SoundEffectId::StageSound3, 31u);
    EXPECT_EQ(std::u16string(kSoundEffectFiles[SoundEffectId::Shot]), u"shot.ogg");
    EXPECT_EQ(std::u16string(kSoundEffectFiles[SoundEffectId::AnchorCancel]), u"anchor_cancel.ogg");
    EXPECT_EQ(std::u16string(kSoundEffectFiles[SoundEffectId::LightningCharge]), u"lightningCharge.ogg");
    EXPECT_EQ(std::u16string(kSoundEffectFiles[SoundEffectId::MissileShoot]), u"missileShoot.ogg");
}

TEST(SoundDevice, StartsOnlyOnARunningOutput) {
    SoundDevice sound;
    // The output is reached through static calls and may still be running from an earlier test, so
    // it is stopped first to get the refused case.
    AudioOutput::Stop();
    EXPECT_FALSE(InitDirectSound(sound));
    EXPECT_EQ(sound.device, nullptr);
    ASSERT_TRUE(AudioOutput::Start(AudioBackendKind::Headless));
    ASSERT_TRUE(InitDirectSound(sound));
    EXPECT_EQ(sound.device, AudioOutput::Device());
    ASSERT_NE(sound.primary, nullptr);
    EXPECT_EQ(sound.primary->Format(), kAudioOutputFormat);
    ReleaseDirectSound(sound);
    EXPECT_EQ(sound.device, nullptr);
    EXPECT_EQ(sound.primary, nullptr);
}

// The game state with a headless output, a data pack of tones and the
// effects loaded the way the boot and the stage events load them.
class SoundEffects : public ::testing::Test {
protected:
    // The output comes first because InitDirectSound refuses without one. Entering the temporary
    // directory lets loose files be found by their bare names.
    void SetUp() override {
        ASSERT_TRUE(AudioOutput::Start(AudioBackendKind::Headless));
        ASSERT_TRUE(InitDirectSound(gs.soundDevice));
        ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    }

    void OpenPack(const std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>& entries) {
        // An ASSERT in a helper returns only from the helper, so after a failure here the test
        // body still goes on, with no pack opened.
        ASSERT_TRUE(WritePack(dir.File("data.pck"), entries));
        ASSERT_TRUE(gs.dataPack.Open(dir.File("data.pck")));
    }

    std::vector<std::int16_t> Render(std::uint32_t frames) {
        // The output is interleaved stereo at 44100 Hz, two samples per frame. Rendering is also
        // what moves the play positions of the buffers forward.
        std::vector<std::int16_t> out(2 * std::size_t{frames});
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(AudioOutput::RenderHeadless(out.data(), frames));
        return out;
    }

    // The sound step at the end of a frame: the play-time counter rises and
    // the requests are carried out when it has become odd.
    void EndFrame() {
        std::uint32_t& playTime = gs.config.battleReport[BattleReportCounters::PlayTime];
        ++playTime;
        if (playTime % 2 == 1) {
            RunSERequests(gs.soundEffects);
        }
    }

    // Slots, play-time counter, pool and pack belong to the game state and not to the fixture, so
    // a test sets the values it depends on.
    GameState& gs = GameState::Instance();
    TempDir dir;
};

TEST_F(SoundEffects, LoadedToneMixesAtItsFrequencyAndTheLevelItsVolumeGives) {
    const double amplitude = 0.5;
    OpenPack({{u"shot.ogg", EncodeOggTone({.frequency = 1000, .seconds = 1.0, .sampleRate = 22050,
                                           .amplitude = amplitude})},
              {u"hit.ogg", EncodeOggTone({.frequency = 700, .seconds = 1.0, .sampleRate = 44100,
                                          .channels = 2, .rightFrequency = 1400})}});
    ASSERT_TRUE(gs.LoadSoundEffect(SoundEffectId::Shot, kSoundEffectFiles[SoundEffectId::Shot]));
    ASSERT_TRUE(gs.LoadSoundEffect(SoundEffectId::Hit, kSoundEffectFiles[SoundEffectId::Hit]));
    // The pool only lends memory during a load: once the buffer exists, every unit must be back.
    EXPECT_EQ(gs.pool.UsedUnits(), 0u);
    const AudioFormat mono = gs.soundEffects[SoundEffectId::Shot].buffer->Format();
    EXPECT_EQ(mono, (AudioFormat{22050, 1, 16}));
    EXPECT_EQ(gs.soundEffects[SoundEffectId::Shot].buffer->Bytes(), 44100u);

    struct Case {
        float volume;
        double gain;
    };
    // Hundredths of a decibel become an amplitude factor through 10^(a / 2000): -752 gives about
    // 0.42 and -1505 about 0.18. A volume of 0.01 lies under the silence limit, hence gain 0.
    for (const Case c : {Case{1.0f, 1.0}, Case{0.5f, std::pow(10.0, -752 / 2000.0)},
                         Case{0.25f, std::pow(10.0, -1505 / 2000.0)}, Case{0.01f, 0.0}}) {
        SCOPED_TRACE(c.volume);
        SetSEVolume(c.volume);
        PlaySE(SoundEffectId::Shot);
        RunSERequests(gs.soundEffects);
        // 22050 output frames are half a second, so the one-second tone is still sounding at the
        // end of the measured part.
        const auto out = Render(22050);
        // Skip the first frames, where the decoder's start may ring.
        const std::int16_t* steady = out.data() + 2 * 1000;
        const std::size_t frames = 20000;
        // The level of a sine is its peak divided by the square root of 2: about 11,585 at full
        // volume and 4,874 at 0.5. The fixed 2 in the tolerance leaves room for the silent case,
        // where the relative part is zero.
        EXPECT_NEAR(RootMeanSquare(steady, frames, 2, 0), 32767 * amplitude * c.gain / std::sqrt(2.0),
                    32767 * amplitude * c.gain * 0.03 + 2);
        // A silent output has no zero crossings to count, so only audible cases are measured. Both
        // sides are checked because a mono sound must reach each of them.
        if (c.gain > 0) {
            EXPECT_NEAR(ZeroCrossingFrequency(steady, frames, 2, 0, 44100), 1000.0, 3.0);
            EXPECT_NEAR(ZeroCrossingFrequency(steady, frames, 2, 1, 44100), 1000.0, 3.0);
        }
    }

    SetSEVolume(1.0f);
    // The tone has half a second left and is audible again at full volume. Unless it is stopped,
    // it would mix into the next sound and spoil the frequencies.
    gs.soundEffects[SoundEffectId::Shot].request = SoundRequest::Stop;
    PlaySE(SoundEffectId::Hit);
    RunSERequests(gs.soundEffects);
    const auto out = Render(20000);
    // Two samples per frame, so this skips 1000 frames. The stereo tone differs by side, which
    // would show swapped or merged channels.
    EXPECT_NEAR(ZeroCrossingFrequency(out.data() + 2000, 18000, 2, 0, 44100), 700.0, 3.0);
    EXPECT_NEAR(ZeroCrossingFrequency(out.data() + 2000, 18000, 2, 1, 44100), 1400.0, 4.0);
}

TEST_F(SoundEffects, RequestsAreCarriedOutOnOddFramesAndMerge) {
    OpenPack({{u"shot.ogg", EncodeOggTone({.seconds = 0.5})}});
    ASSERT_TRUE(gs.LoadSoundEffect(0, u"shot.ogg"));
    AudioBuffer* shot = gs.soundEffects[0].buffer;
    // Starting from 0 fixes which of the following frames are odd.
    gs.config.battleReport[BattleReportCounters::PlayTime] = 0;

    // Raised in the even frame and again in the odd one: one play.
    PlaySE(0);
    EndFrame();  // counter 1: carried out
    EXPECT_TRUE(shot->IsPlaying());
    Render(4410);
    const std::uint32_t playedTo = shot->Position();
    // Positions are bytes of the sound's own data. 4410 output frames are 0.1 s, or 2205 mono
    // frames at 22050 Hz with two bytes each.
    EXPECT_EQ(playedTo, 2 * 2205u);
    PlaySE(0);
    EndFrame();  // counter 2: waits
    EXPECT_EQ(gs.soundEffects[0].request, SoundRequest::Play);
    // A waiting request doesn't disturb the sound that is playing; it goes on from the same place
    // until the restart.
    EXPECT_EQ(shot->Position(), playedTo);
    PlaySE(0);
    EndFrame();  // counter 3: both requests give one restart
    EXPECT_EQ(gs.soundEffects[0].request, SoundRequest::None);
    EXPECT_EQ(shot->Position(), 0u);
    EXPECT_TRUE(shot->IsPlaying());
    EXPECT_FALSE(shot->IsLooping());

    // Request 2 stops it where it stands.
    Render(441);
    gs.soundEffects[0].request = SoundRequest::Stop;
    // Two frames are needed: the counter goes to 4, where the stop waits, and then to 5, where it
    // is carried out.
    EndFrame();
    EndFrame();
    EXPECT_FALSE(shot->IsPlaying());
    // 441 output frames cover 220.5 frames of the sound. Only whole frames count, so the position
    // is 220 * 2 bytes.
    EXPECT_EQ(shot->Position(), 2 * 220u);

    // Other values are left for their owner; empty slots just clear.
    gs.soundEffects[0].request = 7;
    gs.soundEffects[5].request = SoundRequest::Play;
    RunSERequests(gs.soundEffects);
    EXPECT_EQ(gs.soundEffects[0].request, 7u);
    EXPECT_EQ(gs.soundEffects[5].request, SoundRequest::None);
    EXPECT_FALSE(shot->IsPlaying());

    // 32 is the first id past the last slot. Such ids must be ignored, not wrapped or written
    // beyond the array.
    PlaySE(32);
    PlaySE(0xFFFFFFFF);
    // Starts at 1 because slot 0 still holds the 7 set above.
    for (std::uint32_t id = 1; id < kSoundEffectSlots; ++id) {
        EXPECT_EQ(gs.soundEffects[id].request, SoundRequest::None);
    }
}

TEST_F(SoundEffects, PlayedOnceToItsEndThenSilent) {
    OpenPack({{u"shot.ogg", EncodeOggTone({.seconds = 0.1, .sampleRate = 44100})}});
    ASSERT_TRUE(gs.LoadSoundEffect(0, u"shot.ogg"));
    PlaySE(0);
    RunSERequests(gs.soundEffects);
    const auto out = Render(8820);
    EXPECT_FALSE(gs.soundEffects[0].buffer->IsPlaying());
    EXPECT_GT(RootMeanSquare(out.data(), 4000, 2, 0), 1000);
    // The sound is 4410 frames long. Measuring starts ten frames after its end and runs to the
    // last rendered frame (4420 + 4400 = 8820), where exact zeros are expected.
    EXPECT_EQ(RootMeanSquare(out.data() + 2 * 4420, 4400, 2, 0), 0.0);
}

TEST_F(SoundEffects, StageSoundReloadReplacesTheOldBuffer) {
    OpenPack({{u"boss.ogg", EncodeOggTone({.frequency = 800, .seconds = 0.2})},
              {u"voice.ogg", EncodeOggTone({.frequency = 300, .seconds = 0.3, .channels = 2})}});
    AudioMixer* mixer = gs.soundDevice.device;
    ASSERT_TRUE(gs.LoadSoundEffect(SoundEffectId::StageSound1, u"boss.ogg"));
    SetSEVolumeAt(gs.soundEffects, SoundEffectId::StageSound1, 0.5f);
    EXPECT_EQ(gs.soundEffects[29].buffer->Volume(), -752);
    // Taken as a baseline, so the checks below don't depend on how many other buffers the mixer
    // holds.
    const std::size_t buffers = mixer->BufferCount();
    ASSERT_TRUE(gs.LoadSoundEffect(SoundEffectId::StageSound1, u"voice.ogg"));
    // An unchanged count shows that the old buffer was released and not just dropped from the
    // slot.
    EXPECT_EQ(mixer->BufferCount(), buffers);
    EXPECT_EQ(gs.soundEffects[29].buffer->Format().channels, 2);
    EXPECT_EQ(gs.soundEffects[29].buffer->Volume(), 0);  // a new buffer plays at full volume

    // A sound that cannot be decoded keeps the slot's old buffer.
    ASSERT_TRUE(WriteFile(dir.File("bad.ogg"), std::vector<std::uint8_t>(100, 1)));
    // This name isn't in the pack, so the load reaches the loose file and fails only in decoding
    // it.
    EXPECT_FALSE(gs.LoadSoundEffect(SoundEffectId::StageSound1, u"bad.ogg"));
    EXPECT_NE(gs.soundEffects[29].buffer, nullptr);
    EXPECT_FALSE(gs.LoadSoundEffect(32, u"boss.ogg"));
    EXPECT_EQ(gs.pool.UsedUnits(), 0u);

    ReleaseSoundEffects(gs.soundEffects);
    EXPECT_EQ(mixer->BufferCount(), buffers - 1);
    for (const SoundEffectSlot& slot : gs.soundEffects) {
        EXPECT_EQ(slot.buffer, nullptr);
    }
}

TEST_F(SoundEffects, LooseFileFallbackOnlyForPlainNames) {
    OpenPack({{u"shot.ogg", EncodeOggTone({.seconds = 0.1})}});
    ASSERT_TRUE(WriteFile(dir.File("loose.ogg"), EncodeOggTone({.seconds = 0.2, .sampleRate = 11025})));
    std::filesystem::create_directory(dir.Path() / "sub");
    // The file does exist, so the refusal below is due to the separator in the name and not to a
    // missing file.
    ASSERT_TRUE(WriteFile(dir.File("sub/inner.ogg"), EncodeOggTone({.seconds = 0.2})));

    EXPECT_TRUE(gs.LoadSoundEffect(1, u"loose.ogg"));
    EXPECT_EQ(gs.soundEffects[1].buffer->Format().sampleRate, 11025u);
    EXPECT_FALSE(gs.LoadSoundEffect(2, u"sub/inner.ogg"));
    EXPECT_FALSE(gs.LoadSoundEffect(2, u"../loose.ogg"));
    EXPECT_FALSE(gs.LoadSoundEffect(2, u"missing.ogg"));
    EXPECT_FALSE(gs.LoadSoundEffect(2, nullptr));
    EXPECT_EQ(gs.soundEffects[2].buffer, nullptr);

    // Without the pack the loose file still loads.
    gs.dataPack.Close();
    EXPECT_TRUE(gs.LoadSoundEffect(3, u"loose.ogg"));
    EXPECT_EQ(gs.pool.UsedUnits(), 0u);
}

TEST_F(SoundEffects, EntryAboveTheEstimateFallsBackToTheCutLooseFile) {
    const auto longTone = EncodeOggTone({.seconds = 5.5, .sampleRate = 44100, .channels = 2});
    OpenPack({{u"long.ogg", longTone}});
    // The pack entry is decoded from memory, where the estimate of 6 s refuses it, and there is no
    // loose file yet to fall back on.
    EXPECT_FALSE(gs.LoadSoundEffect(4, u"long.ogg"));
    EXPECT_EQ(gs.soundEffects[4].buffer, nullptr);
    ASSERT_TRUE(WriteFile(dir.File("long.ogg"), longTone));
    EXPECT_TRUE(gs.LoadSoundEffect(4, u"long.ogg"));
    // The loose file goes through the file decoder, which has no estimate. Its 970,200 sample
    // bytes fit under 1 MiB, so here nothing is lost.
    EXPECT_EQ(gs.soundEffects[4].buffer->Bytes(), 5.5 * 44100 * 4);
    EXPECT_EQ(gs.pool.UsedUnits(), 0u);
}

TEST_F(SoundEffects, EntryLargerThanThePoolIsSkipped) {
    // More than the 4 MB loader pool can hold: nothing is read or decoded.
    std::vector<std::uint8_t> huge = EncodeOggTone({.seconds = 0.1});
    // Padding a real tone keeps its beginning decodable, so it is the size that stops the load. No
    // loose file of that name exists to take over.
    huge.resize(GameState::kScratchPoolBytes + 16, 0);
    OpenPack({{u"huge.ogg", huge}});
    EXPECT_FALSE(gs.LoadSoundEffect(0, u"huge.ogg"));
    EXPECT_EQ(gs.pool.UsedUnits(), 0u);
}

TEST(CreateSoundBufferFromWav, RefusesBadSlotsImagesAndFormats) {
    // A mixer of its own is enough here: creating buffers needs neither a running output nor the
    // game state.
    AudioMixer mixer;
    SoundEffectSlot slots[kSoundEffectSlots];
    std::vector<std::uint8_t> image;
    const std::uint32_t bytes = Decode(image, EncodeOggTone({.seconds = 0.1}));
    EXPECT_FALSE(CreateSoundBufferFromWav(image.data(), bytes, slots, &mixer, 32));
    ASSERT_TRUE(CreateSoundBufferFromWav(image.data(), bytes, slots, &mixer, 3));
    AudioBuffer* kept = slots[3].buffer;

    // An unreadable image leaves the slot as it was.
    EXPECT_FALSE(CreateSoundBufferFromWav(image.data(), 20, slots, &mixer, 3));
    EXPECT_EQ(slots[3].buffer, kept);

    // A readable image in a format the mixer cannot play empties the slot.
    auto eightBit = image;
    // Offset 34 holds the bits per sample and offset 32 the frame size. Both change so that the
    // header stays consistent as 8-bit mono and the reader still accepts it.
    eightBit[34] = 8;
    eightBit[32] = 1;
    EXPECT_FALSE(CreateSoundBufferFromWav(eightBit.data(), bytes, slots, &mixer, 3));
    // The old buffer is given up before the new one is made, unlike with an unreadable image, so a
    // failure at this stage leaves nothing to play.
    EXPECT_EQ(slots[3].buffer, nullptr);
    EXPECT_EQ(mixer.BufferCount(), 0u);
    EXPECT_FALSE(CreateSoundBufferFromWav(image.data(), bytes, slots, nullptr, 3));

    // The buffer holds exactly the image's samples.
    ASSERT_TRUE(CreateSoundBufferFromWav(image.data(), bytes, slots, &mixer, 0));
    AudioLockedRegion region;
    ASSERT_TRUE(slots[0].buffer->LockAll(region));
    // The first region alone must cover all the samples, or the comparison after it would check
    // only a part of them.
    ASSERT_EQ(region.firstBytes, bytes - 44);
    EXPECT_EQ(std::memcmp(region.first, image.data() + 44, region.firstBytes), 0);
    slots[0].buffer->Unlock();
    ReleaseSoundEffects(slots);
    EXPECT_EQ(mixer.BufferCount(), 0u);
}

}  // namespace
