// Opens any bytes as a pack and reads every entry it lists, through Find,
// Read, ReadByte and Seek, checking that nothing leaves the selected entry.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/PackFile.h"
#include "fuzz/FuzzInput.h"

namespace {

// The names the bytes claim, found without trusting any length.
std::vector<std::u16string> ClaimedNames(const std::uint8_t* data, std::size_t size) {
    std::vector<std::u16string> names;
    // The walk begins after the first four bytes and takes each record as eight bytes of fields,
    // then the name, then the entry's data. At most 64 names are kept, which bounds the work one
    // input can cause.
    std::size_t p = 4;
    while (p + 8 <= size && names.size() < 64) {
        const std::size_t nameLength = data[p + 2] | data[p + 3] << 8;
        const std::uint64_t entrySize = data[p + 4] | data[p + 5] << 8 | data[p + 6] << 16 |
                                        static_cast<std::uint64_t>(data[p + 7]) << 24;
        p += 8;
        std::u16string name;
        // The length counts 16-bit units, so each step takes two bytes. A claimed 65535 units
        // still yields no more than the input holds.
        for (std::size_t i = 0; i < nameLength && p + 1 < size; ++i, p += 2) {
            name.push_back(static_cast<char16_t>(data[p] | data[p + 1] << 8));
        }
        names.push_back(name);
        // The claimed size is cut to the input's size before it is added, so a value near 4 GB
        // cannot wrap p on a 32-bit build; a p past the end just stops the loop.
        p += static_cast<std::size_t>(std::min<std::uint64_t>(entrySize, size));
    }
    return names;
}

// Expects an entry that Find has just selected, so that the cursor is at 0. The salt varies the
// read lengths and two of the seek offsets.
void ReadEntry(PackFileReader& reader, std::uint32_t salt) {
    const std::uint32_t size = reader.EntrySize();
    FUZZ_CHECK(reader.Tell() == 0);
    std::vector<std::uint8_t> buffer(std::min<std::uint32_t>(size, 1u << 16) + 16);
    // Reads of a few lengths, each cut to what is left.
    std::uint32_t step = 1 + salt % 97;
    while (reader.Tell() < size && reader.Tell() < buffer.size() - 16) {
        const std::uint32_t before = reader.Tell();
        const std::uint32_t n = std::min<std::uint32_t>(step, static_cast<std::uint32_t>(buffer.size() - 16 - before));
        if (!reader.Read(buffer.data() + before, n)) {
            break;
        }
        FUZZ_CHECK(reader.Tell() > before && reader.Tell() <= size);
        // Salt 0 gives lengths 1, 4, 13, 40, so a large entry takes few reads while small, odd
        // lengths are still tried.
        step = step * 3 + 1;
    }
    const std::int32_t offsets[] = {-5, 0, 1, static_cast<std::int32_t>(salt), -static_cast<std::int32_t>(salt),
                                    static_cast<std::int32_t>(size), INT32_MAX, INT32_MIN};
    for (std::uint32_t origin = 0; origin < 4; ++origin) {
        for (std::int32_t offset : offsets) {
            const std::int32_t at = reader.Seek(offset, origin);
            if (origin > 2) {
                FUZZ_CHECK(at == -1);
                continue;
            }
            FUZZ_CHECK(at >= 0 && static_cast<std::uint32_t>(at) <= size);
            FUZZ_CHECK(reader.Tell() == static_cast<std::uint32_t>(at));
            // The seek may have stopped at the very end, so this also tries a read with no byte
            // left.
            reader.ReadByte();
            FUZZ_CHECK(reader.Tell() <= size);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInputFile file("pack");
    PackFileReader reader;
    const bool whole = reader.Open(file.Write(data, size));
    if (!reader.IsOpen()) {
        FUZZ_CHECK(!whole && reader.EntryCount() == 0 && !reader.Find(u""));
        return 0;
    }
    std::uint32_t salt = size > 4 ? data[4] : 0;
    for (const std::u16string& name : ClaimedNames(data, size)) {
        if (reader.Find(name)) {
            // Adding in 64 bits keeps an offset near 4 GB from wrapping to a small sum and
            // passing.
            FUZZ_CHECK(std::uint64_t{reader.EntryOffset()} + reader.EntrySize() <= size);
            ReadEntry(reader, salt++);
        }
    }
    std::vector<std::uint8_t> whole_entry;
    reader.ReadWholeEntry(u"CONFIG", 212, whole_entry);
    reader.Close();
    FUZZ_CHECK(!reader.IsOpen() && reader.Tell() == 0 && reader.EntrySize() == 0);
    return 0;
}
