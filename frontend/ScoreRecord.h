#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader;
class ByteWriter;

// One entry of a score table; also the first 28 bytes of a replay header.
struct ScoreRecord {
    static constexpr std::size_t kBytes = 28;

    std::uint32_t score;  // compared unsigned
    char16_t name[8];     // at most seven characters and the terminator
    std::uint16_t year;
    std::uint8_t month;
    std::uint8_t day;  // 0 only in a blank record
    std::uint8_t hour;
    std::uint8_t minute;
    std::uint8_t spare[2];

    // Score 0, name "-------", no date.
    static ScoreRecord Blank();
    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);
};
static_assert(sizeof(ScoreRecord) == ScoreRecord::kBytes);
static_assert(offsetof(ScoreRecord, name) == 4);
static_assert(offsetof(ScoreRecord, year) == 20);
static_assert(offsetof(ScoreRecord, minute) == 25);

// Ten records, highest score first.
struct HiScoreTable {
    static constexpr std::size_t kBytes = 280;
    static constexpr std::uint32_t kEntries = 10;

    ScoreRecord entries[kEntries];

    // Scores 100000, 90000 ... 10000 under the blank name.
    void SetDefaults();
    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);
};
static_assert(sizeof(HiScoreTable) == HiScoreTable::kBytes);

// GameState::hiScores: 20 whole-game tables ("HISCORE") indexed by
// level * 5 + mode, then 180 stage tables ("HISCORE_STAGE") indexed by
// 20 + (level * 5 + mode) * 9 + stage.
constexpr std::size_t kGameScoreTables = 20;
constexpr std::size_t kStageScoreTables = 180;
constexpr std::size_t kScoreTables = kGameScoreTables + kStageScoreTables;

// Enters the record when its score is above the last entry's, below every
// entry with a greater or equal score. Returns its position, or -1 when it did
// not enter.
int InsertScoreRecord(HiScoreTable& table, const ScoreRecord& record);
void InsertHiScore(std::uint8_t level, const ScoreRecord& record, std::uint8_t mode,
                   HiScoreTable* tables);
void InsertStageHiScore(std::uint8_t level, std::uint8_t stage, std::uint8_t mode,
                        HiScoreTable* tables, const ScoreRecord& record);
// A copy of entry i, or the blank record past the end.
ScoreRecord GetScoreRecord(std::uint32_t i, const HiScoreTable& table);
ScoreRecord GetStageHiScoreRecord(std::uint8_t level, std::uint8_t stage, std::uint8_t mode,
                                  const HiScoreTable* tables, std::uint32_t i);
// Writes the local date and time; leaves score and name.
void StampLocalTime(ScoreRecord& record);
