/*
 * Owns the buffers and sums the playing ones into 16-bit stereo. One mutex guards the list, the
 * buffers' playback state and the primary format; Mix holds it for its whole call, so other
 * threads' changes wait for a running mix. The list holds the buffers through unique_ptr, so
 * pointers given out by CreateBuffer stay valid when it grows.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

bool AudioPrimaryBuffer::SetFormat(const AudioFormat& format) {
    if (!(format == kAudioOutputFormat)) {
        return false;
    }
    std::lock_guard lock(mixer_->mutex_);
    mixer_->primaryFormat_ = format;
    return true;
}

AudioFormat AudioPrimaryBuffer::Format() const {
    std::lock_guard lock(mixer_->mutex_);
    return mixer_->primaryFormat_;
}

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

AudioBuffer* AudioMixer::CreateBuffer(const AudioFormat& format, std::uint32_t bytes) {
    if (!IsPlayableFormat(format)) {
        return nullptr;
    }
    // A partial frame is dropped: 4099 bytes of 16-bit stereo make 1024 frames. The format check
    // above has ruled out a block size of zero.
    const std::uint32_t frames = bytes / format.BlockAlign();
    if (frames == 0) {
        return nullptr;
    }
    // The constructor is private to AudioBuffer and its friends, so std::make_unique could not
    // call it.
    std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(this, format, frames));
    AudioBuffer* made = buffer.get();
    std::lock_guard lock(mutex_);
    buffers_.push_back(std::move(buffer));
    return made;
}

std::size_t AudioMixer::BufferCount() const {
    std::lock_guard lock(mutex_);
    return buffers_.size();
}

void AudioMixer::Destroy(AudioBuffer* buffer) {
    std::unique_ptr<AudioBuffer> doomed;
    {
        std::lock_guard lock(mutex_);
        const auto it = std::find_if(buffers_.begin(), buffers_.end(),
                                     [buffer](const auto& b) { return b.get() == buffer; });
        if (it == buffers_.end()) {
            return;
        }
        doomed = std::move(*it);
        buffers_.erase(it);
    }
    // Freed outside the lock so that the output thread never waits on it.
}

void AudioMixer::Mix(std::int16_t* out, std::uint32_t frames) {
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        // The accumulator limits each pass: a request for 2500 frames runs as 1024, 1024 and 452.
        const std::uint32_t n = std::min(frames, kMixChunkFrames);
        std::fill(accumulator_, accumulator_ + 2 * n, 0.0f);
        for (const auto& buffer : buffers_) {
            if (buffer->playing_) {
                buffer->MixInto(accumulator_, n);
            }
        }
        for (std::uint32_t i = 0; i < 2 * n; ++i) {
            // Converting an out-of-range float to int16 is undefined, so loud sums saturate: 30000
            // + 10000 gives 32767.
            const float v = std::clamp(accumulator_[i], -32768.0f, 32767.0f);
            out[i] = static_cast<std::int16_t>(v);
        }
        out += 2 * n;
        frames -= n;
    }
}
