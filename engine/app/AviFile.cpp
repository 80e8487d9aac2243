/*
 * Writes an uncompressed AVI with one video stream, frame by frame. Create puts down provisional
 * headers, WriteFrame appends chunks and remembers an index entry for each, and Close adds the
 * index and then overwrites the headers with the final counts and sizes. This works because the
 * headers' length depends on the stream's name and format, not on the counts. moviEnd_ marks where
 * the next chunk goes and moves only after a complete write.
 */
#include "engine/app/AviFile.h"

#include <limits>

#include "engine/files/ByteStream.h"

namespace {
// The first character lands in the lowest byte, so a little-endian write puts the letters in
// reading order: "RIFF" becomes 0x46464952. The array of 5 is four letters and the terminator, and
// the unsigned char step prevents sign extension.
constexpr std::uint32_t FourCc(const char (&c)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(c[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c[3])) << 24;
}

// Equal in value to the key frame flag below but used elsewhere: this one goes into the main
// header, the other into index entries.
constexpr std::uint32_t kAvifHasIndex = 0x10;
constexpr std::uint32_t kAviifKeyFrame = 0x10;
constexpr std::uint32_t kMainHeaderBytes = 56;
constexpr std::uint32_t kStreamHeaderBytes = 56;
constexpr std::uint32_t kIndexEntryBytes = 16;

// RIFF chunks start at even offsets, so an odd payload is followed by one pad byte: 3 takes up 4.
std::uint32_t Even(std::uint32_t n) { return n + (n & 1); }

std::vector<std::uint8_t> NameBytes(const std::string& name) {
    std::vector<std::uint8_t> bytes(name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}
}  // namespace

std::vector<std::uint8_t> AviFile::Headers(const Stream& s, std::uint32_t frames, std::uint32_t riffBytes,
                                           std::uint32_t moviBytes) {
    const std::uint32_t frameBytes = s.format.biSizeImage;
    const std::vector<std::uint8_t> name = NameBytes(s.name);
    const auto nameBytes = static_cast<std::uint32_t>(name.size());
    // Each chunk counts 8 bytes for its tag and size plus its payload, and the leading 4 are the
    // list type. The name "ab" has 3 bytes with its terminator, so its chunk adds 8 + 4 = 12. Any
    // field added below must be counted here too.
    const std::uint32_t strlBytes = 4 + (8 + kStreamHeaderBytes) + (8 + BitmapInfoHeader::kBytes) + (8 + Even(nameBytes));
    const std::uint32_t hdrlBytes = 4 + (8 + kMainHeaderBytes) + (8 + strlBytes);
    // Keeps the division below from failing on a rate of 0.
    const std::uint32_t rate = s.rate == 0 ? 1 : s.rate;

    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    out.U32(FourCc("RIFF"));
    out.U32(riffBytes);
    out.U32(FourCc("AVI "));
    out.U32(FourCc("LIST"));
    out.U32(hdrlBytes);
    out.U32(FourCc("hdrl"));

    out.U32(FourCc("avih"));
    out.U32(kMainHeaderBytes);
    // Whole microseconds, rounded down: a rate of 60 gives 16666.
    out.U32(1000000 / rate);  // microseconds per frame
    out.U32(frameBytes * rate);
    out.U32(0);               // padding granularity
    out.U32(kAvifHasIndex);
    out.U32(frames);
    out.U32(0);               // initial frames
    out.U32(1);               // streams
    out.U32(frameBytes);      // suggested buffer size
    out.I32(s.format.biWidth);
    // A negative height marks a top-down bitmap; this header takes the magnitude.
    out.I32(s.format.biHeight < 0 ? -s.format.biHeight : s.format.biHeight);
    out.Zeros(16);

    out.U32(FourCc("LIST"));
    out.U32(strlBytes);
    out.U32(FourCc("strl"));
    out.U32(FourCc("strh"));
    out.U32(kStreamHeaderBytes);
    out.U32(FourCc("vids"));
    out.U32(FourCc("DIB "));
    out.U32(0);  // flags
    out.U16(0);  // priority
    out.U16(0);  // language
    out.U32(0);  // initial frames
    out.U32(1);  // scale
    out.U32(rate);
    out.U32(0);  // start
    out.U32(frames);
    out.U32(frameBytes);
    out.U32(0xFFFFFFFFu);  // quality: the default
    out.U32(0);            // sample size: frames vary in principle
    out.I16(0);
    out.I16(0);
    out.I16(static_cast<std::int16_t>(s.format.biWidth));
    out.I16(static_cast<std::int16_t>(s.format.biHeight < 0 ? -s.format.biHeight : s.format.biHeight));
    out.U32(FourCc("strf"));
    out.U32(BitmapInfoHeader::kBytes);
    s.format.Write(out);
    out.U32(FourCc("strn"));
    out.U32(nameBytes);
    out.Bytes(name);
    // The pad byte is left out of the chunk's own size but is included in strlBytes.
    if (nameBytes & 1) {
        out.U8(0);
    }

    out.U32(FourCc("LIST"));
    out.U32(moviBytes);
    out.U32(FourCc("movi"));
    return bytes;
}

bool AviFile::Create(const std::string& path, const Stream& stream) {
    // A file still open is finished first, before path_ and stream_ are replaced.
    Close();
    if (stream.format.biSize != BitmapInfoHeader::kBytes || stream.format.biWidth <= 0 ||
        stream.format.biHeight == 0 || stream.format.biSizeImage == 0 || stream.rate == 0) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // No frames yet: the movi list holds just its 4-byte type, and the RIFF size stays 0 until
    // Close.
    const std::vector<std::uint8_t> headers = Headers(stream, 0, 0, 4);
    // Flushed at once, so that a disk that takes nothing shows now.
    if (std::fwrite(headers.data(), 1, headers.size(), file) != headers.size() || std::fflush(file) != 0) {
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    file_ = file;
    path_ = path;
    stream_ = stream;
    index_.clear();
    headerBytes_ = headers.size();
    moviEnd_ = headerBytes_;
    return true;
}

bool AviFile::WriteFrame(const void* pixels, std::uint32_t bytes, bool keyFrame) {
    if (file_ == nullptr || pixels == nullptr || bytes != stream_.format.biSizeImage) {
        return false;
    }
    // RIFF sizes are 32 bits; room is kept for the index that follows.
    const std::uint64_t chunk = 8 + static_cast<std::uint64_t>(Even(bytes));
    // Counts the index as it would be with this frame included: for the first frame, 16 + 8 = 24
    // bytes.
    const std::uint64_t indexBytes = (index_.size() + 1) * kIndexEntryBytes + 8;
    if (moviEnd_ + chunk + indexBytes > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    std::vector<std::uint8_t> header;
    ByteWriter out(header);
    out.U32(FourCc("00db"));
    out.U32(bytes);
    // Seeking to moviEnd_ every time means that a frame that failed halfway is overwritten by the
    // next one.
    if (std::fseek(file_, static_cast<long>(moviEnd_), SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), file_) != header.size() ||
        std::fwrite(pixels, 1, bytes, file_) != bytes ||
        ((bytes & 1) != 0 && std::fputc(0, file_) == EOF)) {
        return false;
    }
    // The offset points at the chunk's tag, not its pixels, and is counted from the same base that
    // Close uses for the list size. It must be taken before moviEnd_ advances.
    index_.push_back({static_cast<std::uint32_t>(moviEnd_ - MoviType()), bytes, keyFrame ? kAviifKeyFrame : 0});
    moviEnd_ += chunk;
    return true;
}

bool AviFile::Close() {
    if (file_ == nullptr) {
        return true;
    }
    std::vector<std::uint8_t> tail;
    ByteWriter out(tail);
    out.U32(FourCc("idx1"));
    out.U32(static_cast<std::uint32_t>(index_.size() * kIndexEntryBytes));
    for (const IndexEntry& e : index_) {
        out.U32(FourCc("00db"));
        out.U32(e.flags);
        out.U32(e.offset);
        out.U32(e.bytes);
    }
    const std::uint64_t moviBytes = moviEnd_ - MoviType();
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    const std::uint64_t riffBytes = moviEnd_ + tail.size() - 8;
    const std::vector<std::uint8_t> headers =
        Headers(stream_, Frames(), static_cast<std::uint32_t>(riffBytes), static_cast<std::uint32_t>(moviBytes));
    bool ok = std::fseek(file_, static_cast<long>(moviEnd_), SEEK_SET) == 0 &&
              std::fwrite(tail.data(), 1, tail.size(), file_) == tail.size() &&
              std::fseek(file_, 0, SEEK_SET) == 0 &&
              std::fwrite(headers.data(), 1, headers.size(), file_) == headers.size();
    // fclose stands first so that the file is closed even after a failed write; its own result
    // counts because buffered data may reach the disk only now.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    index_.clear();
    if (!ok) {
        // A file without a complete index and headers is not kept.
        std::remove(path_.c_str());
    }
    return ok;
}

void AviFile::Discard() {
    if (file_ == nullptr) {
        return;
    }
    // Skips the index and final headers, since the file is deleted anyway.
    std::fclose(file_);
    file_ = nullptr;
    index_.clear();
    std::remove(path_.c_str());
}
