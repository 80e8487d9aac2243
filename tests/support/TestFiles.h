#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/PackFile.h"
#include "support/TempDir.h"

// Files for tests: a private temporary folder, whole-file reads and writes,
// and a plain walk over a pack's bytes that does not use the reader under
// test.
namespace testfiles {

using Bytes = std::vector<std::uint8_t>;

using TempFolder = ::TempDir;

// Makes a folder the working directory for the life of the object.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};

// Caps the size of files this process writes, so that writes past the cap
// fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

inline Bytes ReadFile(const std::string& path) { return ::ReadFile(path); }

inline void WriteFile(const std::string& path, const Bytes& bytes) { ::WriteFile(path, bytes); }

inline std::uint16_t U16At(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
inline std::uint32_t U32At(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

struct RawEntry {
    std::size_t offset = 0;
    std::uint16_t check = 0;
    std::u16string name;
    Bytes data;
};

// The entries of a well-formed pack image, in file order.
inline std::vector<RawEntry> ListEntries(const Bytes& pack) {
    std::vector<RawEntry> entries;
    std::size_t p = 4;
    while (p + 8 <= pack.size()) {
        RawEntry e;
        e.offset = p;
        e.check = U16At(pack, p);
        const std::uint16_t nameLength = U16At(pack, p + 2);
        const std::uint32_t size = U32At(pack, p + 4);
        p += 8;
        for (std::uint16_t i = 0; i < nameLength; ++i, p += 2) {
            e.name.push_back(static_cast<char16_t>(U16At(pack, p)));
        }
        e.data.assign(pack.begin() + static_cast<std::ptrdiff_t>(p),
                      pack.begin() + static_cast<std::ptrdiff_t>(p + size));
        p += size;
        entries.push_back(std::move(e));
    }
    return entries;
}

struct Section {
    std::u16string name;
    Bytes data;
};

// Writes the sections as a pack with the project's writer.
inline bool WritePack(const std::string& path, const std::vector<Section>& sections) {
    std::vector<std::pair<std::u16string, Bytes>> entries;
    for (const Section& s : sections) {
        entries.emplace_back(s.name, s.data);
    }
    return ::WritePack(path, entries);
}

inline std::vector<Section> SectionsOf(const Bytes& pack) {
    std::vector<Section> sections;
    for (RawEntry& e : ListEntries(pack)) {
        sections.push_back(Section{std::move(e.name), std::move(e.data)});
    }
    return sections;
}

}  // namespace testfiles
