/*
 * Maps a weapon number to its display name through a table indexed by that number, so the names
 * must stay in the order of the ids.
 */
#include "weapons/WeaponId.h"

namespace {

// By WeaponId. Weapon 12 is shown as "PutLaer".
constexpr const char16_t* kWeaponNames[WeaponId::Count] = {
    u"Normal",      u"ThroughShot", u"Weak",      u"Near",     u"Wide",         u"Strong",
    u"Straight",    u"HomingShot",  u"HomingLaser", u"LongLaser", u"Missile",   u"Sword",
    u"PutLaer",     u"IceShot",     u"FireShot",  u"WaterShot", u"Mirror",      u"Napalm",
    u"HomingPlasma", u"Trace",      u"Cannon",    u"Decoy",    u"Beam",
};

}  // namespace

const char16_t* GetWeaponName(std::int32_t id) {
    // Both ends are checked before indexing: Default (-1) and Count (23) give null.
    return id >= 0 && id < WeaponId::Count ? kWeaponNames[id] : nullptr;
}
