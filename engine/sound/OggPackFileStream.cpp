/*
 * Streams one Ogg Vorbis entry of a pack through vorbisfile, which pulls its bytes through the
 * four callbacks with the pack reader as source. Open selects the entry, lets the library parse
 * its headers and publishes the format. Read then decodes piece by piece and rewinds a looping
 * stream at its end. The library state in vorbis_ counts as live only while open_ is set, and the
 * lock is recursive because Open calls Close, and Read calls Rewind, with it already held.
 */
#include "engine/sound/OggPackFileStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/sound/OggDecode.h"
#include "engine/files/PackFile.h"

namespace {
constexpr std::uint32_t kDecodePiece = 4096;

PackFileReader& PackOf(void* source) { return *static_cast<PackFileReader*>(source); }
}  // namespace

OggPackFileStream::OggPackFileStream(PackFileReader* pack)
    : pack_(pack), vorbis_(std::make_unique<OggVorbis_File>()) {}

OggPackFileStream::~OggPackFileStream() { Close(); }

std::size_t OggPackFileStream::ReadCallback(void* out, std::size_t size, std::size_t count,
                                            void* source) {
    PackFileReader& pack = PackOf(source);
    if (out == nullptr || size == 0 || pack.Tell() >= pack.EntrySize()) {
        return 0;
    }
    const std::size_t left = pack.EntrySize() - pack.Tell();
    // Rounds down to whole items: with 10 bytes left, size 4 and count 5, two items (8 bytes) are
    // read and the last 2 bytes stay unread.
    const std::size_t items = std::min(count, left / size);
    if (items == 0 || !pack.Read(out, static_cast<std::uint32_t>(items * size))) {
        return 0;
    }
    return items;
}

int OggPackFileStream::SeekCallback(void* source, std::int64_t offset, int origin) {
    PackFileReader& pack = PackOf(source);
    std::int64_t target = 0;
    // A target equal to the entry size is accepted, because vorbisfile seeks to the end to measure
    // the stream. The upper limit keeps the cast to 32 bits below exact.
    if (!OggSeekTarget(pack.Tell(), pack.EntrySize(), offset, origin, target) ||
        target > pack.EntrySize() || target > std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    pack.Seek(static_cast<std::int32_t>(target), 0);
    return 0;
}

long OggPackFileStream::TellCallback(void* source) { return static_cast<long>(PackOf(source).Tell()); }

int OggPackFileStream::CloseCallback(void*) { return 0; }

void OggPackFileStream::Close() {
    std::lock_guard lock(mutex_);
    // Without an open stream vorbis_ holds nothing to clear. The base Close resets open_, so a
    // second call skips ov_clear.
    if (open_ != 0) {
        ov_clear(vorbis_.get());
    }
    StreamDecoder::Close();
}

bool OggPackFileStream::Open(const char16_t* name) {
    if (pack_ == nullptr || !pack_->IsOpen() || name == nullptr) {
        return false;
    }
    // The music thread is stopped whenever a piece is opened; the lock only
    // keeps a careless caller from corrupting a read under way.
    std::lock_guard lock(mutex_);
    // The old stream must go before Find selects another entry, since its callbacks read whatever
    // entry is selected. A failed Open therefore still ends the previous piece.
    Close();
    if (!pack_->Find(name)) {
        return false;
    }
    const ov_callbacks callbacks{&ReadCallback, &SeekCallback, &CloseCallback, &TellCallback};
    if (ov_open_callbacks(pack_, vorbis_.get(), nullptr, 0, callbacks) != 0) {
        return false;
    }
    const vorbis_info* info = ov_info(vorbis_.get(), -1);
    if (info == nullptr || info->channels <= 0 ||
        info->channels > std::numeric_limits<std::uint16_t>::max() || info->rate <= 0) {
        // open_ is not set yet, so Close would not free what the library has just opened; it has
        // to be cleared here.
        ov_clear(vorbis_.get());
        return false;
    }
    channels_ = static_cast<std::uint16_t>(info->channels);
    bitsPerSample_ = 16;
    sampleRate_ = static_cast<std::uint32_t>(info->rate);
    open_ = 1;
    return true;
}

bool OggPackFileStream::Read(std::uint8_t* buffer, std::uint32_t bytes, std::uint32_t& written) {
    written = 0;
    std::lock_guard lock(mutex_);
    if (buffer == nullptr || open_ == 0) {
        return false;
    }
    // Silence goes in first, so wherever decoding ends the rest of the buffer is already quiet.
    std::memset(buffer, 0, bytes);
    // Whether anything was decoded since the last rewind: a stream that gives
    // nothing right after one would otherwise be rewound for ever.
    bool progress = true;
    while (written < bytes) {
        const std::uint32_t got = OggReadPcm(*vorbis_, buffer + written,
                                             std::min(kDecodePiece, bytes - written), channels_,
                                             static_cast<long>(sampleRate_));
        if (got > 0) {
            written += got;
            progress = true;
            continue;
        }
        // At the end of a looping stream the first empty result rewinds and clears progress.
        // Decoded data sets it again, while a second empty result in a row leaves the loop.
        if (!Loop() || !progress) {
            break;
        }
        Rewind();
        progress = false;
    }
    return true;
}

void OggPackFileStream::Rewind() {
    std::lock_guard lock(mutex_);
    if (open_ != 0) {
        ov_pcm_seek(vorbis_.get(), 0);
    }
}
