/*
 * Lays out one practice preset and a set of four with the selected number, and checks at compile
 * time that their sizes and key offsets agree with the stored form.
 */
#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader;
class ByteWriter;

// One stored practice set-up.
struct PracticePreset {
    static constexpr std::size_t kBytes = 24;

    std::uint8_t mode;
    std::uint8_t level;
    std::uint8_t exFlag;
    std::uint8_t stage;
    std::uint8_t invincible;
    std::uint8_t assist;
    std::uint8_t rest;
    std::uint8_t extended;
    std::int16_t energy;
    std::int16_t rank;
    std::uint32_t weapon;
    std::uint32_t crystal;
    std::uint32_t medal;

    void Reset();
    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);
};
// The 8-byte group, the two 16-bit fields and the three 32-bit fields follow without padding; a
// new or reordered field that breaks this stops the build.
static_assert(sizeof(PracticePreset) == PracticePreset::kBytes);
static_assert(offsetof(PracticePreset, energy) == 8);
static_assert(offsetof(PracticePreset, weapon) == 12);

// The practice screen's presets, saved as "PRACTICE_SETTINGS".
struct PracticeSettings {
    static constexpr std::size_t kBytes = 100;
    static constexpr std::size_t kPresets = 4;

    std::uint32_t selectedPreset;
    PracticePreset presets[kPresets];

    // The fields have no initialisers, so this call gives a new object its values.
    PracticeSettings() { SetDefaults(); }
    void SetDefaults();
    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);
};
// Changing kPresets also requires a new kBytes.
static_assert(sizeof(PracticeSettings) == PracticeSettings::kBytes);
static_assert(offsetof(PracticeSettings, presets) == 4);
