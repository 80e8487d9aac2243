/*
 * Resets and serialises the start-of-stage record and holds the defaults of the running game.
 * Write and Read go through the fields in the same order, which is also the struct's order, so a
 * change to one must be made in the other. PlayState keeps two such records and resets both along
 * with its own fields.
 */
#include "engine/core/PlayState.h"

#include "engine/files/ByteStream.h"

void StageStartRecord::Reset() {
    score = 0;
    rank = 0;
    energy = 256;
    medalMissStreak = 0;
    bigMedalCounter = 0;
    rest = 3;
    extendsGiven = 0;
    practice = 0;
    // Zero is a real stage, so "none" needs a value of its own.
    stage = kNoStage;
    secretBoxes = 0;
    secretRings = 0;
    anchorUsed = 0;
    crystal = 0;
    medal = 0;
}

void StageStartRecord::Write(ByteWriter& out) const {
    out.U32(score);
    out.U16(rank);
    out.U16(energy);
    out.I16(medalMissStreak);
    out.I16(bigMedalCounter);
    out.U8(rest);
    out.U8(extendsGiven);
    out.U8(practice);
    out.U8(stage);
    out.U8(secretBoxes);
    out.U8(secretRings);
    out.U8(anchorUsed);
    // A fixed zero keeps the image independent of whatever `unused` holds, and places crystal at
    // offset 20.
    out.U8(0);
    out.U32(crystal);
    out.U32(medal);
}

void StageStartRecord::Read(ByteReader& in) {
    score = in.U32();
    rank = in.U16();
    energy = in.U16();
    medalMissStreak = in.I16();
    bigMedalCounter = in.I16();
    rest = in.U8();
    extendsGiven = in.U8();
    practice = in.U8();
    stage = in.U8();
    secretBoxes = in.U8();
    secretRings = in.U8();
    anchorUsed = in.U8();
    unused = in.U8();
    crystal = in.U32();
    medal = in.U32();
}

PlayState::PlayState() {
    current.Reset();
    next.Reset();
    // Set here because Reset leaves it alone, so the value carries over from game to game.
    demoRotation = 7;
    Reset();
}

void PlayState::Reset() {
    current.Reset();
    next.Reset();
    level = 255;
    mode = 255;
    pauseLock = 255;
    exFlag = 0;
    replayPlayback = 0;
    demo = 0;
    stageScore = 0;
    stageFrames = 0;
    scrollTarget = 16.0f;
    scroll = 16.0f;
    shakeX = 0.0f;
    shakeY = 0.0f;
    rankGauge = 0;
    multiplier = 0;
    for (std::uint8_t& flag : scriptFlags) {
        flag = 0;
    }
}

// Holds 40 at 32 and -5 at 0. Only the target changes; scroll keeps its value.
void PlayState::SetScrollTarget(float x) {
    if (x < 0.0f) {
        scrollTarget = 0.0f;
    } else if (x > 32.0f) {
        scrollTarget = 32.0f;
    } else {
        scrollTarget = x;
    }
}
