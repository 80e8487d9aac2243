#pragma once

#include <cstdint>
#include <vector>

// Test fixtures: sine tones synthesised and encoded to Ogg Vorbis at test
// time, so that no outside sound data is needed.
struct ToneSpec {
    double frequency = 1000.0;  // left channel (and mono)
    double seconds = 0.5;
    int sampleRate = 22050;
    int channels = 1;
    double amplitude = 0.5;       // of full scale
    double rightFrequency = 0.0;  // stereo right channel; 0 = same as left
};

// Interleaved 16-bit samples of the tone, starting at phase 0.
std::vector<std::int16_t> SynthesizeTone(const ToneSpec& spec);
// The tone as an Ogg Vorbis stream; seconds 0 gives a valid stream without
// samples.
std::vector<std::uint8_t> EncodeOggTone(const ToneSpec& spec);
// Any interleaved 16-bit samples as an Ogg Vorbis stream (quality 0.6).
std::vector<std::uint8_t> EncodeOggSamples(const std::vector<std::int16_t>& samples, int channels,
                                           int sampleRate);
