#pragma once

// A pack file in a temporary folder of its own, written by the game's own
// PackFileWriter and removed with the helper. Tests and benchmarks build
// their fixtures with it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/PackFile.h"
#include "support/TempDir.h"

class TempPack {
public:
    TempPack() : path_(folder_.File("data.pck")) {}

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
    bool Open(PackFileReader& reader) { return WritePack(path_, entries_) && reader.Open(path_); }

    const std::string& Path() const { return path_; }

private:
    TempDir folder_;
    std::string path_;
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> entries_;
};
