#pragma once

#include <cstddef>
#include <cstdint>

struct OggVorbis_File;

// The decoder's data source when the Ogg Vorbis bytes are in memory.
struct MemoryOggStream {
    const std::uint8_t* data = nullptr;
    std::uint32_t bytes = 0;
    std::int64_t position = 0;  // -1 after a failed seek

    // The decoder's read callbacks, with `source` a MemoryOggStream*. Read
    // copies up to size * count bytes and returns whole items (0 for item
    // size 0, a failed stream or a position at or past the end); Seek returns
    // 0, or -1 for an unknown origin, a negative target or a failed stream;
    // Tell returns the position; Close does nothing.
    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* source);
    static int Seek(void* source, std::int64_t offset, int origin);
    static long Tell(void* source);
    static int Close(void* source);
};

// Decodes Ogg Vorbis held in memory into a wave image at `out` (room for
// kWaveImageCapacity bytes). Returns the image's size (44 + sample bytes), or
// 0 when the stream cannot be opened or its estimated size does not fit.
std::uint32_t DecodeOggToWav(std::uint8_t* out, const std::uint8_t* ogg, std::uint32_t oggBytes);

// The same from a file (UTF-16 path), without the size estimate: a longer
// sound is cut at the capacity.
std::uint32_t DecodeOggFileToWav(std::uint8_t* out, const char16_t* path);

// The two pieces the decoders share. OggSeekTarget turns a seek of the
// decoder's callbacks into an absolute position: false for an unknown origin
// or a target before the start. OggReadPcm decodes up to `bytes` bytes of
// 16-bit little-endian PCM and returns how many, or 0 at the end of the
// stream, on a decoder error, or where a chained part changes the layout.
bool OggSeekTarget(std::int64_t current, std::int64_t end, std::int64_t offset, int origin,
                   std::int64_t& target);
std::uint32_t OggReadPcm(OggVorbis_File& vf, std::uint8_t* out, std::uint32_t bytes, int channels,
                         long rate);
