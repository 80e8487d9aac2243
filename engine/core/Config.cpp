/*
 * Gives the options their starting values and moves them to and from a fixed record of 212 bytes.
 * Nothing in the record names a field, so Write and Read must go through the same fields in the
 * same order and widths. Unused bytes are written as zeros and skipped on reading.
 */
#include "engine/core/Config.h"

#include <algorithm>

#include "engine/files/ByteStream.h"
#include "engine/files/Utf16.h"

namespace {
// Windows virtual-key codes, which "save" stores.
constexpr std::uint32_t kVkLeft = 0x25;
constexpr std::uint32_t kVkUp = 0x26;
constexpr std::uint32_t kVkRight = 0x27;
constexpr std::uint32_t kVkDown = 0x28;

// Elements beyond the given values become zero, so an empty list clears the field. The list must
// not be longer than the field.
template <class T, std::size_t N>
void Fill(T (&field)[N], std::initializer_list<T> values) {
    std::fill(std::begin(field), std::end(field), T{});
    std::copy(values.begin(), values.end(), std::begin(field));
}
}  // namespace

void Config::SetDefaults() {
    // Virtual-key codes of letters equal their ASCII capitals, so the character literals serve as
    // codes.
    Fill(keys, {kVkLeft, kVkUp, kVkRight, kVkDown, std::uint32_t{'Z'}, std::uint32_t{'X'},
                std::uint32_t{'C'}, std::uint32_t{'V'}});
    padIndex = 0;
    // The type is spelled out because plain literals would deduce int and clash with the field's
    // own type.
    Fill<std::uint16_t>(padButtons, {0, 1, 2, 3});
    effectsOn = 1;
    musicOn = 1;
    Fill(unused46, {});
    musicVolume = 1.0f;
    effectVolume = 0.75f;
    Fill(battleReport, {});
    // Seven dashes and the terminator fill the eight units of the name exactly.
    CopyUtf16Truncated(name, u"-------");
    scoreEffect = 0;
    imageType = 0;
    textShadow = 1;
    Fill<std::uint8_t>(imageTypes, {1, 1, 0, 0});
    Fill<std::uint8_t>(modes, {1, 1, 0, 0, 0});
    Fill<std::uint8_t>(levels, {1, 1, 0, 0});
    // Only the first stage is offered at the start; the other eight flags become zero.
    Fill<std::uint8_t>(stages, {1});
    unused129 = 0;
    // The first weapon starts at the offered count, the others at 0.
    Fill<std::uint16_t>(weaponUseCount, {kWeaponOffered});
    Fill(achievements, {});
    exUnlocked = 0;
    Fill(unused209, {});
}

void Config::Write(ByteWriter& out) const {
    for (std::uint32_t key : keys) out.U32(key);
    out.U32(padIndex);
    for (std::uint16_t button : padButtons) out.U16(button);
    out.U8(effectsOn);
    out.U8(musicOn);
    // The fields so far take 32 + 4 + 8 + 2 = 46 bytes; two more put musicVolume at 48, its offset
    // in the struct.
    out.Zeros(2);
    out.F32(musicVolume);
    out.F32(effectVolume);
    for (std::uint32_t counter : battleReport) out.U32(counter);
    out.Text(name);
    out.U8(scoreEffect);
    out.U8(imageType);
    out.U8(textShadow);
    for (std::uint8_t flag : imageTypes) out.U8(flag);
    for (std::uint8_t flag : modes) out.U8(flag);
    for (std::uint8_t flag : levels) out.U8(flag);
    for (std::uint8_t flag : stages) out.U8(flag);
    out.Zeros(1);
    for (std::uint16_t count : weaponUseCount) out.U16(count);
    for (std::uint8_t flag : achievements) out.U8(flag);
    out.U8(exUnlocked);
    out.Zeros(3);
}

// The skipped bytes are not stored, so the unused members keep the values they had.
void Config::Read(ByteReader& in) {
    for (std::uint32_t& key : keys) key = in.U32();
    padIndex = in.U32();
    for (std::uint16_t& button : padButtons) button = in.U16();
    effectsOn = in.U8();
    musicOn = in.U8();
    in.Skip(2);
    musicVolume = in.F32();
    effectVolume = in.F32();
    for (std::uint32_t& counter : battleReport) counter = in.U32();
    in.Text(name);
    scoreEffect = in.U8();
    imageType = in.U8();
    textShadow = in.U8();
    for (std::uint8_t& flag : imageTypes) flag = in.U8();
    for (std::uint8_t& flag : modes) flag = in.U8();
    for (std::uint8_t& flag : levels) flag = in.U8();
    for (std::uint8_t& flag : stages) flag = in.U8();
    in.Skip(1);
    for (std::uint16_t& count : weaponUseCount) count = in.U16();
    for (std::uint8_t& flag : achievements) flag = in.U8();
    exUnlocked = in.U8();
    in.Skip(3);
}
