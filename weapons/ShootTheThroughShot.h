#pragma once

#include "weapons/ShootManager.h"

// "ThroughShot": two piercing shots straight ahead.
class ShootTheThroughShot final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override {}
};
