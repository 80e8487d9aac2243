/*
 * Gives tests a uniquely named temporary folder and whole-file helpers for raw bytes and packs.
 * WritePack takes a PackFileWriter through Create, one AddEntry per entry and then Close, and
 * gives up at the first step that fails.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/files/PackFile.h"

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the string holds the real folder name only after
    // this call.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool WritePack(const std::string& path,
               const std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>& entries) {
    PackFileWriter writer;
    if (!writer.Create(path)) {
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        // data() of an empty vector may be null, so an empty entry passes the address of a real
        // byte with a size of 0.
        static const std::uint8_t kNothing = 0;
        if (!writer.AddEntry(std::u16string_view(name), bytes.empty() ? &kNothing : bytes.data(),
                             static_cast<std::uint32_t>(bytes.size()))) {
            return false;
        }
    }
    return writer.Close();
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
