#pragma once

#include "weapons/ShootManager.h"

// The default weapon. For now it fires one plain shot straight up from the
// ship's nose every third frame.
class ShootTheNormal final : public ShootManager::ShootBase {
public:
    static constexpr std::int32_t kCooldown = 3;

    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Update(PlayerBase*, ShootHolder*) override {}
    void Reset() override {}
};
