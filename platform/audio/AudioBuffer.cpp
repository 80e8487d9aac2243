/*
 * Holds one sound's 16-bit samples and resamples them into the mixer's float accumulator. Changes
 * to cursor, gain and flags are made under the mixer's mutex, which Mix holds while it runs
 * MixInto, so they take effect between Mix calls and not inside one. A writer calls Lock, fills
 * the one or two parts it gets, then calls Unlock; until then SampleAt gives silence for those
 * frames. A sound that does not loop clears its own playing flag when it runs out.
 */
#include "platform/audio/AudioBuffer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/audio/AudioMixer.h"

static_assert(std::endian::native == std::endian::little,
              "buffers hand out their samples as little-endian bytes");

namespace {
// One whole source frame in 32.32 fixed point: the high half of the cursor is the frame number,
// the low half the fraction.
constexpr std::uint64_t kFrameOne = std::uint64_t{1} << 32;
constexpr float kFractionScale = 1.0f / 4294967296.0f;

// Amplitude drops tenfold per 20 dB, which is 2000 units: 0 gives 1.0, -2000 gives 0.1. The floor
// is cut to exactly zero because the formula would still leave 0.00001 at -10000.
float GainOf(std::int32_t hundredthsOfDb) {
    if (hundredthsOfDb <= kAudioVolumeSilent) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, hundredthsOfDb / 2000.0));
}
}  // namespace

// The step is the source rate over the output rate: 22050 Hz advances half a source frame per
// output frame, 44100 Hz exactly one.
AudioBuffer::AudioBuffer(AudioMixer* mixer, const AudioFormat& format, std::uint32_t frames)
    : mixer_(mixer),
      format_(format),
      frames_(frames),
      samples_(std::size_t{frames} * format.channels, 0),
      step_((std::uint64_t{format.sampleRate} << 32) / kAudioOutputFormat.sampleRate) {}

bool AudioBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, AudioLockedRegion& region) {
    region = AudioLockedRegion{};
    const std::uint32_t block = format_.BlockAlign();
    const std::uint32_t size = Bytes();
    // With `bytes` no larger than the buffer, the range wraps at most once and the two parts
    // cannot overlap.
    if (bytes == 0 || bytes > size || offset >= size || offset % block != 0 || bytes % block != 0) {
        return false;
    }
    std::lock_guard lock(mixer_->mutex_);
    if (locked_) {
        return false;
    }
    auto* data = reinterpret_cast<std::uint8_t*>(samples_.data());
    region.first = data + offset;
    // In a 4000-byte buffer, 2000 bytes from offset 3000 become 1000 bytes at 3000 and 1000 at the
    // start.
    region.firstBytes = std::min(bytes, size - offset);
    if (bytes > region.firstBytes) {
        region.second = data;
        region.secondBytes = bytes - region.firstBytes;
    }
    locked_ = true;
    lockBegin_ = offset / block;
    lockFrames_ = bytes / block;
    return true;
}

void AudioBuffer::Unlock() {
    std::lock_guard lock(mixer_->mutex_);
    locked_ = false;
}

void AudioBuffer::Play(bool looping) {
    std::lock_guard lock(mixer_->mutex_);
    playing_ = true;
    looping_ = looping;
}

void AudioBuffer::Stop() {
    std::lock_guard lock(mixer_->mutex_);
    playing_ = false;
}

bool AudioBuffer::IsPlaying() const {
    std::lock_guard lock(mixer_->mutex_);
    return playing_;
}

bool AudioBuffer::IsLooping() const {
    std::lock_guard lock(mixer_->mutex_);
    return looping_;
}

std::uint32_t AudioBuffer::Position() const {
    std::lock_guard lock(mixer_->mutex_);
    // MixInto can leave the cursor at or beyond the end until its next pass, so the reported value
    // is capped at the buffer's size.
    const std::uint64_t frame = std::min<std::uint64_t>(cursor_ >> 32, frames_);
    return static_cast<std::uint32_t>(frame) * format_.BlockAlign();
}

bool AudioBuffer::SetPosition(std::uint32_t bytes) {
    if (bytes > Bytes()) {
        return false;
    }
    std::lock_guard lock(mixer_->mutex_);
    // The end itself is accepted: the next mix then wraps to frame 0 when looping, or stops the
    // buffer.
    cursor_ = std::uint64_t{bytes / format_.BlockAlign()} << 32;
    return true;
}

bool AudioBuffer::SetVolume(std::int32_t hundredthsOfDb) {
    if (hundredthsOfDb < kAudioVolumeSilent || hundredthsOfDb > kAudioVolumeFull) {
        return false;
    }
    const float gain = GainOf(hundredthsOfDb);
    std::lock_guard lock(mixer_->mutex_);
    volume_ = hundredthsOfDb;
    gain_ = gain;
    return true;
}

std::int32_t AudioBuffer::Volume() const {
    std::lock_guard lock(mixer_->mutex_);
    return volume_;
}

void AudioBuffer::Release() { mixer_->Destroy(this); }

// Measures how far `frame` lies after the lock's start, going round the end. With 1000 frames and
// 200 locked from 900, frame 50 is 150 on and locked, frame 100 is 200 on and free. Needs `frame`
// below frames_.
bool AudioBuffer::IsFrameLocked(std::uint64_t frame) const {
    const std::uint64_t fromStart =
        frame >= lockBegin_ ? frame - lockBegin_ : frame + frames_ - lockBegin_;
    return fromStart < lockFrames_;
}

float AudioBuffer::SampleAt(std::uint64_t frame, int channel) const {
    // MixInto passes frames_ itself to mean that nothing follows the last frame, so the range test
    // must come before the lookup.
    if (frame >= frames_ || (locked_ && IsFrameLocked(frame))) {
        return 0.0f;
    }
    return samples_[frame * format_.channels + static_cast<std::uint64_t>(channel)];
}

void AudioBuffer::MixInto(float* accumulator, std::uint32_t frames) {
    const std::uint64_t end = std::uint64_t{frames_} * kFrameOne;
    const bool stereo = format_.channels == 2;
    for (std::uint32_t i = 0; i < frames; ++i) {
        if (cursor_ >= end) {
            if (!looping_) {
                // The rest of the accumulator is left as it is, and the rewind lets the next Play
                // start from the beginning.
                playing_ = false;
                cursor_ = 0;
                return;
            }
            // Taking the remainder keeps the overshoot past the end, so a loop does not drift in
            // time as it would if reset to 0.
            cursor_ %= end;
        }
        const std::uint64_t frame = cursor_ >> 32;
        const float t = static_cast<float>(cursor_ & (kFrameOne - 1)) * kFractionScale;
        // Linear interpolation; a looping buffer interpolates across its seam.
        const std::uint64_t next = frame + 1 < frames_ ? frame + 1 : (looping_ ? 0 : frames_);
        const float l0 = SampleAt(frame, 0);
        const float left = gain_ * (l0 + (SampleAt(next, 0) - l0) * t);
        float right = left;
        if (stereo) {
            const float r0 = SampleAt(frame, 1);
            right = gain_ * (r0 + (SampleAt(next, 1) - r0) * t);
        }
        accumulator[2 * i] += left;
        accumulator[2 * i + 1] += right;
        cursor_ += step_;
    }
}
