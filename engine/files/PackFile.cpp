/*
 * Reads and writes the pack container over raw descriptors. Opening a reader checks the magic and
 * walks the entry headers once into a map from name hash to size and data offset; the data stays
 * on disk. Find then selects one entry, and the read calls move a position inside it with pread,
 * so the descriptor's own offset plays no part. The writer only appends, keeping a running file
 * offset because each entry's check is computed from it, and it remembers the first error. While
 * it replaces a file, the non-empty temporary name marks that mode until Commit or Discard clears
 * it.
 */
#include "engine/files/PackFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/files/RegularFile.h"

// Stops at the first NUL unit, so anything after it does not change the hash. For u"ab" the steps
// give 97, then 97 * 31 + 98 = 3105; an empty name gives 0.
std::uint32_t PackNameHash(std::u16string_view name) {
    std::uint32_t h = 0;
    for (char16_t unit : name) {
        if (unit == u'\0') {
            break;
        }
        h = h * 31u + unit;
    }
    return h;
}

PackFileReader::~PackFileReader() { CloseReader(); }

void PackFileReader::Close() { CloseReader(); }

void PackFileReader::CloseReader() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // openResult_ is left alone here: Open sets its verdict after calling this. With the directory
    // empty and both sizes 0, later finds and reads simply fail.
    directory_.clear();
    position_ = 0;
    entryOffset_ = 0;
    entrySize_ = 0;
}

// Delivers all n bytes or false. pread may return fewer bytes than asked, so the loop goes on from
// where it stopped; reaching the end of the file early (0) is a failure, and the buffer may then
// be partly filled.
bool PackFileReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t n) const {
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (n > 0) {
        const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        out += got;
        offset += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool PackFileReader::Open(const std::string& path) {
    Close();
    // Set before the attempt, so that it is the result that stands when no descriptor comes back.
    openResult_ = OpenResult::CannotOpen;
    fd_ = OpenRegularFileForReading(path, openError_);
    if (fd_ < 0) {
        return false;
    }
    char magic[4] = {};
    struct stat info {};
    // A file shorter than four bytes fails the read and so counts as NotAPack, the same as one
    // with a different magic.
    if (!ReadAt(0, magic, sizeof magic) || std::memcmp(magic, kPackMagic, sizeof magic) != 0 ||
        ::fstat(fd_, &info) != 0) {
        CloseReader();
        openResult_ = OpenResult::NotAPack;
        return false;
    }
    // Damage returns false but keeps the descriptor and the entries found so far; callers tell
    // this case apart with IsOpen().
    const bool whole = Walk(static_cast<std::uint64_t>(info.st_size));
    openResult_ = whole ? OpenResult::Whole : OpenResult::Damaged;
    return whole;
}

bool PackFileReader::Walk(std::uint64_t fileSize) {
    // Offsets are 64-bit so that no size field can wrap the walk back; an
    // entry must lie wholly inside the file and inside the 32-bit offsets
    // the directory keeps. Anything else is damage: the walk stops there.
    std::uint64_t p = sizeof kPackMagic;
    // A file that holds only the magic never enters the loop and is whole with no entries.
    while (p < fileSize) {
        std::uint8_t header[kPackEntryHeaderBytes];
        // One to seven stray bytes after the last entry cannot hold a header and count as damage.
        if (p + kPackEntryHeaderBytes > fileSize || !ReadAt(p, header, sizeof header)) {
            return false;
        }
        const std::uint16_t check = static_cast<std::uint16_t>(header[0] | header[1] << 8);
        const std::uint16_t nameLength = static_cast<std::uint16_t>(header[2] | header[3] << 8);
        // The top byte is cast before its shift because header[7] << 24 would otherwise be done in
        // a signed int.
        const std::uint32_t size = static_cast<std::uint32_t>(header[4]) | header[5] << 8 |
                                   header[6] << 16 | static_cast<std::uint32_t>(header[7]) << 24;
        // The check ties an entry to its place. The first entry lies at 4; with a name of 6 units
        // and 100 data bytes it must carry 4 + 6 + 100 = 110, its data starts at 4 + 8 + 12 = 24
        // and the next entry at 124.
        if (check != PackEntryCheck(p, nameLength, size)) {
            return false;
        }
        const std::uint64_t dataOffset = p + kPackEntryHeaderBytes + 2ull * nameLength;
        const std::uint64_t end = dataOffset + size;
        if (end > fileSize || end > std::numeric_limits<std::uint32_t>::max()) {
            return false;
        }
        // The 16-bit length bounds this buffer to 131,070 bytes.
        std::vector<std::uint8_t> nameBytes(2u * nameLength);
        if (nameLength > 0 && !ReadAt(p + kPackEntryHeaderBytes, nameBytes.data(), nameBytes.size())) {
            return false;
        }
        PackEntry entry;
        entry.size = size;
        entry.dataOffset = static_cast<std::uint32_t>(dataOffset);
        entry.nameLength = nameLength;
        entry.name.resize(nameLength);
        for (std::size_t i = 0; i < nameLength; ++i) {
            entry.name[i] = static_cast<char16_t>(nameBytes[2 * i] | nameBytes[2 * i + 1] << 8);
        }
        // Find makes the same signed cast; the two must agree, or hashes from 2^31 up would be
        // looked up wrongly.
        const auto key = static_cast<std::int32_t>(PackNameHash(entry.name));
        // The first entry of a hash in file order wins.
        directory_.try_emplace(key, std::move(entry));
        p = end;
    }
    return true;
}

// Only the hash is compared, not the stored name. Selecting an entry again also rewinds it to its
// start.
bool PackFileReader::Find(std::u16string_view name) {
    if (fd_ < 0) {
        return false;
    }
    const auto it = directory_.find(static_cast<std::int32_t>(PackNameHash(name)));
    if (it == directory_.end()) {
        return false;
    }
    entryOffset_ = it->second.dataOffset;
    entrySize_ = it->second.size;
    position_ = 0;
    return true;
}

// Returns 0 on failure as well as for a stored zero byte; only a successful read advances Tell().
std::uint8_t PackFileReader::ReadByte() {
    std::uint8_t byte = 0;
    if (fd_ < 0 || position_ >= entrySize_ ||
        !ReadAt(std::uint64_t{entryOffset_} + position_, &byte, 1)) {
        return 0;
    }
    ++position_;
    return byte;
}

bool PackFileReader::Read(void* buffer, std::uint32_t n) {
    if (fd_ < 0 || buffer == nullptr) {
        return false;
    }
    // Cannot wrap: Find, the reads, Seek and CloseReader all keep position_ at or below
    // entrySize_.
    const std::uint32_t left = entrySize_ - position_;
    if (n > left) {
        n = left;
    }
    if (n == 0 || !ReadAt(std::uint64_t{entryOffset_} + position_, buffer, n)) {
        return false;
    }
    // Advanced only after a full read, so a failed one leaves the position where it was.
    position_ += n;
    return true;
}

bool PackFileReader::ReadWholeEntry(std::u16string_view name, std::size_t size,
                                    std::vector<std::uint8_t>& out) {
    if (!Find(name) || entrySize_ != size) {
        return false;
    }
    out.assign(size, 0);
    // Read reports false when there is nothing to deliver, so an expected empty entry has to
    // succeed without it.
    return size == 0 || Read(out.data(), entrySize_);
}

std::int32_t PackFileReader::Seek(std::int32_t offset, std::uint32_t origin) {
    if (fd_ < 0 || origin > 2) {
        return -1;
    }
    // The sum is done in 64 bits so that a negative or large offset cannot wrap before the clamp.
    // In a 100-byte entry at position 40, origin 1 with -60 lands on 0 and with +80 on 100.
    const std::int64_t base = origin == 0 ? 0 : origin == 1 ? position_ : entrySize_;
    std::int64_t target = base + offset;
    if (target < 0) {
        target = 0;
    } else if (target > entrySize_) {
        target = entrySize_;
    }
    position_ = static_cast<std::uint32_t>(target);
    return static_cast<std::int32_t>(position_);
}

PackFileWriter::~PackFileWriter() { Close(); }

// Repeats after short writes and signals. offset_ advances by what the system accepted, so it
// follows the real file length even when a later part fails.
bool PackFileWriter::WriteAll(const void* data, std::size_t n) {
    const auto* in = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        const ssize_t put = ::write(fd_, in, n);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            Fail(put < 0 ? errno : ENOSPC);
            return false;
        }
        in += put;
        n -= static_cast<std::size_t>(put);
        offset_ += static_cast<std::uint64_t>(put);
    }
    return true;
}

// Keeps the first cause; later failures, often consequences of it, do not overwrite it.
void PackFileWriter::Fail(int error) {
    if (ok_) {
        error_ = error;
    }
    ok_ = false;
}

bool PackFileWriter::Open(const std::string& path) {
    ok_ = true;
    error_ = 0;
    offset_ = 0;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail(errno);
        return false;
    }
    // Also moves offset_ to 4, the offset from which the first entry's check is computed.
    if (!WriteAll(kPackMagic, sizeof kPackMagic)) {
        Close();
        return false;
    }
    return true;
}

bool PackFileWriter::Create(const std::string& path) {
    Close();
    return Open(path);
}

bool PackFileWriter::CreateReplacing(const std::string& path) {
    // Must come before the two names are set, because Close clears them through Discard when an
    // earlier replacement is still pending.
    Close();
    // A link is written through: the file it names is replaced, the link
    // stays.
    target_ = ResolveLinks(path);
    temporary_ = target_ + kTemporarySuffix;
    // A leftover from an interrupted run (or a link someone placed there)
    // must not be written through.
    ::unlink(temporary_.c_str());
    if (!Open(temporary_)) {
        Discard();
        return false;
    }
    return true;
}

bool PackFileWriter::AddEntry(std::u16string_view name, const void* data, std::uint32_t size) {
    if (fd_ < 0 || data == nullptr || name.size() > std::numeric_limits<std::uint16_t>::max()) {
        return false;
    }
    const auto nameLength = static_cast<std::uint16_t>(name.size());
    // Taken before the header is written, while offset_ is still the entry's own start, which is
    // the value Walk checks against.
    const std::uint16_t check = PackEntryCheck(offset_, nameLength, size);
    std::vector<std::uint8_t> head;
    head.reserve(kPackEntryHeaderBytes + 2u * nameLength);
    head.push_back(static_cast<std::uint8_t>(check));
    head.push_back(static_cast<std::uint8_t>(check >> 8));
    head.push_back(static_cast<std::uint8_t>(nameLength));
    head.push_back(static_cast<std::uint8_t>(nameLength >> 8));
    // Low byte first: a size of 300 becomes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        head.push_back(static_cast<std::uint8_t>(size >> shift));
    }
    for (std::size_t i = 0; i < nameLength; ++i) {
        head.push_back(static_cast<std::uint8_t>(name[i]));
        head.push_back(static_cast<std::uint8_t>(name[i] >> 8));
    }
    return WriteAll(head.data(), head.size()) && (size == 0 || WriteAll(data, size));
}

bool PackFileWriter::Sync() {
    if (fd_ < 0) {
        Fail(EBADF);
    } else if (::fsync(fd_) != 0) {
        Fail(errno);
    }
    // An earlier failed write keeps this false even when the flush itself succeeds.
    return ok_;
}

// Drops the temporary file and marks the writer failed. error_ is kept, so callers can still ask
// for the cause afterwards.
void PackFileWriter::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
    target_.clear();
    ok_ = false;
}

bool PackFileWriter::Close() {
    if (!temporary_.empty()) {
        Discard();
        return false;
    }
    if (fd_ < 0) {
        // Already closed, so repeated calls report the same outcome.
        return ok_;
    }
    if (::close(fd_) != 0) {
        Fail(errno);
    }
    fd_ = -1;
    return ok_;
}

bool PackFileWriter::Commit() {
    if (temporary_.empty() || fd_ < 0) {
        Fail(EBADF);
        Discard();
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file whose contents were never stored.
    if (ok_ && ::fsync(fd_) != 0) {
        Fail(errno);
    }
    // The descriptor is gone after close whatever it reports.
    if (::close(fd_) != 0) {
        Fail(errno);
    }
    fd_ = -1;
    if (ok_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail(errno);
    }
    if (!ok_) {
        Discard();
        return false;
    }
    // Make the rename itself durable; the new file is complete either way.
    const std::size_t slash = target_.find_last_of('/');
    // "saves/save" gives "saves/", and a bare "save" gives the current folder.
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Clearing the name ends the replacing mode, so a later Close or the destructor does not treat
    // the finished file as abandoned.
    temporary_.clear();
    target_.clear();
    return true;
}
