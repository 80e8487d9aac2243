#pragma once

#include <cstdint>

#include "weapons/ShootManager.h"

// "Trace": two sting shots ahead and four from points that trail behind the
// ship, each easing a sixteenth of the way to the one before it every frame
// (point 0 to the ship), so the shots come from where the ship was. The
// first volley after the weapon becomes current snaps the points to the
// ship.
class ShootTheTraceShot final : public ShootManager::ShootBase {
public:
    static constexpr int kPoints = 4;

    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Update(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override { resetPending = 1; }

    std::uint8_t resetPending = 0;
    float pointX[kPoints] = {};
    float pointY[kPoints] = {};
};
