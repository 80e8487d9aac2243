/*
 * Pins the byte layout of the saved records and the defaults of the play state. A record is
 * written through ByteWriter into a byte vector, checked at fixed offsets, and read back through
 * ByteReader, which must end exactly at the last byte. Multi-byte values are little-endian, and
 * unused bytes are expected as zero. Changing an offset or default asserted here changes what
 * stored data means, so the images act as the format's reference. The closing tests cover
 * clamping, Reset and reading past the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/files/ByteStream.h"
#include "engine/core/Config.h"
#include "engine/core/PlayState.h"
#include "engine/core/PracticeSettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class Record>
Bytes ImageOf(const Record& record) {
    Bytes out;
    ByteWriter writer(out);
    record.Write(writer);
    return out;
}

// Uses EXPECT, because gtest's fatal checks need a function that returns void. The position check
// catches a Read that takes fewer bytes than Write produced.
template <class Record>
Record ReadBack(const Bytes& bytes) {
    Record record;
    ByteReader reader(bytes);
    record.Read(reader);
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.Position(), bytes.size());
    return record;
}

std::uint32_t U32At(const Bytes& b, std::size_t at) {
    // The cast before the last shift keeps a top byte of 0x80 or more from being shifted into the
    // sign bit of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16At(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(Config, DefaultImage) {
    const Bytes b = ImageOf(Config{});
    ASSERT_EQ(b.size(), Config::kBytes);
    const std::uint32_t keys[8] = {0x25, 0x26, 0x27, 0x28, 'Z', 'X', 'C', 'V'};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(U32At(b, 4 * i), keys[i]) << i;
    EXPECT_EQ(U32At(b, 32), 0u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(U16At(b, 36 + 2 * i), i);
    EXPECT_EQ(b[44], 1);
    EXPECT_EQ(b[45], 1);
    EXPECT_EQ(U32At(b, 48), 0x3F800000u);  // 1.0f
    EXPECT_EQ(U32At(b, 52), 0x3F400000u);  // 0.75f
    for (int i = 0; i < 8; ++i) EXPECT_EQ(U32At(b, 56 + 4 * i), 0u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(U16At(b, 88 + 2 * i), u'-') << i;
    EXPECT_EQ(U16At(b, 102), 0);
    EXPECT_EQ(b[104], 0);
    EXPECT_EQ(b[105], 0);
    EXPECT_EQ(b[106], 1);
    // Four groups lie back to back: 4 image types, 5 modes, 4 levels and 9 stages, 22 bytes from
    // 107 up to 129.
    const Bytes unlocks = {1, 1, 0, 0,  1, 1, 0, 0, 0,  1, 1, 0, 0,  1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(b.begin() + 107, b.begin() + 129), unlocks);
    // The gap at byte 129 puts the 23 counters of 16 bits on an even offset; they end at 130 + 46
    // = 176.
    EXPECT_EQ(U16At(b, 130), 600);
    for (int i = 1; i < 23; ++i) EXPECT_EQ(U16At(b, 130 + 2 * i), 0) << i;
    for (int i = 176; i < 212; ++i) EXPECT_EQ(b[i], 0) << i;  // achievements, Ex, spare
    // Every unused byte is zero.
    for (std::size_t at : {46u, 47u, 129u, 209u, 210u, 211u}) EXPECT_EQ(b[at], 0) << at;
}

TEST(Config, RoundTripKeepsEveryField) {
    Config c;
    c.keys[4] = 0xA0;
    c.padIndex = 3;
    c.padButtons[2] = 34;
    c.musicVolume = 0.25f;
    c.battleReport[BattleReportCounters::GamesCleared] = 0xDEADBEEF;
    c.name[0] = u'あ';
    c.imageType = 3;
    c.stages[8] = 1;
    c.weaponUseCount[22] = 599;
    c.achievements[31] = 1;
    c.exUnlocked = 1;
    const Bytes b = ImageOf(c);
    const Config back = ReadBack<Config>(b);
    // Equal images would not reveal a field that Write leaves out, since both would lack it. The
    // direct checks below cover that for a wide character and a full 32-bit counter.
    EXPECT_EQ(ImageOf(back), b);
    EXPECT_EQ(back.name[0], u'あ');
    EXPECT_EQ(back.battleReport[7], 0xDEADBEEFu);
}

TEST(Config, VolumesFollowTheSwitches) {
    Config c;
    EXPECT_EQ(c.EffectVolume(), 0.75f);
    EXPECT_EQ(c.MusicVolume(), 1.0f);
    // The stored volumes stay as they are; a switch at 0 makes the getter return 0 instead.
    c.effectsOn = 0;
    c.musicOn = 0;
    EXPECT_EQ(c.EffectVolume(), 0.0f);
    EXPECT_EQ(c.MusicVolume(), 0.0f);
}

TEST(Config, FreshOffersOnlyTheFirstChoices) {
    const Config c;
    EXPECT_EQ(Bytes(c.imageTypes, c.imageTypes + 4), (Bytes{1, 1, 0, 0}));
    EXPECT_EQ(Bytes(c.modes, c.modes + 5), (Bytes{1, 1, 0, 0, 0}));
    EXPECT_EQ(Bytes(c.levels, c.levels + 4), (Bytes{1, 1, 0, 0}));
    EXPECT_EQ(Bytes(c.stages, c.stages + 9), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.weaponUseCount[0], 600);
    for (int i = 1; i < Config::kWeapons; ++i) EXPECT_LT(c.weaponUseCount[i], 600);
}

TEST(StageStartRecord, DefaultImage) {
    StageStartRecord r;
    // The fill exposes a field that Reset forgets: it would keep 0xAB and spoil the image below.
    std::memset(&r, 0xAB, sizeof r);
    r.Reset();
    EXPECT_EQ(r.unused, 0xAB);  // Reset leaves the spare byte alone
    const Bytes b = ImageOf(r);
    Bytes expected(28, 0);
    expected[6] = 0x00;
    expected[7] = 0x01;  // energy 256
    expected[12] = 3;    // rest
    expected[15] = 255;  // no stage
    EXPECT_EQ(b, expected);  // the spare byte is written as zero
    const StageStartRecord back = ReadBack<StageStartRecord>(b);
    EXPECT_EQ(back.energy, 256);
    EXPECT_EQ(back.stage, 255);
}

TEST(StageStartRecord, SignedAndWideFieldsRoundTrip) {
    StageStartRecord r;
    r.Reset();
    r.score = 4000000000u;
    r.medalMissStreak = -2;
    r.bigMedalCounter = -32768;
    r.crystal = 0x01020304;
    r.medal = 0xFFFFFFFF;
    const Bytes b = ImageOf(r);
    // The crystal value 0x01020304 fills bytes 20 to 23, lowest byte first.
    EXPECT_EQ(b[20], 0x04);
    EXPECT_EQ(b[23], 0x01);
    const StageStartRecord back = ReadBack<StageStartRecord>(b);
    EXPECT_EQ(back.score, 4000000000u);
    EXPECT_EQ(back.medalMissStreak, -2);
    EXPECT_EQ(back.bigMedalCounter, -32768);
    EXPECT_EQ(back.medal, 0xFFFFFFFFu);
}

TEST(PracticeSettings, DefaultImage) {
    const Bytes b = ImageOf(PracticeSettings{});
    ASSERT_EQ(b.size(), PracticeSettings::kBytes);
    EXPECT_EQ(U32At(b, 0), 0u);
    // One preset is 24 bytes, with 256 in its bytes 8 and 9. The four start at 4 and the last ends
    // at 76 + 24 = 100.
    const Bytes preset = {0, 0, 0, 0, 0, 1, 3, 0, 0x00, 0x01, 0, 0,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t at : {4u, 28u, 52u, 76u}) {
        EXPECT_EQ(Bytes(b.begin() + at, b.begin() + at + 24), preset) << at;
    }
    EXPECT_EQ(ImageOf(ReadBack<PracticeSettings>(b)), b);
}

TEST(PlayState, ConstructionAndReset) {
    PlayState p;
    EXPECT_EQ(p.level, 255);
    EXPECT_EQ(p.mode, 255);
    EXPECT_EQ(p.pauseLock, 255);  // no pausing until a stage start allows it
    EXPECT_EQ(p.demoRotation, 7);
    EXPECT_EQ(p.scroll, 16.0f);
    EXPECT_EQ(p.scrollTarget, 16.0f);
    EXPECT_EQ(p.current.stage, 255);
    EXPECT_EQ(p.next.rest, 3);

    // These values all differ from the defaults, so a field that Reset skips shows up below.
    p.demoRotation = 2;
    p.level = 1;
    p.scriptFlags[7] = 1;
    p.scroll = 3.0f;
    p.current.score = 99;
    p.multiplier = -3;
    p.Reset();
    EXPECT_EQ(p.demoRotation, 2);  // survives the way back to the title
    EXPECT_EQ(p.level, 255);
    EXPECT_EQ(p.scriptFlags[7], 0);
    EXPECT_EQ(p.scroll, 16.0f);
    EXPECT_EQ(p.current.score, 0u);
    EXPECT_EQ(p.multiplier, 0);
}

TEST(PlayState, ScrollTargetIsClamped) {
    struct Case {
        float in, out;
    };
    // The range is 0 to 32 with both ends included: -5 becomes 0, 40 becomes 32, and 31.5 passes
    // through.
    for (const Case c : {Case{-5.0f, 0.0f}, Case{40.0f, 32.0f}, Case{31.5f, 31.5f},
                         Case{0.0f, 0.0f}, Case{32.0f, 32.0f}}) {
        PlayState p;
        p.SetScrollTarget(c.in);
        EXPECT_EQ(p.scrollTarget, c.out) << c.in;
    }
}

TEST(ByteReader, OverrunYieldsZerosAndIsReported) {
    const Bytes b = {1, 2, 3};
    ByteReader r(b);
    EXPECT_EQ(r.U16(), 0x0201);
    EXPECT_TRUE(r.Ok());
    // One byte, 3, is left for a four-byte read. The missing upper bytes count as zero, so the
    // result is 3, and Ok turns false.
    EXPECT_EQ(r.U32(), 3u);
    EXPECT_FALSE(r.Ok());
}

}  // namespace
