#pragma once

#include "weapons/ShootManager.h"

// "LongLaser": four straight beams from the ship, remade every second frame
// while fire is held, each 24 longer than the last time up to 168 and cut at
// the first enemy in its way. Left fans the two left beams out to the left
// and lets the right pair back to straight up, right the mirror image;
// letting go of fire, or the weapon becoming current, puts every beam back
// to nothing, straight up.
class ShootTheLongLaser final : public ShootManager::ShootBase {
public:
    static constexpr int kBeams = 4;
    static constexpr float kUp = 270.0f;

    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Update(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override;

    float beamAngle[kBeams] = {};   // left to right, degrees
    float beamLength[kBeams] = {};  // pixels
};
