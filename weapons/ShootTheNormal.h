#pragma once

#include <cstdint>

#include "weapons/ShootManager.h"

// The weapons that fire plain shots from a fixed table and keep no state:
// "Weak" (2 shots), "Normal" (6, the default weapon of every ship) and
// "Strong" (10). Normal and Strong hold back while their layer is full, but
// the attempt still sets the cooldown.
class ShootTheWeak final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override {}
};

class ShootTheNormal final : public ShootManager::ShootBase {
public:
    // More tasks than this in the layer and no volley is fired.
    static constexpr std::uint32_t kLayerCap = 16;

    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override {}

    // The volley itself, also fired by the weapons that stand in for those
    // not built yet.
    static bool Fire(PlayerBase* shooter, ShootHolder* holder);
};

class ShootTheStrong final : public ShootManager::ShootBase {
public:
    static constexpr std::uint32_t kLayerCap = 24;

    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override {}
};

// Stands in for a weapon whose own volley is not built yet, so that every
// WeaponId selects an object of its own: fires the "Normal" volley.
class StandInWeapon final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override { return ShootTheNormal::Fire(shooter, holder); }
    void Reset() override {}
};
