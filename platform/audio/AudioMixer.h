#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioFormat.h"

class AudioMixer;

// The mixer's output stage. Its format can only be the one the output device
// plays; asking for another fails.
class AudioPrimaryBuffer {
public:
    explicit AudioPrimaryBuffer(AudioMixer* mixer) : mixer_(mixer) {}
    bool SetFormat(const AudioFormat& format);
    AudioFormat Format() const;

private:
    AudioMixer* mixer_;
};

// Mixes every playing buffer into 44.1 kHz 16-bit stereo. Any thread may make,
// play and change buffers while the output thread calls Mix.
class AudioMixer {
public:
    // Frames mixed per pass of the accumulator.
    static constexpr std::uint32_t kMixChunkFrames = 1024;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A silent, stopped buffer of `bytes` bytes (rounded down to whole
    // frames); null when the format is not playable or holds no frame.
    AudioBuffer* CreateBuffer(const AudioFormat& format, std::uint32_t bytes);
    std::size_t BufferCount() const;

    AudioPrimaryBuffer* Primary() { return &primary_; }

    // Writes the next `frames` interleaved stereo frames of the mix and moves
    // every playing buffer on by that much time.
    void Mix(std::int16_t* out, std::uint32_t frames);

private:
    friend class AudioBuffer;
    friend class AudioPrimaryBuffer;
    void Destroy(AudioBuffer* buffer);

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<AudioBuffer>> buffers_;
    AudioPrimaryBuffer primary_{this};
    AudioFormat primaryFormat_ = kAudioOutputFormat;
    float accumulator_[2 * kMixChunkFrames];
};
