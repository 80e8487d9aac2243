/*
 * Ranks score records and moves them to and from byte streams. One array holds the whole-game
 * tables followed by the stage tables, and level, mode and stage are turned into an index into it.
 * They are range-checked first: a bad value makes an insert do nothing and a stage lookup return
 * the blank record. Both kinds of insert end in InsertScoreRecord, which relies on the table
 * already being in descending order.
 */
#include "frontend/ScoreRecord.h"

#include <ctime>

#include "engine/core/GameIds.h"
#include "engine/files/ByteStream.h"
#include "engine/files/Utf16.h"

namespace {
constexpr std::uint8_t kModes = PlayerMode::Count;
constexpr std::uint8_t kLevels = GameLevel::Count;
constexpr std::uint8_t kStages = StageIndex::Count;

bool StageTableExists(std::uint8_t level, std::uint8_t stage, std::uint8_t mode) {
    return mode < kModes && level < kLevels && stage < kStages;
}

std::size_t StageTableIndex(std::uint8_t level, std::uint8_t stage, std::uint8_t mode) {
    // Level 1, stage 2, mode 3 gives 20 + (1 * 5 + 3) * 9 + 2 = 94. Unchecked, a stage of 9 would
    // land in the next mode's tables.
    return kGameScoreTables + (std::size_t{level} * kModes + mode) * kStages + stage;
}
}  // namespace

ScoreRecord ScoreRecord::Blank() {
    ScoreRecord r{};
    // The eight-hyphen text cut to the field leaves seven.
    CopyUtf16Truncated(r.name, u"--------");
    return r;
}

void ScoreRecord::Write(ByteWriter& out) const {
    out.U32(score);
    out.Text(name);
    out.U16(year);
    out.U8(month);
    out.U8(day);
    out.U8(hour);
    out.U8(minute);
    // Fills the place of the two spare bytes so the record keeps its 28 bytes; what Read put in
    // them is not written back.
    out.Zeros(2);
}

void ScoreRecord::Read(ByteReader& in) {
    score = in.U32();
    in.Text(name);
    year = in.U16();
    month = in.U8();
    day = in.U8();
    hour = in.U8();
    minute = in.U8();
    spare[0] = in.U8();
    spare[1] = in.U8();
}

void HiScoreTable::SetDefaults() {
    std::uint32_t score = 100000;
    for (ScoreRecord& entry : entries) {
        entry = ScoreRecord::Blank();
        entry.score = score;
        score -= 10000;
    }
}

void HiScoreTable::Write(ByteWriter& out) const {
    for (const ScoreRecord& entry : entries) {
        entry.Write(out);
    }
}

void HiScoreTable::Read(ByteReader& in) {
    for (ScoreRecord& entry : entries) {
        entry.Read(in);
    }
}

int InsertScoreRecord(HiScoreTable& table, const ScoreRecord& record) {
    constexpr int last = HiScoreTable::kEntries - 1;
    if (record.score <= table.entries[last].score) {
        return -1;
    }
    int p = last;
    // Stopping at an equal score ranks the newcomer below it: 90000 in a default table passes
    // 20000 up to 80000 and takes position 2.
    while (p > 0 && table.entries[p - 1].score < record.score) {
        --p;
    }
    // Runs from the end so that each entry is copied before it is overwritten; the last one drops
    // out.
    for (int i = last; i > p; --i) {
        table.entries[i] = table.entries[i - 1];
    }
    table.entries[p] = record;
    return p;
}

void InsertHiScore(std::uint8_t level, const ScoreRecord& record, std::uint8_t mode,
                   HiScoreTable* tables) {
    if (mode >= kModes || level >= kLevels) {
        return;
    }
    InsertScoreRecord(tables[std::size_t{level} * kModes + mode], record);
}

void InsertStageHiScore(std::uint8_t level, std::uint8_t stage, std::uint8_t mode,
                        HiScoreTable* tables, const ScoreRecord& record) {
    if (!StageTableExists(level, stage, mode)) {
        return;
    }
    InsertScoreRecord(tables[StageTableIndex(level, stage, mode)], record);
}

ScoreRecord GetScoreRecord(std::uint32_t i, const HiScoreTable& table) {
    return i < HiScoreTable::kEntries ? table.entries[i] : ScoreRecord::Blank();
}

ScoreRecord GetStageHiScoreRecord(std::uint8_t level, std::uint8_t stage, std::uint8_t mode,
                                  const HiScoreTable* tables, std::uint32_t i) {
    if (!StageTableExists(level, stage, mode)) {
        return ScoreRecord::Blank();
    }
    return GetScoreRecord(i, tables[StageTableIndex(level, stage, mode)]);
}

void StampLocalTime(ScoreRecord& record) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 become year 2000, month 1.
    record.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    record.month = static_cast<std::uint8_t>(local.tm_mon + 1);
    record.day = static_cast<std::uint8_t>(local.tm_mday);
    record.hour = static_cast<std::uint8_t>(local.tm_hour);
    record.minute = static_cast<std::uint8_t>(local.tm_min);
}
