#pragma once

#include <cstdint>

#include "weapons/ShootManager.h"

class PlayerBase;

// The ship's weapon holder: the current weapon of its set, the default to
// fall back to, and the cooldown between volleys.
class ShootHolder {
public:
    // Every field set: the set's index, "Normal" both default and current.
    void Init(std::int8_t managerIndex);
    // Makes the weapon of index (-1: the default) current and resets it,
    // also when it already was; true for -1..22. Any other index makes the
    // default current and is still kept in weaponIndex. The cooldown runs on.
    bool Select(std::int32_t index);
    // Makes the weapon of index the default without changing the current
    // one; true when a default is set.
    bool SetDefault(std::int32_t index);
    // The layer of the current volley's shots: 7 for the default weapon with
    // nothing anchored (8 for a shooter off layer 12), else 9.
    std::int8_t ShotLayer(const PlayerBase* shooter) const;
    // Once per frame: the weapon's Update, the cooldown, the use count.
    void Tick(PlayerBase* shooter);
    // Fires the current weapon when the cooldown allows.
    bool TryShoot(PlayerBase* shooter);

    ShootManager::ShootBase* current;
    std::int32_t weaponIndex;  // the index last selected; -1 for the default
    ShootManager::ShootBase* defaultWeapon;
    std::int32_t cooldown;      // frames until the next volley
    std::int8_t managerIndex;   // 0 ships, 1 decoys
};
