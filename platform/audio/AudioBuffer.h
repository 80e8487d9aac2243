#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioFormat.h"

class AudioMixer;

// A locked region of a buffer: the part up to the buffer's end and the part
// that wrapped round to its start (empty when nothing wrapped).
struct AudioLockedRegion {
    std::uint8_t* first = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint8_t* second = nullptr;
    std::uint32_t secondBytes = 0;
};

// Samples the mixer plays: a whole sound played once, or a looping stream
// whose parts are refilled while it plays. Made and owned by an AudioMixer;
// every operation is safe against the mixing thread.
class AudioBuffer {
public:
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    const AudioFormat& Format() const { return format_; }
    std::uint32_t Bytes() const { return frames_ * format_.BlockAlign(); }

    // Locks `bytes` bytes from `offset`, wrapping round the end. While a
    // region is locked the mixer plays it as silence, so writing into it never
    // races the mix. False when the range does not fit, is not whole frames,
    // or another region is still locked.
    bool Lock(std::uint32_t offset, std::uint32_t bytes, AudioLockedRegion& region);
    bool LockAll(AudioLockedRegion& region) { return Lock(0, Bytes(), region); }
    void Unlock();

    // Plays from the current position, once to the end or looping.
    void Play(bool looping);
    // Stops where it stands; the position stays.
    void Stop();
    bool IsPlaying() const;
    bool IsLooping() const;

    // The play cursor in bytes of the buffer's own format.
    std::uint32_t Position() const;
    // False when the position lies past the end; rounded down to a frame.
    bool SetPosition(std::uint32_t bytes);

    // False (and unchanged) outside kAudioVolumeSilent .. kAudioVolumeFull.
    bool SetVolume(std::int32_t hundredthsOfDb);
    std::int32_t Volume() const;

    // Stops and frees the buffer; the pointer is dead afterwards.
    void Release();

private:
    friend class AudioMixer;
    AudioBuffer(AudioMixer* mixer, const AudioFormat& format, std::uint32_t frames);

    // Adds `frames` output frames of this buffer into the stereo accumulator
    // and advances the cursor. Called by the mixer with its lock held.
    void MixInto(float* accumulator, std::uint32_t frames);
    float SampleAt(std::uint64_t frame, int channel) const;
    bool IsFrameLocked(std::uint64_t frame) const;

    AudioMixer* mixer_;
    AudioFormat format_;
    std::uint32_t frames_;
    std::vector<std::int16_t> samples_;
    // The cursor in source frames, 32.32 fixed point, and its advance per
    // output frame.
    std::uint64_t cursor_ = 0;
    std::uint64_t step_;
    float gain_ = 1.0f;
    std::int32_t volume_ = kAudioVolumeFull;
    bool playing_ = false;
    bool looping_ = false;
    bool locked_ = false;
    std::uint32_t lockBegin_ = 0;  // frames
    std::uint32_t lockFrames_ = 0;
};
