#pragma once

#include "weapons/ShootManager.h"

// "HomingLaser": two homing lasers from the ship's flanks every 12 frames,
// leaning further down the longer the button is held (repeating every 32
// frames), a second pair from further out four frames before the cooldown
// ends, and plain pairs at 9, 5 and 1 in between, also once the button is
// let go.
class ShootTheHomingLaser final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Update(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override {}
};
