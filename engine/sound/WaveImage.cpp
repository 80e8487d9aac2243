/*
 * Builds and parses RIFF WAVE images in memory. The writer lays out one fixed header for 16-bit
 * PCM. The reader checks the outer form, then walks the chunks with a single advancing position,
 * first to the format and from there on to the samples. It copies the format fields out but keeps
 * only a pointer to the samples, so the image has to stay in memory for as long as they are used.
 */
#include "engine/sound/WaveImage.h"

#include <cstring>
#include <span>
#include <vector>

#include "engine/files/ByteStream.h"

void WriteWaveHeader(std::uint8_t* out, std::uint16_t channels, std::uint32_t sampleRate,
                     std::uint32_t dataBytes) {
    // Two bytes for each channel: stereo gives 4 and, at 44100 Hz, 176400 bytes per second.
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    std::vector<std::uint8_t> header;
    header.reserve(kWaveHeaderBytes);
    ByteWriter w(header);
    w.Bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("RIFF"), 4));
    // The RIFF size leaves out the 8 bytes up to and including itself, so 1000 data bytes give
    // 1036.
    w.U32(36 + dataBytes);
    w.Bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("WAVE"), 4));
    w.Bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("fmt "), 4));
    w.U32(16);
    w.U16(1);
    w.U16(channels);
    w.U32(sampleRate);
    w.U32(sampleRate * blockAlign);
    w.U16(blockAlign);
    w.U16(16);
    w.Bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("data"), 4));
    w.U32(dataBytes);
    std::memcpy(out, header.data(), kWaveHeaderBytes);
}

namespace {
// Putting the bytes together one by one reads little-endian on any host and needs no alignment of
// p.
std::uint32_t U32At(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool IdIs(const std::uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

// Looks for the chunk `id` among the chunks in [pos, end), leaving pos after
// it. Chunks are padded to even sizes.
bool Descend(const std::uint8_t* image, std::uint64_t& pos, std::uint64_t end, const char (&id)[5],
             const std::uint8_t*& body, std::uint32_t& size) {
    // Positions are 64-bit, so adding a chunk size close to 2^32 cannot wrap past the test against
    // end.
    while (pos + 8 <= end) {
        const std::uint8_t* header = image + pos;
        const std::uint32_t chunkSize = U32At(header + 4);
        const std::uint64_t bodyAt = pos + 8;
        if (bodyAt + chunkSize > end) {
            return false;
        }
        // Moved on before the id is compared, so the next search starts behind a chunk that
        // matched. A 5-byte chunk at 12 has its body at 20 and leaves pos at 26. If the last chunk
        // lacks its pad byte, pos ends one past end and the loop stops.
        pos = bodyAt + chunkSize + (chunkSize & 1u);
        if (IdIs(header, id)) {
            body = image + bodyAt;
            size = chunkSize;
            return true;
        }
    }
    return false;
}
}  // namespace

bool WaveReader::Open(const std::uint8_t* image, std::uint32_t bytes) {
    *this = WaveReader{};
    if (image == nullptr || bytes < 12 || !IdIs(image, "RIFF") || !IdIs(image + 8, "WAVE")) {
        return false;
    }
    // A RIFF size that claims more than the image holds is cut to the image.
    std::uint64_t end = std::uint64_t{8} + U32At(image + 4);
    if (end > bytes) {
        end = bytes;
    }
    std::uint64_t pos = 12;
    const std::uint8_t* fmt = nullptr;
    std::uint32_t fmtBytes = 0;
    if (!Descend(image, pos, end, "fmt ", fmt, fmtBytes) || fmtBytes < 16) {
        return false;
    }
    ByteReader r(std::span<const std::uint8_t>(fmt, 16));
    WaveFormat format;
    format.formatTag = r.U16();
    format.channels = r.U16();
    format.samplesPerSec = r.U32();
    format.avgBytesPerSec = r.U32();
    format.blockAlign = r.U16();
    format.bitsPerSample = r.U16();
    const std::uint8_t* data = nullptr;
    std::uint32_t dataBytes = 0;
    if (!Descend(image, pos, end, "data", data, dataBytes)) {
        return false;
    }
    // The members are set only once both chunks are found; after a failure the reader stays in its
    // reset, empty state.
    format_ = format;
    data_ = data;
    dataBytes_ = dataBytes;
    return true;
}
