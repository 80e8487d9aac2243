// The real SDL output, captured to a file by SDL's "disk" audio driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "support/OggTone.h"
#include "support/TempDir.h"
#include "support/ToneAnalysis.h"

namespace {

TEST(SdlAudioOutput, DiskDriverCapturesTheTone) {
    TempDir dir;
    const std::string capture = dir.File("capture.raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);

    ASSERT_TRUE(AudioOutput::Start(AudioBackendKind::Sdl));
    AudioMixer* mixer = AudioOutput::Device();
    ASSERT_NE(mixer, nullptr);
    // The short device buffer is granted as asked: 512 frames, 11.6 ms.
    EXPECT_EQ(AudioOutput::DeviceBufferFrames(), 512u);

    const std::vector<std::int16_t> samples =
        SynthesizeTone({.frequency = 750, .seconds = 2.0, .sampleRate = 22050, .amplitude = 0.4});
    AudioBuffer* tone = mixer->CreateBuffer({22050, 1, 16}, static_cast<std::uint32_t>(samples.size() * 2));
    ASSERT_NE(tone, nullptr);
    AudioLockedRegion region;
    ASSERT_TRUE(tone->LockAll(region));
    std::memcpy(region.first, samples.data(), region.firstBytes);
    tone->Unlock();
    ASSERT_TRUE(tone->SetVolume(-600));
    tone->Play(false);

    // The disk driver paces itself like a device; wait until it has written
    // half a second of the tone, for ten seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tone->Position() < 22050 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    AudioOutput::Stop();
    tone->Release();

    const std::vector<std::uint8_t> raw = ReadFile(capture);
    const std::size_t frames = raw.size() / 4;
    ASSERT_GT(frames, 11025u);
    std::vector<std::int16_t> out(frames * 2);
    std::memcpy(out.data(), raw.data(), frames * 4);
    // Measure inside the first 0.2 s of what was written, where the tone plays.
    const std::size_t window = std::min<std::size_t>(frames, 8820);
    const double gain = std::pow(10.0, -600 / 2000.0);
    EXPECT_NEAR(ZeroCrossingFrequency(out.data(), window, 2, 0, 44100), 750.0, 2.0);
    EXPECT_NEAR(ZeroCrossingFrequency(out.data(), window, 2, 1, 44100), 750.0, 2.0);
    EXPECT_NEAR(RootMeanSquare(out.data(), window, 2, 0), 32767 * 0.4 * gain / std::sqrt(2.0),
                32767 * 0.4 * gain * 0.03);
}

}  // namespace
