#pragma once

#include "weapons/ShootManager.h"

// "Missile": four missiles that crawl off upward and speed up, every 8
// frames; "HomingShot": four homing shots out to the sides, every 10. Both
// fill the pause with pairs of plain shots on every fourth frame of the
// cooldown (at 5 and 1, and at 9, 5 and 1), also once the button is let go.
class ShootTheMissile final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Update(PlayerBase* shooter, ShootHolder* holder) override { FillPause(shooter, holder); }
    void Reset() override {}

    // The one Update of both weapons: the plain pair, silent, at the back
    // of the layer when the cooldown before this frame's count-down is 1
    // more than a multiple of 4.
    static void FillPause(PlayerBase* shooter, ShootHolder* holder);
};

class ShootTheHoming final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Update(PlayerBase* shooter, ShootHolder* holder) override { ShootTheMissile::FillPause(shooter, holder); }
    void Reset() override {}
};
