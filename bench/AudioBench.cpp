// The sound's share of one CPU core: the mixer with 16 effects and the music
// stream playing, and the music thread's decoding. A share is CPU seconds
// per second of sound; cpu_share below 0.01 means under 1 % of a core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/sound/OggPackFileStream.h"
#include "engine/files/PackFile.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SdlAudioBackend.h"
#include "support/OggTone.h"
#include "support/TempDir.h"

namespace {

constexpr std::uint32_t kBlockFrames = SdlAudioBackend::kRequestedFrames;

AudioBuffer* MakeLoopingTone(AudioMixer& mixer, const ToneSpec& spec, std::int32_t volume) {
    const std::vector<std::int16_t> samples = SynthesizeTone(spec);
    AudioBuffer* buffer = mixer.CreateBuffer(
        {static_cast<std::uint32_t>(spec.sampleRate), static_cast<std::uint16_t>(spec.channels), 16},
        static_cast<std::uint32_t>(samples.size() * 2));
    AudioLockedRegion region;
    buffer->LockAll(region);
    std::memcpy(region.first, samples.data(), region.firstBytes);
    buffer->Unlock();
    buffer->SetVolume(volume);
    // Looping keeps all of them sounding for the whole run.
    buffer->Play(true);
    return buffer;
}

void SetCpuShare(benchmark::State& state, double soundSecondsPerIteration) {
    state.counters["cpu_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * soundSecondsPerIteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One device buffer of output, as the SDL callback asks for it.
void BM_MixSixteenEffectsAndMusic(benchmark::State& state) {
    AudioMixer mixer;
    for (int i = 0; i < 16; ++i) {
        const bool stereo = i % 4 == 3;
        MakeLoopingTone(mixer,
                        {.frequency = 300.0 + 50 * i, .seconds = 0.5,
                         .sampleRate = i % 2 == 0 ? 22050 : 44100, .channels = stereo ? 2 : 1,
                         .amplitude = 0.05},
                        -300 * (i % 3));
    }
    // The music: a one-second looping stream buffer at 44.1 kHz stereo.
    MakeLoopingTone(mixer, {.frequency = 220, .seconds = 1.0, .sampleRate = 44100, .channels = 2},
                    -312);
    std::vector<std::int16_t> out(2 * kBlockFrames);
    for (auto _ : state) {
        mixer.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    SetCpuShare(state, kBlockFrames / 44100.0);
    state.counters["device_buffer_ms"] = kBlockFrames * 1000.0 / 44100.0;
}
BENCHMARK(BM_MixSixteenEffectsAndMusic);

// One half refill of the music buffer (half a second of 44.1 kHz stereo),
// decoded from a pack entry as the music thread does every half second.
void BM_MusicHalfRefill(benchmark::State& state) {
    TempDir dir;
    WritePack(dir.File("music.pck"),
              {{u"bgm.ogg", EncodeOggTone({.frequency = 440, .seconds = 10.0, .sampleRate = 44100,
                                            .channels = 2})}});
    PackFileReader pack;
    pack.Open(dir.File("music.pck"));
    OggPackFileStream stream(&pack);
    stream.Open(u"bgm.ogg");
    stream.SetLoop(true);
    std::vector<std::uint8_t> half(88200);
    for (auto _ : state) {
        std::uint32_t written = 0;
        stream.Read(half.data(), static_cast<std::uint32_t>(half.size()), written);
        benchmark::DoNotOptimize(written);
    }
    SetCpuShare(state, 0.5);
}
BENCHMARK(BM_MusicHalfRefill)->Unit(benchmark::kMillisecond);

}  // namespace
