#pragma once

#include <cstdint>

// Volumes are attenuations in hundredths of a decibel: 0 plays a buffer as it
// is, kAudioVolumeSilent and below is silence.
inline constexpr std::int32_t kAudioVolumeSilent = -10000;
inline constexpr std::int32_t kAudioVolumeFull = 0;

// The sample rates a buffer may have; the mixer resamples them all to the
// output rate.
inline constexpr std::uint32_t kAudioMinRate = 100;
inline constexpr std::uint32_t kAudioMaxRate = 200000;

// A PCM layout: signed 16-bit little-endian samples, channels interleaved.
struct AudioFormat {
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;

    std::uint16_t BlockAlign() const {
        return static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    }
    std::uint32_t BytesPerSecond() const { return sampleRate * BlockAlign(); }
    bool operator==(const AudioFormat&) const = default;
};

// What the output device plays: 44.1 kHz, 16-bit stereo.
inline constexpr AudioFormat kAudioOutputFormat{44100, 2, 16};

// 16-bit, mono or stereo, at a rate the mixer accepts.
inline bool IsPlayableFormat(const AudioFormat& format) {
    return format.bitsPerSample == 16 && (format.channels == 1 || format.channels == 2) &&
           format.sampleRate >= kAudioMinRate && format.sampleRate <= kAudioMaxRate;
}
