#pragma once

#include "weapons/ShootManager.h"

// "Near": two power shots straight ahead and two from guns beside the ship
// that turn toward the enemy nearest to each, 6 degrees a frame, also while
// not firing; with nothing to aim at they swing back to 265 and 275,
// slightly outward.
class ShootTheNear final : public ShootManager::ShootBase {
public:
    static constexpr float kLeftRest = 265.0f;
    static constexpr float kRightRest = 275.0f;
    static constexpr float kTurn = 6.0f;

    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Update(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override;

    float gunAngle[2] = {};  // left and right gun, degrees
};
