#pragma once

#include <cstdint>

#include "weapons/ShootManager.h"

class EnemyBase;
class PlayerBase;
class TaskManager;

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
    // one, and resets the default; true when a default is set.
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

// How long the fire button has been held, for the volleys that change with
// it: the hold counter of button 1 while it is down in this frame's input
// byte, else that of button 3.
std::uint32_t FireHoldCount();

// The nearest enemy of layer 2 within `radius` of (x, y) that shots of that
// layer can hit (layer 7 or 9; none for any other) and whose hp is above 0;
// an enemy already in its dead state still counts. Of two at the same
// distance the earlier in the layer.
EnemyBase* FindNearestEnemy(std::int8_t shotLayer, TaskManager* manager, float x, float y, float radius);
