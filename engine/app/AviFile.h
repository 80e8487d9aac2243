#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/image/BitmapInfoHeader.h"

// An AVI 1.0 file of one uncompressed video stream ("vids", handler "DIB "),
// written as frames arrive: the headers, a "movi" list of "00db" chunks and
// an "idx1" index. The sizes and frame counts in the headers are filled in
// when the file is closed.
class AviFile {
public:
    struct Stream {
        BitmapInfoHeader format;       // one frame's image
        std::uint32_t rate = 60;       // frames per second (scale 1)
        std::uint32_t length = 0;      // frames the stream says it will have
        std::string name;              // the stream's name ("strn")
    };

    AviFile() = default;
    AviFile(const AviFile&) = delete;
    AviFile& operator=(const AviFile&) = delete;
    ~AviFile() { Close(); }

    // Creates (or replaces) the file and writes its headers. False, with no
    // file open and no file left, when the file cannot be made or written
    // or the format is not a DIB.
    bool Create(const std::string& path, const Stream& stream);
    // Appends one frame of exactly the format's image size, flagged as a key
    // frame in the index. False, with nothing counted, when it is not written.
    bool WriteFrame(const void* pixels, std::uint32_t bytes, bool keyFrame);
    // Writes the index and the final sizes and closes the file; false when
    // any of it failed. Nothing when no file is open.
    bool Close();
    // Closes the file and removes it: a movie that could not be written is
    // no movie.
    void Discard();

    bool IsOpen() const { return file_ != nullptr; }
    std::uint32_t Frames() const { return static_cast<std::uint32_t>(index_.size()); }

    // The header bytes for a stream and a frame count, as they stand at the
    // start of the file (before the first "00db" chunk).
    static std::vector<std::uint8_t> Headers(const Stream& stream, std::uint32_t frames,
                                             std::uint32_t riffBytes, std::uint32_t moviBytes);

private:
    struct IndexEntry {
        std::uint32_t offset;  // of the chunk, from the "movi" list's type
        std::uint32_t bytes;
        std::uint32_t flags;
    };

    // The "movi" list's type, which chunk offsets count from, ends the headers.
    std::uint64_t MoviType() const { return headerBytes_ - 4; }

    std::FILE* file_ = nullptr;
    std::string path_;
    Stream stream_;
    std::vector<IndexEntry> index_;
    std::uint64_t headerBytes_ = 0;
    std::uint64_t moviEnd_ = 0;  // file offset after the last chunk
};
