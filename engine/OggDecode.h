#pragma once

#include <cstddef>
#include <cstdint>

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
