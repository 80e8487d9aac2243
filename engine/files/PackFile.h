#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The ".pck" container: a four-byte magic, then entries {u16 check,
// u16 nameLength, u32 size, UTF-16LE name, data} to the end of the file.
// "data.pck", "music.pck", "save" and the replay files all use it.

inline constexpr char kPackMagic[4] = {'.', 'p', 'c', 'k'};
inline constexpr std::uint32_t kPackEntryHeaderBytes = 8;

// h = h * 31 + unit over the name's UTF-16 units, wrapping; the directory is
// keyed by this value alone.
std::uint32_t PackNameHash(std::u16string_view name);

// The check a well-formed entry at file offset `entryOffset` carries.
inline std::uint16_t PackEntryCheck(std::uint64_t entryOffset, std::uint32_t nameLength,
                                    std::uint32_t size) {
    return static_cast<std::uint16_t>(entryOffset + nameLength + size);
}

struct PackEntry {
    std::uint32_t size = 0;
    std::uint32_t dataOffset = 0;
    std::u16string name;
    std::uint16_t nameLength = 0;
};

// Reads one selected entry at a time, like a small file. Paths are UTF-8.
class PackFileReader {
public:
    PackFileReader() = default;
    PackFileReader(const PackFileReader&) = delete;
    PackFileReader& operator=(const PackFileReader&) = delete;
    virtual ~PackFileReader();

    virtual void Close();
    // True when the whole file was walked. A pack damaged part-way stays open
    // with the entries before the damage. Only regular files are opened.
    virtual bool Open(const std::string& path);
    virtual bool IsOpen() const { return fd_ >= 0; }
    // Selects the first entry whose name hash matches; a miss keeps the
    // current selection.
    virtual bool Find(std::u16string_view name);
    bool Find(const char16_t* name) { return name != nullptr && Find(std::u16string_view(name)); }
    virtual std::uint8_t ReadByte();
    // Reads min(n, what is left) bytes; false when nothing is left or the
    // file cannot deliver them all.
    virtual bool Read(void* buffer, std::uint32_t n);
    // Origin 0 start, 1 current, 2 end; the result is clamped into the entry.
    virtual std::int32_t Seek(std::int32_t offset, std::uint32_t origin);
    virtual std::uint32_t Tell() const { return position_; }

    // Selects the entry and reads all of it, but only when it holds exactly
    // `size` bytes; false (with `out` unspecified) otherwise.
    bool ReadWholeEntry(std::u16string_view name, std::size_t size, std::vector<std::uint8_t>& out);

    std::uint32_t EntrySize() const { return entrySize_; }
    std::uint32_t EntryOffset() const { return entryOffset_; }
    std::size_t EntryCount() const { return directory_.size(); }

    // How the last Open went, for callers that tell the player.
    enum class OpenResult { Whole, CannotOpen, NotAPack, Damaged };
    OpenResult LastOpenResult() const { return openResult_; }
    // With CannotOpen: the errno value, or kNotARegularFile.
    int LastOpenError() const { return openError_; }

private:
    void CloseReader();
    bool Walk(std::uint64_t fileSize);
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t n) const;

    int fd_ = -1;
    std::map<std::int32_t, PackEntry> directory_;
    std::uint32_t position_ = 0;
    std::uint32_t entryOffset_ = 0;
    std::uint32_t entrySize_ = 0;
    OpenResult openResult_ = OpenResult::CannotOpen;
    int openError_ = 0;
};

// Creates a pack and appends entries.
//
// Create writes the named file in place. CreateReplacing writes a temporary
// file beside it (beside the file it links to, for a link) instead, which only Commit puts in the place of the old
// file; on every other way out (an error, Close, destruction) the temporary
// file is removed and the old file stays as it was.
class PackFileWriter {
public:
    PackFileWriter() = default;
    PackFileWriter(const PackFileWriter&) = delete;
    PackFileWriter& operator=(const PackFileWriter&) = delete;
    ~PackFileWriter();

    // Creates or truncates the file and writes the magic; false when either
    // fails.
    bool Create(const std::string& path);
    // Like Create, into `path` + kTemporarySuffix.
    bool CreateReplacing(const std::string& path);
    // False when name or data is null, the name is longer than 65,535
    // units, no file is open, or the write fails.
    bool AddEntry(std::u16string_view name, const void* data, std::uint32_t size);
    bool AddEntry(const char16_t* name, const void* data, std::uint32_t size) {
        return name != nullptr && AddEntry(std::u16string_view(name), data, size);
    }
    // Flushes the file to the disk; false on an error.
    bool Sync();
    // False when any write or the close itself failed. A replacing writer
    // is abandoned: its temporary file is removed and false returned.
    bool Close();
    // Finishes a replacing writer: flushes and closes the temporary file and
    // renames it over the target. True only when every write, the flush,
    // the close and the rename succeeded; otherwise the target is untouched.
    bool Commit();
    bool IsOpen() const { return fd_ >= 0; }
    bool Ok() const { return ok_; }
    // The errno value of the first failure, 0 while there was none.
    int Error() const { return error_; }
    // The file a replacing writer puts its file in the place of: the path it
    // was given, or the file that path links to.
    const std::string& Target() const { return target_; }

    static constexpr const char* kTemporarySuffix = ".tmp";

private:
    bool Open(const std::string& path);
    bool WriteAll(const void* data, std::size_t n);
    void Fail(int error);
    void Discard();

    int fd_ = -1;
    std::uint64_t offset_ = 0;
    bool ok_ = true;
    int error_ = 0;
    std::string target_;     // the file a replacing writer stands in for
    std::string temporary_;  // empty unless replacing
};
