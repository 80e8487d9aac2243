/*
 * Decodes Ogg Vorbis, from memory or from a file, into a wave image in the caller's buffer. Both
 * entry points open a stream and hand it to DecodeOpened, which pulls PCM in pieces through
 * OggReadPcm and closes the stream. For memory input, vorbisfile reads through the MemoryOggStream
 * callbacks, whose position is the only state they share. A result of 0 means that nothing was
 * decoded.
 */
#include "engine/sound/OggDecode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/files/Utf16ToUtf8.h"
#include "engine/sound/WaveImage.h"

namespace {
constexpr std::uint32_t kDecodePiece = 4096;

MemoryOggStream& StreamOf(void* source) { return *static_cast<MemoryOggStream*>(source); }

// Decodes an opened stream into the wave image and closes it. With
// `checkEstimate`, a stream whose whole length (rounded up to seconds) would
// not fit is refused before anything is decoded.
std::uint32_t DecodeOpened(OggVorbis_File& vf, std::uint8_t* out, bool checkEstimate) {
    // The layout found here is the one the header will state, so later pieces are held to it.
    const vorbis_info* info = ov_info(&vf, -1);
    if (info == nullptr || info->channels <= 0) {
        ov_clear(&vf);
        return 0;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    if (checkEstimate) {
        const double seconds = std::ceil(ov_time_total(&vf, -1));
        // Two bytes per sample: 10 seconds of stereo at 44100 Hz need 1764000 bytes plus the
        // header.
        const double estimate = seconds * static_cast<double>(rate) * channels * 2 + kWaveHeaderBytes;
        if (estimate > kWaveImageCapacity) {
            ov_clear(&vf);
            return 0;
        }
    }
    const std::uint32_t room = kWaveImageCapacity - kWaveHeaderBytes;
    std::uint32_t written = 0;
    while (written < room) {
        // The samples go behind the space kept for the header, and the minimum keeps the last
        // piece inside the image.
        const std::uint32_t got = OggReadPcm(vf, out + kWaveHeaderBytes + written,
                                             std::min(kDecodePiece, room - written), channels, rate);
        if (got == 0) {
            break;
        }
        written += got;
    }
    // Written last, because the data size is known only now.
    WriteWaveHeader(out, static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate),
                    written);
    ov_clear(&vf);
    return kWaveHeaderBytes + written;
}
}  // namespace

bool OggSeekTarget(std::int64_t current, std::int64_t end, std::int64_t offset, int origin,
                   std::int64_t& target) {
    std::int64_t base = 0;
    switch (origin) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = current; break;
        case SEEK_END: base = end; break;
        default: return false;
    }
    // The target may lie past the end, where reads give 0, but not before the start. From an end
    // of 1000, SEEK_END with -200 gives 800.
    return !__builtin_add_overflow(base, offset, &target) && target >= 0;
}

std::uint32_t OggReadPcm(OggVorbis_File& vf, std::uint8_t* out, std::uint32_t bytes, int channels,
                         long rate) {
    int link = 0;
    // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. A decoding error ends
    // the sound just as the end of the stream does.
    const long got = ov_read(&vf, reinterpret_cast<char*>(out), static_cast<int>(bytes), 0, 2, 1, &link);
    if (got <= 0) {
        return 0;
    }
    // A chained part in another layout would garble what follows.
    const vorbis_info* part = ov_info(&vf, link);
    if (part == nullptr || part->channels != channels || part->rate != rate) {
        // The rejected samples are already in the buffer, so they are blanked as well as left
        // uncounted.
        std::memset(out, 0, static_cast<std::size_t>(got));
        return 0;
    }
    return static_cast<std::uint32_t>(got);
}

std::size_t MemoryOggStream::Read(void* out, std::size_t size, std::size_t count, void* source) {
    MemoryOggStream& s = StreamOf(source);
    if (out == nullptr || size == 0 || s.position < 0 || s.position >= s.bytes) {
        return 0;
    }
    const auto left = static_cast<std::size_t>(s.bytes - s.position);
    // Dividing avoids an overflow in size * count. With 100 bytes left, a request for 4096 items
    // of size 1 copies 100.
    const std::size_t n = count > left / size ? left : size * count;
    std::memcpy(out, s.data + s.position, n);
    s.position += static_cast<std::int64_t>(n);
    return n / size;
}

int MemoryOggStream::Seek(void* source, std::int64_t offset, int origin) {
    MemoryOggStream& s = StreamOf(source);
    std::int64_t target = 0;
    if (s.position < 0 || !OggSeekTarget(s.position, s.bytes, offset, origin, target)) {
        // A failed seek is final: with the position at -1, later reads give 0 and later seeks
        // fail.
        s.position = -1;
        return -1;
    }
    s.position = target;
    return 0;
}

long MemoryOggStream::Tell(void* source) { return static_cast<long>(StreamOf(source).position); }

// The bytes belong to the caller, so there is nothing to release.
int MemoryOggStream::Close(void*) { return 0; }

std::uint32_t DecodeOggToWav(std::uint8_t* out, const std::uint8_t* ogg, std::uint32_t oggBytes) {
    if (out == nullptr || ogg == nullptr || oggBytes == 0) {
        return 0;
    }
    // The decoder keeps a pointer to this local, so it must be closed before the return;
    // DecodeOpened does that on each of its paths.
    MemoryOggStream stream{ogg, oggBytes, 0};
    const ov_callbacks callbacks{&MemoryOggStream::Read, &MemoryOggStream::Seek,
                                 &MemoryOggStream::Close, &MemoryOggStream::Tell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks) != 0) {
        return 0;
    }
    return DecodeOpened(vf, out, true);
}

std::uint32_t DecodeOggFileToWav(std::uint8_t* out, const char16_t* path) {
    if (out == nullptr || path == nullptr || *path == u'\0') {
        return 0;
    }
    const std::string utf8 = Utf16ToUtf8(path);
    OggVorbis_File vf;
    if (ov_fopen(utf8.c_str(), &vf) != 0) {
        return 0;
    }
    // Without the estimate, a file too long for the image is cut at its capacity instead of
    // refused.
    return DecodeOpened(vf, out, false);
}
