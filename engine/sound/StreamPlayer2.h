#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/sound/StreamDecoder.h"
#include "engine/sound/Thread.h"
#include "platform/audio/AudioFormat.h"

class AudioBuffer;
class AudioMixer;

namespace StreamState {
enum : std::uint32_t {
    Closed = 0,   // no buffer, no thread
    Playing = 1,  // looping through the piece
    Fading = 3,
    Stopped = 4,  // opened and filled, silent, thread running
};
}  // namespace StreamState

// The music player: a looping buffer of one second whose two halves the
// music thread refills from the decoder every 100 ms. Everything but Run is
// called on the main thread. One lock covers the state, the volume, the fade
// and every use of the buffer, so a stop, a refill from the start and a half
// refill never overlap.
class StreamPlayer2 : public Thread {
public:
    static constexpr std::uint32_t kTickMs = 100;

    StreamPlayer2() = default;
    ~StreamPlayer2() override;

    // Stops, then makes a one-second buffer in the decoder's format, fills it
    // from the start and starts the thread, silent (Stopped). False when the
    // decoder or device is missing, the decoder is not open, or the buffer
    // cannot be made or filled.
    bool Open(StreamDecoder* decoder, AudioMixer* device);
    // The remembered decoder's format; false when it is not open.
    bool MakeWaveFormat(AudioFormat& out) const;
    // Loops the piece from where the buffer stands; false when closed.
    bool Play();
    // Joins the thread, closes and forgets the decoder, frees the buffer.
    void Stop();
    // ms <= 100 stops at once and refills from the start; longer fades lower
    // the volume by volume / (ms / 100) per tick and then do the same.
    // False when closed.
    bool FadeOut(std::int32_t ms);
    // Stores and applies a linear volume; false when closed.
    bool SetVolume(float v);
    // Rewinds the decoder and fills the whole buffer from the start.
    bool Prefill();

    std::uint32_t State() const { return state_.load(); }
    float Volume() const;
    float FadeStep() const;
    std::int32_t FadeTime() const;
    // The streaming buffer, null when closed.
    AudioBuffer* Buffer() const;

    void Run() override;

private:
    enum class FillResult { Done, Missing, LockFailed };
    // These run with lock_ held.
    FillResult FillFromStart();
    void FillPart(std::uint32_t offset, std::uint32_t bytes);
    void Tick();
    void ApplyVolume();

    mutable std::mutex lock_;
    AudioBuffer* buffer_ = nullptr;
    StreamDecoder* decoder_ = nullptr;
    std::atomic<std::uint32_t> state_{StreamState::Closed};
    float volume_ = 1.0f;
    float fadeStep_ = 0.1f;
    std::int32_t fadeTime_ = 0;
    // The refill bookkeeping: the size of the first half (whole frames) and
    // which half is due next. A fill from the start makes the first due.
    std::uint32_t half_ = 0;
    bool firstHalfDue_ = true;
};
