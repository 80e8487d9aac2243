// Opens, plays, fades and stops music over and over while the main thread
// requests effects and another thread pulls the mix, as the sound device
// does. Built a second time with ThreadSanitizer, where any race fails it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/sound/OggDecode.h"
#include "engine/sound/OggPackFileStream.h"
#include "engine/files/PackFile.h"
#include "engine/sound/SoundEffect.h"
#include "engine/sound/StreamPlayer2.h"
#include "engine/sound/WaveImage.h"
#include "platform/audio/AudioMixer.h"
#include "support/OggTone.h"
#include "support/TempDir.h"

namespace {

// Real time, but a tick of 1 ms, so that a short run sees many ticks.
class FastTickClock : public RealTickClock {
public:
    // The period asked for is ignored; the running flag is passed on, so the base class still sees
    // a stop.
    void Sleep(std::uint32_t, const std::atomic<std::uint8_t>& running) override {
        RealTickClock::Sleep(1, running);
    }
};

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(MusicStress, OpenPlayFadeAndStopWhileEffectsPlay) {
    TempDir dir;
    const std::string packPath = dir.File("music.pck");
    ASSERT_TRUE(WritePack(packPath, {
        {u"a.ogg", EncodeOggTone({.frequency = 440, .seconds = 0.7, .sampleRate = 44100, .channels = 2})},
        {u"b.ogg", EncodeOggTone({.frequency = 660, .seconds = 1.3, .sampleRate = 22050, .channels = 1})},
    }));
    PackFileReader pack;
    ASSERT_TRUE(pack.Open(packPath));

    AudioMixer mixer;
    SoundEffectSlot slots[kSoundEffectSlots];
    std::vector<std::uint8_t> image(kWaveImageCapacity);
    // Four effects of different pitch and length, from 500 Hz for 0.05 s at id 0 to 1250 Hz for
    // 0.2 s at id 3.
    for (std::uint32_t id = 0; id < 4; ++id) {
        const auto ogg = EncodeOggTone({.frequency = 500.0 + 250 * id, .seconds = 0.05 + 0.05 * id});
        const std::uint32_t bytes = DecodeOggToWav(image.data(), ogg.data(), static_cast<std::uint32_t>(ogg.size()));
        ASSERT_TRUE(CreateSoundBufferFromWav(image.data(), bytes, slots, &mixer, id));
    }

    std::atomic<bool> done{false};
    // Stands in for the sound device: it pulls 441 frames at a time with short pauses, so mixing
    // keeps overlapping the main thread's calls.
    std::thread device([&] {
        std::int16_t out[2 * 441];
        while (!done.load()) {
            mixer.Mix(out, 441);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });

    FastTickClock clock;
    OggPackFileStream stream(&pack);
    StreamPlayer2 player;
    player.SetClock(&clock);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Stop must come before the stream is opened again, because after a round with i divisible
        // by 5 the player may still be using it.
        player.Stop();
        ASSERT_TRUE(stream.Open(i % 2 == 0 ? u"a.ogg" : u"b.ogg"));
        ASSERT_TRUE(player.Open(&stream, &mixer));
        EXPECT_TRUE(player.SetVolume(0.8f));
        EXPECT_TRUE(player.Play());
        for (int k = 0; k <= i % 5; ++k) {
            // With i = 4, k runs from 0 to 4 over slots 0, 1, 2, 3, 0, and only k = 2 asks for a
            // stop.
            slots[(i + k) % 4].request = (k % 3 == 2) ? SoundRequest::Stop : SoundRequest::Play;
            RunSERequests(slots);
            SetSEVolumeAt(slots, static_cast<std::uint32_t>(k % 4), 0.25f * static_cast<float>(k % 4 + 1));
            SleepMs(1);
        }
        switch (i % 4) {
            // The fade length varies by round: 150 at i = 0, 250 at i = 4, 350 at i = 8.
            case 0: EXPECT_TRUE(player.FadeOut(150 + 100 * (i % 3))); break;
            case 1: EXPECT_TRUE(player.FadeOut(50)); break;
            case 2:
                EXPECT_TRUE(player.FadeOut(400));
                SleepMs(2);
                // Play comes 2 ms after a long fade was asked for, to meet a fade that may still
                // be under way.
                EXPECT_TRUE(player.Play());
                break;
            default: break;
        }
        // Waits 0 to 6 ms, so that the stop lands at different points of the playback or fade.
        SleepMs(i % 7);
        if (i % 5 == 0) {
            // Some rounds end by the next piece's open, which stops first.
            continue;
        }
        player.Stop();
        EXPECT_EQ(player.State(), StreamState::Closed);
        EXPECT_FALSE(player.HasThread());
    }
    player.Stop();
    done.store(true);
    // The mixing thread is joined before the effects are released; the count of 0 then shows that
    // neither the player nor the slots left a buffer in the mixer.
    device.join();
    ReleaseSoundEffects(slots);
    EXPECT_EQ(mixer.BufferCount(), 0u);
}

}  // namespace
