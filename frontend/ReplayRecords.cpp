/*
 * Turns the replay records into bytes and back; each Read takes the fields in the exact order its
 * Write puts them, so the two must change together.
 */
#include "frontend/ReplayRecords.h"

#include "engine/files/ByteStream.h"

void PlayerDataRecord::Write(ByteWriter& out) const {
    out.U8(weapon);
    out.U8(invincible);
    out.U8(assist);
}

void PlayerDataRecord::Read(ByteReader& in) {
    weapon = in.U8();
    invincible = in.U8();
    assist = in.U8();
}

void ReplayHeader::Write(ByteWriter& out) const {
    score.Write(out);
    out.U8(mode);
    out.U8(level);
    out.U8(reachedEnding);
    out.U8(exFlag);
}

void ReplayHeader::Read(ByteReader& in) {
    score.Read(in);
    mode = in.U8();
    level = in.U8();
    reachedEnding = in.U8();
    exFlag = in.U8();
}
