#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/sound/StreamDecoder.h"

class PackFileReader;
struct OggVorbis_File;

// Decodes an Ogg Vorbis entry of a pack (the music of "music.pck") while it
// plays. Open, Close, Read and Rewind share one recursive lock, so that the
// music thread and the main thread never use the pack reader at once.
class OggPackFileStream : public StreamDecoder {
public:
    explicit OggPackFileStream(PackFileReader* pack);
    ~OggPackFileStream() override;

    void Close() override;
    bool Read(std::uint8_t* buffer, std::uint32_t bytes, std::uint32_t& written) override;
    void Rewind() override;
    // Closes the current piece and opens the entry `name`; false when the
    // pack is closed, the entry is missing or is no Ogg Vorbis stream.
    virtual bool Open(const char16_t* name);

    // The decoder's callbacks over the selected entry, `source` being the
    // PackFileReader*. Read returns whole items that lie inside the entry (0
    // for item size 0 or a failed read); Seek refuses, without moving, any
    // target outside the entry and returns 0 otherwise.
    static std::size_t ReadCallback(void* out, std::size_t size, std::size_t count, void* source);
    static int SeekCallback(void* source, std::int64_t offset, int origin);
    static long TellCallback(void* source);
    static int CloseCallback(void* source);

private:
    PackFileReader* pack_;
    std::unique_ptr<OggVorbis_File> vorbis_;
    std::recursive_mutex mutex_;
};
