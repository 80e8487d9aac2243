#pragma once

#include <cstdint>

// The 23 weapons by the number the enemies name them with
// (EnemyBase::GetWeaponId) and the save's use counts are kept under; -1
// stands for a holder's default weapon.
namespace WeaponId {
enum : std::int32_t {
    Default = -1,
    Normal = 0,
    ThroughShot = 1,
    Weak = 2,
    Near = 3,
    Wide = 4,
    Strong = 5,
    Straight = 6,
    HomingShot = 7,
    HomingLaser = 8,
    LongLaser = 9,
    Missile = 10,
    Sword = 11,
    PutLaser = 12,
    IceShot = 13,
    FireShot = 14,
    WaterShot = 15,
    Mirror = 16,
    Napalm = 17,
    HomingPlasma = 18,
    Trace = 19,
    Cannon = 20,
    Decoy = 21,
    Beam = 22,
    Count = 23,
};
}  // namespace WeaponId

// The name the player sees for a weapon 0..22; null for any other id, which
// callers must not draw.
const char16_t* GetWeaponName(std::int32_t id);
