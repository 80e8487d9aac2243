/*
 * Fills practice presets with defaults and moves them to and from a byte stream. The settings
 * functions handle the selected number first and then pass each preset, in array order, to its own
 * function.
 */
#include "engine/core/PracticeSettings.h"

#include "engine/files/ByteStream.h"

void PracticePreset::Reset() {
    mode = 0;
    level = 0;
    exFlag = 0;
    stage = 0;
    invincible = 0;
    assist = 1;
    rest = 3;
    extended = 0;
    energy = 256;
    rank = 0;
    weapon = 0;
    crystal = 0;
    medal = 0;
}

// Eight single bytes, two 16-bit and three 32-bit values make 24 bytes. Read must take them in the
// same order and widths, or every later field shifts.
void PracticePreset::Write(ByteWriter& out) const {
    out.U8(mode);
    out.U8(level);
    out.U8(exFlag);
    out.U8(stage);
    out.U8(invincible);
    out.U8(assist);
    out.U8(rest);
    out.U8(extended);
    out.I16(energy);
    out.I16(rank);
    out.U32(weapon);
    out.U32(crystal);
    out.U32(medal);
}

void PracticePreset::Read(ByteReader& in) {
    mode = in.U8();
    level = in.U8();
    exFlag = in.U8();
    stage = in.U8();
    invincible = in.U8();
    assist = in.U8();
    rest = in.U8();
    extended = in.U8();
    energy = in.I16();
    rank = in.I16();
    weapon = in.U32();
    crystal = in.U32();
    medal = in.U32();
}

void PracticeSettings::SetDefaults() {
    selectedPreset = 0;
    for (PracticePreset& preset : presets) {
        preset.Reset();
    }
}

// Writes 4 + 4 * 24 = 100 bytes, the size given by kBytes.
void PracticeSettings::Write(ByteWriter& out) const {
    out.U32(selectedPreset);
    for (const PracticePreset& preset : presets) {
        preset.Write(out);
    }
}

void PracticeSettings::Read(ByteReader& in) {
    selectedPreset = in.U32();
    for (PracticePreset& preset : presets) {
        preset.Read(in);
    }
}
