/*
 * Tests the high-score tables: their byte image, where a new score lands, how one table is picked
 * from the flat array, and the date stamp. The default table is the common starting point, with
 * ten scores from 100000 down to 10000 under a name of seven dashes. Inserted records carry
 * another name, so a test can tell them from the defaults that they push down.
 */
#include "frontend/ScoreRecord.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "engine/files/ByteStream.h"
#include "engine/files/Utf16.h"

namespace {

ScoreRecord Scored(std::uint32_t score, std::u16string_view name = u"NEW") {
    ScoreRecord r = ScoreRecord::Blank();
    r.score = score;
    CopyUtf16Truncated(r.name, name);
    return r;
}

// Takes the score column only, so two equal results say nothing about names or dates.
std::vector<std::uint32_t> Scores(const HiScoreTable& t) {
    std::vector<std::uint32_t> out;
    for (const ScoreRecord& r : t.entries) out.push_back(r.score);
    return out;
}

HiScoreTable DefaultTable() {
    HiScoreTable t;
    t.SetDefaults();
    return t;
}

TEST(HiScoreTable, DefaultImage) {
    std::vector<std::uint8_t> bytes;
    ByteWriter w(bytes);
    DefaultTable().Write(w);
    ASSERT_EQ(bytes.size(), HiScoreTable::kBytes);
    for (int i = 0; i < 10; ++i) {
        // A record takes 28 bytes: the score in four, seven UTF-16 units in bytes 4 to 17, and ten
        // bytes that are zero in a default record. Record 3 starts at byte 84 and holds 70000.
        const std::size_t at = 28 * i;
        // The top byte is widened before its shift, because as a promoted int a value of 128 or
        // more would be shifted into the sign bit.
        const std::uint32_t score = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                    static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        EXPECT_EQ(score, 100000u - 10000u * i);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(bytes[at + 4 + 2 * k], '-');
            EXPECT_EQ(bytes[at + 5 + 2 * k], 0);
        }
        for (std::size_t k = at + 18; k < at + 28; ++k) EXPECT_EQ(bytes[k], 0) << k;
    }
    HiScoreTable back;
    ByteReader r(bytes);
    back.Read(r);
    EXPECT_EQ(Scores(back), Scores(DefaultTable()));
    EXPECT_EQ(Utf16FieldText(back.entries[3].name), u"-------");
}

TEST(InsertScoreRecord, Positions) {
    struct Case {
        std::uint32_t score;
        int position;
    };
    // A new score goes in front of the first entry that is strictly lower. 55000 passes the five
    // entries down to 60000 and lands at 5, while 50000 ties with entry 5 and lands at 6.
    const Case cases[] = {
        {10000, -1},   // equal to the last entry: not entered
        {9999, -1},
        {10001, 9},    // one higher replaces the last
        {100000, 1},   // equal to the first goes below it
        {100001, 0},
        {55000, 5},
        {50000, 6},
    };
    for (const Case& c : cases) {
        HiScoreTable t = DefaultTable();
        EXPECT_EQ(InsertScoreRecord(t, Scored(c.score)), c.position) << c.score;
        if (c.position >= 0) {
            EXPECT_EQ(t.entries[c.position].score, c.score);
            EXPECT_EQ(Utf16FieldText(t.entries[c.position].name), u"NEW");
            // With this comparison equal neighbours still count as sorted, which the two tie cases
            // need.
            EXPECT_TRUE(std::is_sorted(t.entries, t.entries + 10,
                                       [](const ScoreRecord& a, const ScoreRecord& b) {
                                           return a.score > b.score;
                                       }));
        } else {
            EXPECT_EQ(Scores(t), Scores(DefaultTable()));
        }
    }
}

TEST(InsertScoreRecord, EntriesBelowMoveDownAndTheLastDropsOut) {
    HiScoreTable t = DefaultTable();
    InsertScoreRecord(t, Scored(75000));
    EXPECT_EQ(Scores(t), (std::vector<std::uint32_t>{100000, 90000, 80000, 75000, 70000, 60000,
                                                     50000, 40000, 30000, 20000}));
}

TEST(InsertScoreRecord, ScoresCompareUnsigned) {
    HiScoreTable t = DefaultTable();
    // Compared as signed, this score would be negative and rejected with -1.
    EXPECT_EQ(InsertScoreRecord(t, Scored(0x80000001u)), 0);
    EXPECT_EQ(InsertScoreRecord(t, Scored(0xFFFFFFFFu)), 0);
    EXPECT_EQ(t.entries[1].score, 0x80000001u);
}

TEST(InsertScoreRecord, TablesByLevelModeAndStage) {
    std::vector<HiScoreTable> tables(kScoreTables);
    for (HiScoreTable& t : tables) t.SetDefaults();

    InsertHiScore(2, Scored(500000), 3, tables.data());
    // The first 20 tables are indexed by the first number times five plus the second, here 13.
    EXPECT_EQ(tables[2 * 5 + 3].entries[0].score, 500000u);

    InsertStageHiScore(1, 8, 4, tables.data(), Scored(700000));
    // Behind those 20 come groups of nine, one group per pair, so this is 20 + 9 * 9 + 8 = 109.
    // The stage is the middle argument but the innermost index.
    EXPECT_EQ(tables[20 + (1 * 5 + 4) * 9 + 8].entries[0].score, 700000u);
    EXPECT_EQ(GetStageHiScoreRecord(1, 8, 4, tables.data(), 0).score, 700000u);
    EXPECT_EQ(GetStageHiScoreRecord(1, 8, 4, tables.data(), 1).score, 100000u);

    // Out of range: nothing changes anywhere.
    const std::vector<HiScoreTable> before = tables;
    // An unchecked index can still fall inside the array: 4 * 5 + 0 = 20 is the first stage table.
    // That is why every table is compared afterwards.
    InsertHiScore(255, Scored(900000), 0, tables.data());
    InsertHiScore(0, Scored(900000), 255, tables.data());
    InsertHiScore(4, Scored(900000), 0, tables.data());
    InsertStageHiScore(0, 9, 0, tables.data(), Scored(900000));
    InsertStageHiScore(0, 0, 5, tables.data(), Scored(900000));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(Scores(tables[i]), Scores(before[i])) << i;
    }
}

TEST(GetScoreRecord, PastTheEndIsBlank) {
    std::vector<HiScoreTable> tables(kScoreTables);
    for (HiScoreTable& t : tables) t.SetDefaults();
    for (const ScoreRecord& r : {GetScoreRecord(10, tables[0]),
                                 GetStageHiScoreRecord(0, 9, 0, tables.data(), 0),
                                 GetStageHiScoreRecord(4, 0, 0, tables.data(), 0),
                                 GetStageHiScoreRecord(0, 0, 5, tables.data(), 0),
                                 GetStageHiScoreRecord(0, 0, 0, tables.data(), 10)}) {
        EXPECT_EQ(r.score, 0u);
        EXPECT_EQ(Utf16FieldText(r.name), u"-------");
        EXPECT_EQ(r.year, 0);
        EXPECT_EQ(r.day, 0);
    }
    EXPECT_EQ(GetScoreRecord(9, tables[0]).score, 10000u);
}

TEST(StampLocalTime, WritesTheDateOnly) {
    ScoreRecord r = Scored(1234, u"ABC");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    StampLocalTime(r);
    EXPECT_EQ(r.score, 1234u);
    EXPECT_EQ(Utf16FieldText(r.name), u"ABC");
    // tm_year counts from 1900 and tm_mon from 0.
    EXPECT_EQ(r.year, local.tm_year + 1900);
    EXPECT_EQ(r.month, local.tm_mon + 1);
    // The clock is read twice, so the finer fields are checked by range only.
    EXPECT_GE(r.day, 1);
    EXPECT_LE(r.day, 31);
    EXPECT_LE(r.hour, 23);
    EXPECT_LE(r.minute, 59);
}

}  // namespace
