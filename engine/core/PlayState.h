#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader;
class ByteWriter;

// The player's state at the start of a stage; the current one also carries
// the live values during the stage. Stored in replays, so its byte image is
// fixed.
struct StageStartRecord {
    static constexpr std::size_t kBytes = 28;
    static constexpr std::uint8_t kNoStage = 255;

    std::uint32_t score;
    std::uint16_t rank;
    std::uint16_t energy;
    std::int16_t medalMissStreak;
    std::int16_t bigMedalCounter;
    std::uint8_t rest;
    std::uint8_t extendsGiven;
    std::uint8_t practice;
    std::uint8_t stage;  // 0-5 the stages, 6 ending, 7 tutorial, 8 boss rush
    std::uint8_t secretBoxes;
    std::uint8_t secretRings;
    std::uint8_t anchorUsed;
    std::uint8_t unused;  // never written by Reset
    std::uint32_t crystal;
    std::uint32_t medal;

    // Leaves `unused` as it is.
    void Reset();
    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);
};
static_assert(sizeof(StageStartRecord) == StageStartRecord::kBytes);
static_assert(offsetof(StageStartRecord, rest) == 12);
static_assert(offsetof(StageStartRecord, crystal) == 20);

// The running game; lives in memory only.
struct PlayState {
    StageStartRecord current{};
    StageStartRecord next{};
    std::uint8_t level = 255;  // 0-3, 255 when no game is set up
    std::uint8_t mode = 255;   // 0-4, 255 when none
    std::uint8_t exFlag = 0;
    // 0 pausing allowed, 1-127 frames until it is, 128-255 locked.
    std::uint8_t pauseLock = 255;
    std::uint8_t replayPlayback = 0;
    std::uint8_t demo = 0;
    std::uint8_t demoRotation = 7;
    std::uint32_t stageScore = 0;
    std::uint32_t stageFrames = 0;
    float scrollTarget = 16.0f;  // sideways view position, 0 to 32
    float scroll = 16.0f;
    float shakeX = 0.0f;
    float shakeY = 0.0f;
    std::int16_t rankGauge = 0;
    std::int8_t multiplier = 0;
    std::uint8_t scriptFlags[8] = {};

    PlayState();
    // Back to "no game": everything but demoRotation.
    void Reset();
    void SetScrollTarget(float x);
};
