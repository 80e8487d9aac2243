/*
 * Checks how a stage event is laid out in bytes and how a name is kept in its parameters. One
 * hand-written 40-byte record is the common yardstick: it is read into an event, written back, and
 * compared with what the script writer builds from typed values. The name tests fill the parameter
 * bytes directly or through SetName and then read them back with Name.
 */
#include "stage/StageEvent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/ByteStream.h"
#include "stage/StageScriptWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

StageEvent FromBytes(const Bytes& bytes) {
    ByteReader in(bytes);
    StageEvent event;
    event.Read(in);
    EXPECT_TRUE(in.Ok());
    return event;
}

// Frame -2, id 2001, p0 1.5f, p1 -7, p2 a low byte of 200 over junk, p7 max.
const Bytes kRecord = {
    0xFE, 0xFF, 0xFF, 0xFF,  // frame
    0xD1, 0x07, 0x00, 0x00,  // id
    0x00, 0x00, 0xC0, 0x3F,  // p0
    0xF9, 0xFF, 0xFF, 0xFF,  // p1
    0xC8, 0x11, 0x22, 0x33,  // p2
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0xFF, 0xFF, 0x7F,  // p7
};

TEST(StageEvent, RecordIsFortyLittleEndianBytesReadEachWay) {
    ASSERT_EQ(kRecord.size(), StageEvent::kBytes);
    const StageEvent event = FromBytes(kRecord);
    EXPECT_EQ(event.frame, -2);
    EXPECT_EQ(event.id, 2001);
    EXPECT_EQ(event.F32(0), 1.5f);
    EXPECT_EQ(event.I32(1), -7);
    // The same four bytes read as I32 or U8 give -7 or 0xF9, as U8 takes the lowest byte only.
    EXPECT_EQ(event.U8(1), 0xF9);
    EXPECT_EQ(event.U8(2), 200);
    EXPECT_EQ(event.I32(2), 0x332211C8);
    EXPECT_EQ(event.I32(7), 0x7FFFFFFF);

    Bytes written;
    ByteWriter out(written);
    event.Write(out);
    EXPECT_EQ(written, kRecord);
}

TEST(StageEvent, WriterBuildsTheSameBytesFromTypedParameters) {
    StageScriptWriter script;
    script.Add(-2, 2001).SetF32(0, 1.5f).SetI32(1, -7).SetI32(2, 0x332211C8).SetI32(7, 0x7FFFFFFF);
    script.Add(9, 30).SetU8(4, 200);
    const Bytes bytes = script.Bytes();
    ASSERT_EQ(bytes.size(), 2 * StageEvent::kBytes);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 40), kRecord);
    // A low-byte parameter clears the rest of its four bytes.
    const StageEvent second = FromBytes(Bytes(bytes.begin() + 40, bytes.end()));
    EXPECT_EQ(second.I32(4), 200);
}

// Parameter bytes for a name given as UTF-16 units, padded with `fill`.
Bytes NameBytes(const std::u16string& units, std::uint8_t fill) {
    Bytes bytes(StageEvent::kParamBytes, fill);
    // With 32 parameter bytes, i stops at 15, since 2 * 15 + 1 = 31; further units would be
    // dropped.
    for (std::size_t i = 0; i < units.size() && 2 * i + 1 < bytes.size(); ++i) {
        // Low byte first, so U+0100 becomes 00 01.
        bytes[2 * i] = static_cast<std::uint8_t>(units[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
    }
    return bytes;
}

TEST(StageEvent, NameNeedsItsTerminatorInsideTheParameters) {
    struct Case {
        const char* what;
        std::u16string units;  // written as they stand, then `fill` bytes
        std::uint8_t fill;
        std::optional<std::u16string> name;
    };
    const std::u16string fifteen = u"abcdefghijklmno";
    // Sixteen units take all 32 bytes, so the zero fill of that case never gets in to act as a
    // terminator.
    const std::u16string sixteen = u"abcdefghijklmnop";
    const Case cases[] = {
        {"plain name", std::u16string(u"bgm1.ogg") + u'\0', 0xAB, u"bgm1.ogg"},
        {"fifteen units and the terminator", fifteen + u'\0', 0xAB, fifteen},
        {"sixteen units leave no room", sixteen, 0, std::nullopt},
        {"no zero anywhere", u"", 0x41, std::nullopt},
        {"empty name", std::u16string(1, u'\0'), 0x41, u""},
        {"units above the byte range", std::u16string(u"曲.ogg") + u'\0', 0, u"曲.ogg"},
        // A zero low byte alone is no terminator.
        {"zero byte inside a unit", std::u16string(u"\u0100x") + u'\0', 0, u"\u0100x"},
    };
    for (const Case& c : cases) {
        StageEvent event;
        const Bytes bytes = NameBytes(c.units, c.fill);
        std::copy(bytes.begin(), bytes.end(), event.params);
        EXPECT_EQ(event.Name(), c.name) << c.what;
    }
}

TEST(StageEvent, SetNameCutsToFifteenUnitsAndClearsTheRest) {
    StageEvent event;
    // Sets bytes 28 to 31 to 0xFF, so the zeros found at 30 and 31 below must come from SetName.
    event.SetI32(7, -1);
    event.SetName(u"a_very_long_music_name.ogg");
    EXPECT_EQ(event.Name(), u"a_very_long_mus");
    EXPECT_EQ(event.params[30], 0);
    EXPECT_EQ(event.params[31], 0);

    // A shorter name over a longer one: six units take bytes 0 to 11, and from 12 on the old
    // name's tail must be gone.
    event.SetName(u"se.ogg");
    EXPECT_EQ(event.Name(), u"se.ogg");
    for (std::size_t i = 12; i < StageEvent::kParamBytes; ++i) {
        EXPECT_EQ(event.params[i], 0) << i;
    }
}

}  // namespace
