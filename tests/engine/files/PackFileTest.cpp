/*
 * Tests the pack reader and writer against real files in a temporary folder. A pack is the magic
 * .pck followed by entries: a 16-bit check, a 16-bit name length, a 32-bit size, the UTF-16 name
 * and the data. Open walks the entries into a directory keyed by name hash, Find selects one, and
 * Read, Seek and Tell then work inside it. Many tests patch bytes at computed offsets and expect
 * the walk to stop at the damage while earlier entries stay usable. The writer tests cover
 * refusals, write errors and replacement through a temporary file.
 */
#include "engine/files/PackFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <numeric>

#include "engine/files/RegularFile.h"
#include "support/TestFiles.h"

namespace {

using testfiles::Bytes;
using testfiles::Section;

// Counting bytes make a wrong offset visible in what is read. Values wrap after 255, so
// Pattern(300, 7) reaches 0 at index 249.
Bytes Pattern(std::size_t n, std::uint8_t start) {
    Bytes b(n);
    std::iota(b.begin(), b.end(), start);
    return b;
}

// Reads from the current position, so call it right after Find. An empty entry is skipped because
// Read returns false when nothing is left.
Bytes ReadAll(PackFileReader& reader) {
    Bytes out(reader.EntrySize());
    if (!out.empty()) {
        EXPECT_TRUE(reader.Read(out.data(), static_cast<std::uint32_t>(out.size())));
    }
    return out;
}

class PackFileTest : public ::testing::Test {
protected:
    std::string Write(const std::vector<Section>& sections) {
        EXPECT_TRUE(testfiles::WritePack(path, sections));
        return path;
    }

    testfiles::TempFolder folder;
    // Initialised from folder, which therefore has to be declared before it.
    std::string path = folder.File("test.pck");
    PackFileReader reader;
};

TEST_F(PackFileTest, MagicOnlyOpensEmpty) {
    testfiles::WriteFile(path, {'.', 'p', 'c', 'k'});
    // A pack without entries is whole, not damaged.
    EXPECT_TRUE(reader.Open(path));
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.EntryCount(), 0u);
    EXPECT_FALSE(reader.Find(u"CONFIG"));
    EXPECT_FALSE(reader.Find(u""));
}

TEST_F(PackFileTest, MissingFileAndWrongMagicLeaveTheReaderClosed) {
    EXPECT_FALSE(reader.Open(folder.File("absent.pck")));
    EXPECT_FALSE(reader.IsOpen());
    // An empty file, a magic cut short and one in capitals: the comparison is exact in length and
    // case.
    for (const Bytes& bytes : {Bytes{}, Bytes{'.', 'p', 'c'}, Bytes{'.', 'P', 'C', 'K', 0, 0, 0, 0}}) {
        testfiles::WriteFile(path, bytes);
        EXPECT_FALSE(reader.Open(path));
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_FALSE(reader.Find(u""));
    }
    // A folder is not a pack either.
    EXPECT_FALSE(reader.Open(folder.Path().string()));
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(PackFileTest, EntriesReadBackByName) {
    const Bytes a = Pattern(30, 1), b = Pattern(300, 7);
    Write({{u"common.bmp", a}, {u"title.bin", b}, {u"empty", {}}});
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.EntryCount(), 3u);
    ASSERT_TRUE(reader.Find(u"title.bin"));
    EXPECT_EQ(reader.EntrySize(), 300u);
    EXPECT_EQ(ReadAll(reader), b);
    ASSERT_TRUE(reader.Find(u"common.bmp"));
    EXPECT_EQ(ReadAll(reader), a);
    ASSERT_TRUE(reader.Find(u"empty"));
    EXPECT_EQ(reader.EntrySize(), 0u);
    std::uint8_t byte = 0;
    EXPECT_FALSE(reader.Read(&byte, 1));
    EXPECT_EQ(reader.ReadByte(), 0);
    // The cast selects the pointer form of Find, which answers null with false.
    EXPECT_FALSE(reader.Find(static_cast<const char16_t*>(nullptr)));
}

TEST_F(PackFileTest, FirstEntryOfASharedHashWins) {
    // "Aa" and "BB" both hash to 2112.
    ASSERT_EQ(PackNameHash(u"Aa"), PackNameHash(u"BB"));
    // 65 * 31 + 97 and 66 * 31 + 66 are both 2112. The directory keeps the first entry for that
    // hash, so the name BB leads to the data of Aa and the count is 1.
    Write({{u"Aa", {1, 2, 3}}, {u"BB", {9, 9}}});
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.EntryCount(), 1u);
    for (const char16_t* name : {u"Aa", u"BB"}) {
        ASSERT_TRUE(reader.Find(name));
        EXPECT_EQ(ReadAll(reader), (Bytes{1, 2, 3}));
    }
}

TEST_F(PackFileTest, LookupIsByHashAlone) {
    // A name stops at its first zero unit, so "\0x" hashes like the empty
    // name, and so does any name that wraps to 0.
    EXPECT_EQ(PackNameHash(u""), 0u);
    // The explicit length keeps the unit after the zero in the view; a plain literal would end at
    // the zero and test nothing new.
    EXPECT_EQ(PackNameHash(std::u16string_view(u"\0x", 2)), 0u);
    EXPECT_EQ(PackNameHash(u"ab"), 97u * 31u + 98u);
    Write({{std::u16string(u"\0x", 2), {5}}});
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Find(u""));
    EXPECT_EQ(reader.ReadByte(), 5);
}

TEST_F(PackFileTest, ReadIsCutToWhatIsLeft) {
    Write({{u"data", Pattern(50, 0)}});
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Find(u"data"));
    ASSERT_EQ(reader.Seek(20, 0), 20);
    Bytes buffer(40, 0xEE);
    // 40 bytes are asked for and 50 - 20 = 30 are left. The call succeeds with the shorter amount
    // and leaves the last 10 bytes of the buffer alone, so a caller has to use Tell to learn how
    // much arrived.
    ASSERT_TRUE(reader.Read(buffer.data(), 40));
    EXPECT_EQ(reader.Tell(), 50u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 30), Pattern(30, 20));
    EXPECT_EQ(Bytes(buffer.begin() + 30, buffer.end()), Bytes(10, 0xEE));
    // At the end of the entry a read fails instead of returning zero bytes, and the position stays
    // at 50.
    EXPECT_FALSE(reader.Read(buffer.data(), 40));
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.Tell(), 50u);
}

TEST_F(PackFileTest, SeekClampsIntoTheEntry) {
    // The entry in front gives data a nonzero start in the file. Its bytes begin at 100, so a read
    // that leaves the selected entry would show.
    Write({{u"first", Pattern(8, 100)}, {u"data", Pattern(30, 0)}});
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Find(u"data"));
    struct Case {
        std::int32_t offset;
        std::uint32_t origin;
        std::int32_t expected;
    };
    // Each case starts from position 10.
    const Case cases[] = {{-5, 0, 0}, {10, 2, 30}, {-4, 2, 26}, {5, 1, 15}, {-20, 1, 0},
                          {25, 1, 30}, {12, 0, 12}, {0, 3, -1}, {4, 99, -1}};
    for (const Case& c : cases) {
        ASSERT_EQ(reader.Seek(10, 0), 10);
        EXPECT_EQ(reader.Seek(c.offset, c.origin), c.expected) << c.offset << "," << c.origin;
        // A refused seek must leave the position at 10.
        const std::uint32_t position = c.expected < 0 ? 10u : static_cast<std::uint32_t>(c.expected);
        EXPECT_EQ(reader.Tell(), position);
        // Reads continue from the new position, inside this entry only.
        EXPECT_EQ(reader.ReadByte(), position < 30 ? position : 0u);
    }
}

TEST_F(PackFileTest, AMissedFindKeepsTheSelection) {
    Write({{u"one", Pattern(10, 0)}, {u"two", Pattern(10, 50)}});
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Find(u"two"));
    EXPECT_EQ(reader.ReadByte(), 50);
    EXPECT_EQ(reader.ReadByte(), 51);
    EXPECT_FALSE(reader.Find(u"three"));
    // The position after two reads survives the failed Find, so the next byte is the third one.
    EXPECT_EQ(reader.Tell(), 2u);
    EXPECT_EQ(reader.EntrySize(), 10u);
    EXPECT_EQ(reader.ReadByte(), 52);
}

TEST_F(PackFileTest, FirstConfigEntryCarriesCheck222) {
    Write({{u"CONFIG", Bytes(212, 0)}});
    Bytes bytes = testfiles::ReadFile(path);
    ASSERT_EQ(bytes.size(), 4u + 8u + 12u + 212u);
    // The check is entry offset + name length in units + data size: 4 + 6 + 212 = 222.
    EXPECT_EQ(testfiles::U16At(bytes, 4), 222);
    EXPECT_EQ(testfiles::U16At(bytes, 6), 6);
    EXPECT_EQ(testfiles::U32At(bytes, 8), 212u);
    EXPECT_EQ(testfiles::U16At(bytes, 12), u'C');
    ASSERT_TRUE(reader.Open(path));
    EXPECT_TRUE(reader.Find(u"CONFIG"));
    // One off in either direction is damage.
    for (std::uint16_t check : {221, 223}) {
        // Both values fit in the low byte, and the high byte is already 0, so one byte is enough
        // to patch.
        bytes[4] = static_cast<std::uint8_t>(check);
        testfiles::WriteFile(path, bytes);
        EXPECT_FALSE(reader.Open(path)) << check;
        // Open returns false for damage, yet the reader stays open with the entries found before
        // it, here none. Callers must not take false for closed.
        EXPECT_TRUE(reader.IsOpen());
        EXPECT_FALSE(reader.Find(u"CONFIG"));
    }
}

TEST_F(PackFileTest, CheckWrapsAtSixteenBits) {
    // The second entry starts at 4 + 8 + 2 + 70000 = 70014; its check is
    // (70014 + 1 + 3) mod 65536.
    Write({{u"a", Bytes(70000, 1)}, {u"b", {1, 2, 3}}});
    const Bytes bytes = testfiles::ReadFile(path);
    // 70018 - 65536 = 4482 is what the 16-bit field holds.
    EXPECT_EQ(testfiles::U16At(bytes, 70014), (70014 + 1 + 3) % 65536);
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Find(u"b"));
    EXPECT_EQ(ReadAll(reader), (Bytes{1, 2, 3}));
}

// Damage past the second entry: the walk stops there, Open reports it, and
// the two entries before it stay readable.
struct Damage {
    const char* what;
    // Receives the whole pack and the offset of its third entry, and may change or shorten the
    // bytes in place.
    void (*apply)(Bytes& pack, std::size_t third);
};

// Lowest byte first, the order the pack uses for its header fields.
void SetU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void SetU16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Gives the third entry a new size with a matching check.
void SetSize(Bytes& b, std::size_t third, std::uint32_t size) {
    SetU32(b, third + 4, size);
    // The check has to match the new size; otherwise the walk would stop at the check and the size
    // limits would go untested.
    SetU16(b, third, PackEntryCheck(third, testfiles::U16At(b, third + 2), size));
}

// The third entry has 10 data bytes and ends the file, so size 11 reaches one byte too far. The
// other cases break the check, the name length or the header itself.
const Damage kDamages[] = {
    {"wrong check", [](Bytes& b, std::size_t third) { b[third] ^= 1; }},
    {"data past the end", [](Bytes& b, std::size_t third) { SetSize(b, third, 11); }},
    {"size that wraps 32-bit offsets back to the first entry",
     [](Bytes& b, std::size_t third) {
         // third + 8 + 2 + size == 4 + 2^32: a 32-bit walk would loop.
         SetSize(b, third, static_cast<std::uint32_t>(4 - third - 10));
     }},
    {"name past the end",
     [](Bytes& b, std::size_t third) {
         // 40 units are 80 bytes, while just 12 bytes follow the header: 2 of name and 10 of data.
         SetU16(b, third + 2, 40);
         SetU16(b, third, PackEntryCheck(third, 40, testfiles::U32At(b, third + 4)));
     }},
    {"header cut short", [](Bytes& b, std::size_t third) { b.resize(third + 5); }},
    {"one stray byte", [](Bytes& b, std::size_t third) { b.resize(third + 1); }},
};

TEST_F(PackFileTest, DamagedThirdEntryKeepsTheFirstTwo) {
    Write({{u"one", Pattern(10, 0)}, {u"two", Pattern(20, 100)}, {u"x", Pattern(10, 200)}});
    const Bytes good = testfiles::ReadFile(path);
    // 4 + (8 + 6 + 10) + (8 + 6 + 20) = 62 for the entries written above.
    const std::size_t third = testfiles::ListEntries(good)[2].offset;
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        Bytes bad = good;
        damage.apply(bad, third);
        testfiles::WriteFile(path, bad);
        // The same reader is used throughout, so a new Open also has to replace the directory of
        // the previous case.
        EXPECT_FALSE(reader.Open(path));
        EXPECT_TRUE(reader.IsOpen());
        EXPECT_EQ(reader.EntryCount(), 2u);
        ASSERT_TRUE(reader.Find(u"one"));
        EXPECT_EQ(ReadAll(reader), Pattern(10, 0));
        ASSERT_TRUE(reader.Find(u"two"));
        EXPECT_EQ(ReadAll(reader), Pattern(20, 100));
        EXPECT_FALSE(reader.Find(u"x"));
    }
}

TEST_F(PackFileTest, ReadFailsWhenTheFileShrinksUnderneath) {
    Write({{u"data", Pattern(100, 0)}});
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Find(u"data"));
    // Magic 4, header 8, name 8 and the first 40 data bytes remain, while the directory still says
    // 100.
    std::filesystem::resize_file(path, 4 + 8 + 8 + 40);
    Bytes buffer(100, 0);
    EXPECT_FALSE(reader.Read(buffer.data(), 100));
    // A failed read does not move the position, so the caller can retry with a smaller amount.
    EXPECT_EQ(reader.Tell(), 0u);
    // What is still there reads normally.
    ASSERT_TRUE(reader.Read(buffer.data(), 40));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 40), Pattern(40, 0));
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.Tell(), 40u);
}

TEST_F(PackFileTest, ClosedReaderRefusesEverything) {
    Write({{u"data", Pattern(10, 0)}});
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Find(u"data"));
    ASSERT_EQ(reader.Seek(3, 0), 3);
    // Closing drops the selection and the directory as well: position and size go back to 0, and
    // Seek answers -1.
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.EntryCount(), 0u);
    EXPECT_EQ(reader.Tell(), 0u);
    EXPECT_EQ(reader.EntrySize(), 0u);
    EXPECT_FALSE(reader.Find(u"data"));
    std::uint8_t byte = 0;
    EXPECT_FALSE(reader.Read(&byte, 1));
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.Seek(0, 0), -1);
}

TEST_F(PackFileTest, ReopeningForgetsTheOldDirectory) {
    Write({{u"old", {1}}});
    ASSERT_TRUE(reader.Open(path));
    const std::string other = folder.File("other.pck");
    ASSERT_TRUE(testfiles::WritePack(other, {{u"new", {2}}}));
    ASSERT_TRUE(reader.Open(other));
    // The second Open came without a Close, so Open itself has to discard the earlier entries.
    EXPECT_FALSE(reader.Find(u"old"));
    ASSERT_TRUE(reader.Find(u"new"));
    EXPECT_EQ(reader.ReadByte(), 2);
}

TEST_F(PackFileTest, WriterRefusals) {
    PackFileWriter writer;
    const std::uint8_t byte = 1;
    EXPECT_FALSE(writer.AddEntry(u"x", &byte, 1));  // nothing open
    EXPECT_FALSE(writer.Create(folder.File("missing/test.pck")));
    EXPECT_FALSE(writer.IsOpen());
    ASSERT_TRUE(writer.Create(path));
    // Null data is refused even with a size of 0.
    EXPECT_FALSE(writer.AddEntry(u"x", nullptr, 0));
    EXPECT_FALSE(writer.AddEntry(static_cast<const char16_t*>(nullptr), &byte, 1));
    // A name must fit the 16-bit length field.
    const std::u16string longName(65536, u'n');
    EXPECT_FALSE(writer.AddEntry(longName, &byte, 1));
    // 65535 is the largest value of the 16-bit length field. The refusals before this add no
    // entry, so the reader later counts one.
    EXPECT_TRUE(writer.AddEntry(std::u16string(65535, u'n'), &byte, 1));
    EXPECT_TRUE(writer.Close());
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.EntryCount(), 1u);
}

TEST_F(PackFileTest, WriterReportsWriteErrors) {
    PackFileWriter writer;
    ASSERT_TRUE(writer.Create(path));
    {
        // Magic, header, name and data need 4 + 8 + 6 + 100 = 118 bytes, more than the 64 allowed.
        testfiles::FileSizeLimit limit(64);
        const Bytes data(100, 1);
        EXPECT_FALSE(writer.AddEntry(u"big", data.data(), 100));
    }
    // The limit is already lifted here: one failed write leaves the writer failed, and Close
    // reports it again.
    EXPECT_FALSE(writer.Ok());
    EXPECT_FALSE(writer.Close());
}

TEST_F(PackFileTest, ReplacingWriterTouchesTheOldFileOnlyOnCommit) {
    Write({{u"old", {1}}});
    const std::string temporary = path + PackFileWriter::kTemporarySuffix;
    const std::uint8_t byte = 2;
    // Returns nothing, as ASSERT requires. Until the commit the new pack exists under the
    // temporary name beside the old file.
    const auto startNew = [&](PackFileWriter& writer) {
        ASSERT_TRUE(writer.CreateReplacing(path));
        EXPECT_TRUE(std::filesystem::exists(temporary));
        ASSERT_TRUE(writer.AddEntry(u"new", &byte, 1));
    };
    // Finds the present entry last, so the reader is left on it; the ReadByte at the end of this
    // test depends on that.
    const auto expectOnly = [&](const char16_t* present, const char16_t* absent) {
        EXPECT_FALSE(std::filesystem::exists(temporary));
        ASSERT_TRUE(reader.Open(path));
        EXPECT_FALSE(reader.Find(absent));
        EXPECT_TRUE(reader.Find(present));
    };
    {
        // Abandoned by Close, or by destruction: the old file stays.
        PackFileWriter closed, dropped;
        startNew(closed);
        // Close without Commit gives the replacement up and returns false. The temporary file has
        // to disappear as well, as expectOnly checks.
        EXPECT_FALSE(closed.Close());
        startNew(dropped);
    }
    expectOnly(u"old", u"new");
    {
        PackFileWriter failed;
        startNew(failed);
        {
            testfiles::FileSizeLimit limit(16);
            const Bytes data(100, 1);
            EXPECT_FALSE(failed.AddEntry(u"big", data.data(), 100));
        }
        // After a failed AddEntry, Commit refuses, so a partly written pack does not take the
        // place of the old one.
        EXPECT_FALSE(failed.Commit());
    }
    expectOnly(u"old", u"new");
    PackFileWriter committed;
    startNew(committed);
    EXPECT_TRUE(committed.Commit());
    // A successful Commit also closes the writer, so no separate Close is needed.
    EXPECT_FALSE(committed.IsOpen());
    expectOnly(u"new", u"old");
    EXPECT_EQ(reader.ReadByte(), 2);
}

TEST_F(PackFileTest, ReplacingWriterWritesThroughNoLeftoverLink) {
    // A leftover temporary name that points elsewhere is replaced, not
    // written through.
    const std::string victim = folder.File("victim");
    testfiles::WriteFile(victim, {7, 7, 7});
    std::filesystem::create_symlink(victim, path + PackFileWriter::kTemporarySuffix);
    PackFileWriter writer;
    ASSERT_TRUE(writer.CreateReplacing(path));
    const std::uint8_t byte = 2;
    ASSERT_TRUE(writer.AddEntry(u"new", &byte, 1));
    ASSERT_TRUE(writer.Commit());
    // Had the writer followed the link, its output would have replaced these three bytes.
    EXPECT_EQ(testfiles::ReadFile(victim), (Bytes{7, 7, 7}));
    ASSERT_TRUE(reader.Open(path));
    EXPECT_TRUE(reader.Find(u"new"));
}

TEST_F(PackFileTest, OnlyRegularFilesAreOpenedAndEveryOpenSaysHowItWent) {
    using R = PackFileReader::OpenResult;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        R result;
        // Compared with LastOpenError where the open itself fails; the other cases leave it at 0
        // and skip the comparison.
        int error;  // with CannotOpen
    };
    const Case cases[] = {
        {"a whole pack", [](const std::string& p) { testfiles::WritePack(p, {{u"a", {1}}}); }, R::Whole, 0},
        {"a pack with junk after its entry",
         [](const std::string& p) {
             testfiles::WritePack(p, {{u"a", {1}}});
             Bytes b = testfiles::ReadFile(p);
             // One byte is too short for an entry header, so the pack counts as damaged although
             // its one entry is intact.
             b.push_back(9);
             testfiles::WriteFile(p, b);
         },
         R::Damaged, 0},
        {"no magic", [](const std::string& p) { testfiles::WriteFile(p, {'R', 'I', 'F', 'F'}); }, R::NotAPack, 0},
        {"nothing there", [](const std::string&) {}, R::CannotOpen, ENOENT},
        // A FIFO would block an ordinary open until someone writes to it.
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, R::CannotOpen, kNotARegularFile},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, R::CannotOpen, EISDIR},
        {"a link to a FIFO",
         [&](const std::string& p) {
             ::mkfifo(folder.File("fifo").c_str(), 0600);
             // The check has to look at what the link leads to, not at the link.
             std::filesystem::create_symlink(folder.File("fifo"), p);
         },
         R::CannotOpen, kNotARegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The element's distance from the start of the array is its index, which gives each case a
        // fresh path. This works because c is a reference and not a copy.
        const std::string file = folder.File(std::string("case-") + std::to_string(&c - cases));
        c.make(file);
        EXPECT_EQ(reader.Open(file), c.result == R::Whole);
        EXPECT_EQ(reader.LastOpenResult(), c.result);
        // Damaged still leaves the reader open, while CannotOpen and NotAPack leave it closed.
        EXPECT_EQ(reader.IsOpen(), c.result == R::Whole || c.result == R::Damaged);
        if (c.result == R::CannotOpen) {
            EXPECT_EQ(reader.LastOpenError(), c.error);
        }
        if (c.result == R::Damaged) {
            EXPECT_TRUE(reader.Find(u"a"));
        }
    }
}

}  // namespace
