#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader;
class ByteWriter;

// Indices of the lifetime counters in Config::battleReport.
namespace BattleReportCounters {
enum : int {
    PlayTime = 0,  // frames; its low bit is the blink phase of menus and effects
    ScoreItems,
    MedalItems,
    CancelledBullets,
    ShieldBullets,
    SplitSecretRingItems,
    EnemiesDestroyed,
    GamesCleared,
    Count,
};
}  // namespace BattleReportCounters

// All options and lifetime records, saved as "CONFIG".
struct Config {
    static constexpr std::size_t kBytes = 212;
    static constexpr int kWeapons = 23;
    static constexpr std::uint16_t kWeaponOffered = 600;

    std::uint32_t keys[8];  // virtual-key codes: left, up, right, down, Button1-4
    std::uint32_t padIndex;
    std::uint16_t padButtons[4];  // PadCode of Button1-4
    std::uint8_t effectsOn;
    std::uint8_t musicOn;
    std::uint8_t unused46[2];
    float musicVolume;   // 0.0-1.0
    float effectVolume;  // 0.0-1.0
    std::uint32_t battleReport[BattleReportCounters::Count];
    char16_t name[8];
    std::uint8_t scoreEffect;  // 0 blink, 1 grid, 2 none
    std::uint8_t imageType;    // 0 normal, 1 "_mono", 2 "_hc", 3 "_gb"
    std::uint8_t textShadow;
    // What the menus offer.
    std::uint8_t imageTypes[4];
    std::uint8_t modes[5];
    std::uint8_t levels[4];
    std::uint8_t stages[9];
    std::uint8_t unused129;
    std::uint16_t weaponUseCount[kWeapons];  // frames fired while anchored, capped
    std::uint8_t achievements[32];
    std::uint8_t exUnlocked;
    std::uint8_t unused209[3];

    Config() { SetDefaults(); }
    void SetDefaults();
    float EffectVolume() const { return effectsOn != 0 ? effectVolume : 0.0f; }
    float MusicVolume() const { return musicOn != 0 ? musicVolume : 0.0f; }

    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);
};
static_assert(sizeof(Config) == Config::kBytes);
static_assert(offsetof(Config, padIndex) == 32);
static_assert(offsetof(Config, padButtons) == 36);
static_assert(offsetof(Config, effectsOn) == 44);
static_assert(offsetof(Config, musicVolume) == 48);
static_assert(offsetof(Config, battleReport) == 56);
static_assert(offsetof(Config, name) == 88);
static_assert(offsetof(Config, scoreEffect) == 104);
static_assert(offsetof(Config, imageTypes) == 107);
static_assert(offsetof(Config, modes) == 111);
static_assert(offsetof(Config, levels) == 116);
static_assert(offsetof(Config, stages) == 120);
static_assert(offsetof(Config, weaponUseCount) == 130);
static_assert(offsetof(Config, achievements) == 176);
static_assert(offsetof(Config, exUnlocked) == 208);
