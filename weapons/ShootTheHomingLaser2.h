#pragma once

#include "weapons/ShootManager.h"

// "HomingPlasma": two plasma lasers down to the sides every 16 frames, and
// plain pairs at 13, 9, 5 and 1 in between, also once the button is let go.
class ShootTheHomingLaser2 final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Update(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override {}
};
