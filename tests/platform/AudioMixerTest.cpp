/*
 * Plays synthesized tones through the mixer without a sound device and judges the 16-bit stereo
 * output at 44,100 Hz by its frequency, its loudness and the buffers' cursors. Sound time passes
 * only as frames are requested, so the position after each call can be worked out exactly. Tones
 * are written through a lock, played, then mixed for a chosen number of frames. The last test
 * reaches the mixer through AudioOutput, whose state is shared by the whole process and so is
 * stopped before it is checked.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "support/OggTone.h"
#include "support/ToneAnalysis.h"

namespace {

// Sizes the buffer at two bytes a sample, over all channels, and fills it through a lock. Returns
// null when the mixer refuses the format or the lock; tests that skip the null check rely on a
// format it accepts.
AudioBuffer* MakeTone(AudioMixer& mixer, const ToneSpec& spec) {
    const std::vector<std::int16_t> samples = SynthesizeTone(spec);
    const AudioFormat format{static_cast<std::uint32_t>(spec.sampleRate),
                             static_cast<std::uint16_t>(spec.channels), 16};
    AudioBuffer* buffer =
        mixer.CreateBuffer(format, static_cast<std::uint32_t>(samples.size() * 2));
    if (buffer == nullptr) {
        return nullptr;
    }
    AudioLockedRegion region;
    if (!buffer->LockAll(region)) {
        return nullptr;
    }
    std::memcpy(region.first, samples.data(), region.firstBytes);
    // Needed before the tone is played, since a region that is still locked sounds as silence.
    buffer->Unlock();
    return buffer;
}

// The count is in stereo frames, so the result holds twice as many samples. Each call moves every
// playing buffer on by that much time.
std::vector<std::int16_t> Mix(AudioMixer& mixer, std::uint32_t frames) {
    std::vector<std::int16_t> out(2 * std::size_t{frames});
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, ResamplesTonesToTheOutputAtTheirFrequencyAndVolume) {
    struct Case {
        int rate, channels;
        double left, right;
        std::int32_t volume;
    };
    const Case cases[] = {
        {22050, 1, 1000, 1000, 0},   {44100, 2, 500, 1500, -600}, {11025, 1, 440, 440, -1200},
        {48000, 2, 2000, 300, -300}, {8000, 1, 250, 250, -2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // A new mixer for each case keeps the previous tone, which has half a second left, out of
        // the sum.
        AudioMixer mixer;
        AudioBuffer* tone = MakeTone(mixer, {.frequency = c.left, .seconds = 1.0, .sampleRate = c.rate,
                                             .channels = c.channels, .amplitude = 0.5,
                                             .rightFrequency = c.right});
        ASSERT_NE(tone, nullptr);
        ASSERT_TRUE(tone->SetVolume(c.volume));
        tone->Play(false);
        const auto out = Mix(mixer, 22050);
        // Volume is in hundredths of a decibel: -600 gives 10^-0.3, about 0.501. A sine's RMS is
        // its peak over the square root of 2, so that case expects about 32767 * 0.5 * 0.501 /
        // 1.414 = 5806.
        const double gain = std::pow(10.0, c.volume / 2000.0);
        const double rms = 32767 * 0.5 * gain / std::sqrt(2.0);
        for (int channel = 0; channel < 2; ++channel) {
            const double f = channel == 0 ? c.left : c.right;
            EXPECT_NEAR(ZeroCrossingFrequency(out.data(), 22050, 2, channel, 44100), f, f * 0.002);
            EXPECT_NEAR(RootMeanSquare(out.data(), 22050, 2, channel), rms, rms * 0.02);
        }
    }
}

TEST(AudioMixer, OneShotEndsAndLeavesSilence) {
    AudioMixer mixer;
    AudioBuffer* tone = MakeTone(mixer, {.seconds = 0.1, .sampleRate = 22050});
    tone->Play(false);
    // The tone lasts 0.1 s, or 4410 output frames, so this mixes twice its length. The checks
    // below leave out a few frames around 4410, where the tone ends.
    const auto out = Mix(mixer, 8820);
    EXPECT_FALSE(tone->IsPlaying());
    EXPECT_EQ(tone->Position(), 0u);
    EXPECT_GT(RootMeanSquare(out.data(), 4400, 2, 0), 1000);
    EXPECT_EQ(RootMeanSquare(out.data() + 2 * 4411, 4409, 2, 0), 0.0);

    // Played again from a position, and stopped where it stands.
    ASSERT_TRUE(tone->SetPosition(2000));
    tone->Play(false);
    Mix(mixer, 441);
    // 441 output frames are 220.5 frames at 22,050 Hz. The cursor counts the 220 whole ones at two
    // bytes each, giving 2440.
    EXPECT_EQ(tone->Position(), 2000u + 2 * 220);
    tone->Stop();
    Mix(mixer, 441);
    EXPECT_EQ(tone->Position(), 2000u + 2 * 220);
    EXPECT_FALSE(tone->SetPosition(tone->Bytes() + 2));
}

TEST(AudioMixer, LoopingCursorAdvancesInBytesOfItsOwnFormat) {
    struct Case {
        int rate, channels;
    };
    for (const Case c : {Case{22050, 1}, Case{44100, 2}, Case{11025, 2}}) {
        SCOPED_TRACE(c.rate * 10 + c.channels);
        AudioMixer mixer;
        const AudioFormat format{static_cast<std::uint32_t>(c.rate), static_cast<std::uint16_t>(c.channels), 16};
        // The buffer holds exactly one second, so a further second of mixing brings the cursor
        // round to the same byte.
        AudioBuffer* stream = mixer.CreateBuffer(format, format.BytesPerSecond());
        ASSERT_EQ(stream->Bytes(), format.BytesPerSecond());
        stream->Play(true);
        Mix(mixer, 4410);  // 0.1 s
        // Whole frames of the buffer's rate: 1102.5 frames at 11,025 Hz count 1102.
        const std::uint32_t tenth = static_cast<std::uint32_t>(c.rate) / 10 * format.BlockAlign();
        EXPECT_EQ(stream->Position(), tenth);
        Mix(mixer, 44100);  // a whole second later it stands where it stood
        EXPECT_EQ(stream->Position(), tenth);
        EXPECT_TRUE(stream->IsPlaying());
        EXPECT_TRUE(stream->IsLooping());
    }
}

TEST(AudioMixer, LockedRegionsWrapAndPlayAsSilence) {
    AudioMixer mixer;
    AudioBuffer* stream = MakeTone(mixer, {.frequency = 441, .seconds = 1.0, .sampleRate = 44100});
    ASSERT_EQ(stream->Bytes(), 88200u);
    AudioLockedRegion region;
    EXPECT_FALSE(stream->Lock(1, 100, region));       // not whole frames
    EXPECT_FALSE(stream->Lock(0, 88202, region));     // longer than the buffer
    EXPECT_FALSE(stream->Lock(88200, 2, region));     // starts past the end
    EXPECT_FALSE(stream->Lock(0, 0, region));
    // Only 200 bytes lie between 88000 and the end at 88200; the other 800 start at the buffer's
    // first byte, which is why second equals first less 88000.
    ASSERT_TRUE(stream->Lock(88000, 1000, region));  // wraps round the end
    EXPECT_EQ(region.firstBytes, 200u);
    EXPECT_EQ(region.secondBytes, 800u);
    EXPECT_EQ(region.second, region.first - 88000);
    AudioLockedRegion again;
    EXPECT_FALSE(stream->Lock(0, 2, again));  // one region at a time

    // Frames 44000..44099 and 0..399 are locked and sound silent.
    ASSERT_TRUE(stream->SetPosition(87000));
    stream->Play(true);
    // Byte 87000 is frame 43500, so 500 frames of tone come before the lock at 44000, and the
    // locked 100 + 400 frames fill the rest. The measured ranges stop short of the edges.
    const auto out = Mix(mixer, 1000);
    EXPECT_GT(RootMeanSquare(out.data(), 490, 2, 0), 1000);
    EXPECT_EQ(RootMeanSquare(out.data() + 2 * 501, 498, 2, 0), 0.0);
    stream->Unlock();
    // The buffer is still playing; going back to the same place shows that unlocking alone makes
    // those frames audible.
    ASSERT_TRUE(stream->SetPosition(87000));
    const auto unlocked = Mix(mixer, 1000);
    EXPECT_GT(RootMeanSquare(unlocked.data() + 2 * 501, 498, 2, 0), 1000);
}

TEST(AudioMixer, VolumeRangeAndSilence) {
    AudioMixer mixer;
    AudioBuffer* tone = MakeTone(mixer, {.seconds = 0.2});
    EXPECT_EQ(tone->Volume(), 0);
    // Volume only attenuates, from 0 down to -10000. A value just outside either end is refused
    // and leaves the old one in force.
    EXPECT_FALSE(tone->SetVolume(1));
    EXPECT_FALSE(tone->SetVolume(-10001));
    EXPECT_EQ(tone->Volume(), 0);
    ASSERT_TRUE(tone->SetVolume(kAudioVolumeSilent));
    tone->Play(false);
    // Half of the 0.2 s tone is mixed, so it must still be playing although nothing is heard.
    const auto out = Mix(mixer, 4410);
    EXPECT_EQ(RootMeanSquare(out.data(), 4410, 2, 0), 0.0);
    EXPECT_TRUE(tone->IsPlaying());  // silent, but time goes on
}

TEST(AudioMixer, LoudSumsClipInsteadOfWrapping) {
    AudioMixer mixer;
    for (int i = 0; i < 3; ++i) {
        MakeTone(mixer, {.frequency = 100, .seconds = 0.1, .sampleRate = 44100, .amplitude = 0.9})->Play(false);
    }
    // A 100 Hz period is 441 frames, so in the first 220 all three sines are at or above zero.
    // They sum to as much as 2.7 times full scale, and a negative sample could only come from
    // wrapping.
    const auto out = Mix(mixer, 220);  // the first half period
    int highest = 0, lowest = 0;
    for (std::int16_t s : out) {
        highest = std::max<int>(highest, s);
        lowest = std::min<int>(lowest, s);
    }
    EXPECT_EQ(highest, 32767);
    EXPECT_EQ(lowest, 0);
}

TEST(AudioMixer, RefusesFormatsItCannotPlayAndFreesReleasedBuffers) {
    AudioMixer mixer;
    // Refused in turn: 8-bit samples, three channels, a rate too low, a rate too high, and a size
    // of 3 bytes, less than one 4-byte frame.
    EXPECT_EQ(mixer.CreateBuffer({22050, 1, 8}, 100), nullptr);
    EXPECT_EQ(mixer.CreateBuffer({22050, 3, 16}, 600), nullptr);
    EXPECT_EQ(mixer.CreateBuffer({50, 1, 16}, 100), nullptr);
    EXPECT_EQ(mixer.CreateBuffer({300000, 2, 16}, 400), nullptr);
    EXPECT_EQ(mixer.CreateBuffer({22050, 2, 16}, 3), nullptr);
    // Ten bytes hold two whole 4-byte frames, so the size is cut to 8.
    AudioBuffer* odd = mixer.CreateBuffer({22050, 2, 16}, 10);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Bytes(), 8u);
    EXPECT_EQ(mixer.BufferCount(), 1u);
    odd->Release();
    EXPECT_EQ(mixer.BufferCount(), 0u);

    // The primary buffer takes just the output's own format; a refused one leaves it unchanged.
    EXPECT_TRUE(mixer.Primary()->SetFormat({44100, 2, 16}));
    EXPECT_FALSE(mixer.Primary()->SetFormat({22050, 2, 16}));
    EXPECT_FALSE(mixer.Primary()->SetFormat({44100, 1, 16}));
    EXPECT_EQ(mixer.Primary()->Format(), kAudioOutputFormat);
}

TEST(AudioOutput, HeadlessOutputMixesOnRequestAndOutlivesItsStop) {
    AudioOutput::Stop();
    EXPECT_EQ(AudioOutput::Device(), nullptr);
    std::int16_t out[2 * 64];
    EXPECT_FALSE(AudioOutput::RenderHeadless(out, 64));
    ASSERT_TRUE(AudioOutput::Start(AudioBackendKind::Headless));
    AudioMixer* mixer = AudioOutput::Device();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(AudioOutput::DeviceBufferFrames(), 0u);
    AudioBuffer* tone = MakeTone(*mixer, {.seconds = 0.1, .sampleRate = 44100});
    tone->Play(false);
    ASSERT_TRUE(AudioOutput::RenderHeadless(out, 64));
    // At 44,100 Hz one source frame goes to each output frame: 64 mono frames of two bytes are
    // 128.
    EXPECT_EQ(tone->Position(), 128u);

    // Buffers made before a stop can still be released afterwards.
    AudioOutput::Stop();
    EXPECT_EQ(AudioOutput::Device(), nullptr);
    EXPECT_FALSE(AudioOutput::RenderHeadless(out, 64));
    tone->Release();
    // The mixer pointer stays usable after Stop, and the next Start hands out the same object.
    // Buffer owners may therefore release late.
    EXPECT_EQ(mixer->BufferCount(), 0u);
    ASSERT_TRUE(AudioOutput::Start(AudioBackendKind::Headless));
    EXPECT_EQ(AudioOutput::Device(), mixer);
}

}  // namespace
