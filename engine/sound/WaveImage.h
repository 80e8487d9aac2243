#pragma once

#include <cstdint>

// The in-memory result of decoding a sound: a canonical 44-byte RIFF WAVE
// header, then interleaved signed 16-bit little-endian samples.
inline constexpr std::uint32_t kWaveHeaderBytes = 44;
// The most a decoded sound may take, header included.
inline constexpr std::uint32_t kWaveImageCapacity = 1048576;

// Writes the header for `dataBytes` bytes of 16-bit PCM into out[0..43].
void WriteWaveHeader(std::uint8_t* out, std::uint16_t channels, std::uint32_t sampleRate,
                     std::uint32_t dataBytes);

// The format chunk of a wave image (the fields PCM uses).
struct WaveFormat {
    std::uint16_t formatTag = 0;  // 1 for PCM
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Finds the format and the samples in a RIFF WAVE image held in memory.
class WaveReader {
public:
    // False unless the image is a "RIFF" "WAVE" form holding a "fmt " chunk
    // of at least 16 bytes and, after it, a "data" chunk, all inside the image.
    bool Open(const std::uint8_t* image, std::uint32_t bytes);

    const WaveFormat& Format() const { return format_; }
    const std::uint8_t* Data() const { return data_; }
    std::uint32_t DataBytes() const { return dataBytes_; }

private:
    WaveFormat format_;
    const std::uint8_t* data_ = nullptr;
    std::uint32_t dataBytes_ = 0;
};
