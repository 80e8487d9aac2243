#pragma once

#include <atomic>
#include <cstdint>

// A source of 16-bit PCM for the music player. Read and Rewind run on the
// music thread, so implementations serialise them (and Close) with a lock.
class StreamDecoder {
public:
    StreamDecoder() = default;
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;
    virtual ~StreamDecoder() = default;

    // Clears loop, open and the format.
    virtual void Close();
    // Fills `bytes` bytes: decoded samples, then silence. At the end of the
    // stream a looping decoder starts again from the beginning. `written` is
    // the number of decoded bytes; false when nothing is open.
    virtual bool Read(std::uint8_t* buffer, std::uint32_t bytes, std::uint32_t& written) = 0;
    virtual void Rewind() = 0;

    bool IsOpen() const { return open_ != 0; }
    bool Loop() const { return loop_.load() != 0; }
    void SetLoop(bool loop) { loop_.store(loop ? 1 : 0); }
    std::uint16_t Channels() const { return channels_; }
    std::uint16_t BitsPerSample() const { return bitsPerSample_; }
    std::uint32_t SampleRate() const { return sampleRate_; }

protected:
    // Set by the main thread while the music thread reads.
    std::atomic<std::uint8_t> loop_{0};
    std::uint8_t open_ = 0;
    std::uint16_t channels_ = 0;
    std::uint16_t bitsPerSample_ = 0;
    std::uint32_t sampleRate_ = 0;
};
