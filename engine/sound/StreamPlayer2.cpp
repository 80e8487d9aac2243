/*
 * Plays music through a looping buffer that a worker thread keeps filled from a decoder. Open
 * makes and fills the buffer and starts the thread, Play makes it sound, and Run calls Tick, which
 * refills the half not being played and advances a fade. Stop undoes all of this and is also the
 * way out of failures. The lock is not recursive, so it must be released before Stop is called.
 */
#include "engine/sound/StreamPlayer2.h"

#include "engine/sound/SoundEffect.h"
#include "platform/audio/AudioMixer.h"

StreamPlayer2::~StreamPlayer2() { Stop(); }

// A fade changes these values on the music thread, so the getters take the lock.
float StreamPlayer2::Volume() const {
    std::lock_guard lock(lock_);
    return volume_;
}

float StreamPlayer2::FadeStep() const {
    std::lock_guard lock(lock_);
    return fadeStep_;
}

std::int32_t StreamPlayer2::FadeTime() const {
    std::lock_guard lock(lock_);
    return fadeTime_;
}

AudioBuffer* StreamPlayer2::Buffer() const {
    std::lock_guard lock(lock_);
    return buffer_;
}

// Takes no lock, because Open calls it with the lock already held.
bool StreamPlayer2::MakeWaveFormat(AudioFormat& out) const {
    if (decoder_ == nullptr || !decoder_->IsOpen()) {
        return false;
    }
    out = AudioFormat{decoder_->SampleRate(), decoder_->Channels(), decoder_->BitsPerSample()};
    return true;
}

bool StreamPlayer2::Open(StreamDecoder* decoder, AudioMixer* device) {
    Stop();
    if (decoder == nullptr || device == nullptr || !decoder->IsOpen()) {
        return false;
    }
    {
        std::lock_guard lock(lock_);
        decoder_ = decoder;
        AudioFormat format;
        if (MakeWaveFormat(format)) {
            buffer_ = device->CreateBuffer(format, format.BytesPerSecond());
        }
        if (buffer_ == nullptr) {
            decoder_ = nullptr;
            return false;
        }
        // Halves of whole frames, whatever the rate.
        const std::uint32_t block = format.BlockAlign();
        // For 11025 Hz 16-bit stereo, 44100 bytes give 22050, rounded down to 22048 so that no
        // 4-byte frame is split. The second half gets the remaining 22052.
        half_ = buffer_->Bytes() / 2 / block * block;
    }
    if (!Prefill()) {
        Stop();
        return false;
    }
    // Set before the thread starts, so that its first tick finds an opened player.
    state_.store(StreamState::Stopped);
    Start();
    return true;
}

bool StreamPlayer2::Play() {
    std::lock_guard lock(lock_);
    if (state_.load() == StreamState::Closed) {
        return false;
    }
    // Closing a decoder clears its loop flag, so it is set on each Play. The volume stays where a
    // fade left it until SetVolume is called.
    decoder_->SetLoop(true);
    buffer_->Play(true);
    state_.store(StreamState::Playing);
    return true;
}

void StreamPlayer2::Stop() {
    {
        std::lock_guard lock(lock_);
        if (state_.load() != StreamState::Closed) {
            state_.store(StreamState::Stopped);
            buffer_->Stop();
        }
    }
    // Always waits for the thread, so nothing below is pulled from under it.
    Join();
    std::lock_guard lock(lock_);
    if (decoder_ != nullptr) {
        decoder_->Close();
        decoder_ = nullptr;
    }
    if (buffer_ != nullptr) {
        buffer_->Release();
        buffer_ = nullptr;
    }
    state_.store(StreamState::Closed);
}

bool StreamPlayer2::FadeOut(std::int32_t ms) {
    std::unique_lock lock(lock_);
    if (state_.load() == StreamState::Closed) {
        return false;
    }
    if (ms <= static_cast<std::int32_t>(kTickMs)) {
        state_.store(StreamState::Stopped);
        buffer_->Stop();
        if (FillFromStart() == FillResult::LockFailed) {
            lock.unlock();
            Stop();
        }
        return true;
    }
    // The time is above 100 ms here, so the whole-number division gives at least 1. A fade of 250
    // ms from volume 0.8 has a step of 0.4 and lowers it on three ticks to 0.4, 0 and -0.4, the
    // last two silent; the fourth tick stops the buffer.
    fadeStep_ = volume_ / static_cast<float>(ms / static_cast<std::int32_t>(kTickMs));
    fadeTime_ = ms;
    state_.store(StreamState::Fading);
    return true;
}

bool StreamPlayer2::SetVolume(float v) {
    std::lock_guard lock(lock_);
    if (state_.load() == StreamState::Closed) {
        return false;
    }
    volume_ = v;
    ApplyVolume();
    return true;
}

void StreamPlayer2::ApplyVolume() { buffer_->SetVolume(VolumeToAttenuation(volume_)); }

bool StreamPlayer2::Prefill() {
    std::unique_lock lock(lock_);
    const FillResult result = FillFromStart();
    if (result == FillResult::LockFailed) {
        lock.unlock();
        Stop();
    }
    return result == FillResult::Done;
}

StreamPlayer2::FillResult StreamPlayer2::FillFromStart() {
    if (decoder_ == nullptr || buffer_ == nullptr) {
        return FillResult::Missing;
    }
    decoder_->Rewind();
    buffer_->SetPosition(0);
    AudioLockedRegion region;
    if (!buffer_->LockAll(region)) {
        return FillResult::LockFailed;
    }
    std::uint32_t written = 0;
    decoder_->Read(region.first, region.firstBytes, written);
    buffer_->Unlock();
    // Playback starts inside the first half, so that half is the next to become free.
    firstHalfDue_ = true;
    return FillResult::Done;
}

// If the lock fails the old samples stay, and Tick still moves on to the other half.
void StreamPlayer2::FillPart(std::uint32_t offset, std::uint32_t bytes) {
    AudioLockedRegion region;
    if (!buffer_->Lock(offset, bytes, region)) {
        return;
    }
    std::uint32_t written = 0;
    decoder_->Read(region.first, region.firstBytes, written);
    buffer_->Unlock();
}

void StreamPlayer2::Tick() {
    const std::uint32_t state = state_.load();
    if (state == StreamState::Stopped) {
        firstHalfDue_ = true;
        return;
    }
    if (state != StreamState::Playing && state != StreamState::Fading) {
        return;
    }
    if (state == StreamState::Fading) {
        // Tested before the volume is lowered, so the last step lasts one tick before the buffer
        // stops.
        if (fadeTime_ <= 0) {
            state_.store(StreamState::Stopped);
            buffer_->Stop();
            // Rewound and filled for the next start. Should the fill fail the
            // player stays stopped; the thread cannot stop itself.
            FillFromStart();
            return;
        }
        volume_ -= fadeStep_;
        ApplyVolume();
        fadeTime_ -= static_cast<std::int32_t>(kTickMs);
    }
    const std::uint32_t position = buffer_->Position();
    // A half is refilled once the play position has left it. With half_ at 88200, position 90000
    // refills the first half; after the wrap, position 1200 refills the second. The flag limits
    // this to one refill per crossing, since the decoder moves on with each read.
    if (firstHalfDue_ && position >= half_) {
        FillPart(0, half_);
        firstHalfDue_ = false;
    } else if (!firstHalfDue_ && position < half_) {
        FillPart(half_, buffer_->Bytes() - half_);
        firstHalfDue_ = true;
    }
}

void StreamPlayer2::Run() {
    do {
        // The guard ends with the loop body, so the lock is free during the sleep and the main
        // thread can get in.
        std::lock_guard lock(lock_);
        Tick();
    } while (Sleep(kTickMs));
}
