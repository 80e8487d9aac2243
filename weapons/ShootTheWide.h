#pragma once

#include "weapons/ShootManager.h"

// "Wide": a fan of eight sting shots whose outer six open by 2 degrees per
// frame of holding and snap shut again every 8 frames.
class ShootTheWide final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override {}
};
