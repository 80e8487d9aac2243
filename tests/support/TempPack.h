#pragma once

// A pack file in a temporary folder of its own, written by the game's own
// PackFileWriter and removed with the helper. Tests and benchmarks build
// their fixtures with it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/PackFile.h"

class TempPack {
public:
    TempPack() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                              "/corvane-pack-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            path_ = folder_ + "/data.pck";
        }
    }
    ~TempPack() {
        if (!folder_.empty()) {
            ::unlink(path_.c_str());
            ::rmdir(folder_.c_str());
        }
    }
    TempPack(const TempPack&) = delete;
    TempPack& operator=(const TempPack&) = delete;

    // Queues an entry for the next Open; an entry of the same name is
    // replaced.
    void Add(std::u16string name, std::vector<std::uint8_t> bytes) {
        for (auto& [queued, data] : entries_) {
            if (queued == name) {
                data = std::move(bytes);
                return;
            }
        }
        entries_.emplace_back(std::move(name), std::move(bytes));
    }

    // Writes the pack with every entry queued so far and opens the reader on
    // it; false when either step fails.
    bool Open(PackFileReader& reader) {
        PackFileWriter writer;
        if (folder_.empty() || !writer.Create(path_)) {
            return false;
        }
        const std::uint8_t none = 0;  // the writer wants a buffer even for no bytes
        for (const auto& [name, bytes] : entries_) {
            if (!writer.AddEntry(name, bytes.empty() ? &none : bytes.data(),
                                 static_cast<std::uint32_t>(bytes.size()))) {
                return false;
            }
        }
        return writer.Close() && reader.Open(path_);
    }

    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> entries_;
};
