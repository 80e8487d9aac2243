#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/ScoreRecord.h"

class ByteReader;
class ByteWriter;

// The ship's starting weapon and flags for one stage slot of a replay.
struct PlayerDataRecord {
    static constexpr std::size_t kBytes = 3;
    static constexpr std::uint8_t kNoWeapon = 255;  // the ship's own default

    std::uint8_t weapon = kNoWeapon;
    std::uint8_t invincible = 0;  // only the practice screen sets it
    std::uint8_t assist = 1;

    void Reset() { *this = PlayerDataRecord{}; }
    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);
};
static_assert(sizeof(PlayerDataRecord) == PlayerDataRecord::kBytes);

// The result a replay lists: the score entry, then the game's set-up.
struct ReplayHeader {
    static constexpr std::size_t kBytes = 32;

    ScoreRecord score;
    std::uint8_t mode;           // PlayerMode 0-4
    std::uint8_t level;          // GameLevel 0-3
    std::uint8_t reachedEnding;  // 1 when saved from the ending
    std::uint8_t exFlag;

    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);
};
static_assert(sizeof(ReplayHeader) == ReplayHeader::kBytes);
static_assert(offsetof(ReplayHeader, mode) == 28);
static_assert(offsetof(ReplayHeader, exFlag) == 31);

// One stage slot's recorded input, deflated, in the replay's own pool.
struct ReplayStageBlock {
    std::uint32_t compressedSize = 0;
    std::uint32_t rawSize = 0;  // input bytes, one per gameplay frame
    std::uint8_t* data = nullptr;

    bool HasData() const { return compressedSize != 0 && rawSize != 0 && data != nullptr; }
};
