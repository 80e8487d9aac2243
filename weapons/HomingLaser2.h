#pragma once

#include <cstdint>

#include "play/ShotBase.h"
#include "weapons/Seeking.h"

// The shot of "HomingPlasma" (layers 7 and 9): leaves down and to the side,
// locks the nearest enemy its layer can hit on its first update and seeks
// it from frame 13 to 79, dropping it within 8 pixels to take the nearest
// one again; bursts into a Plasma on its first hit. Drawn as eight
// flickering segments through its last eight points.
class HomingLaser2 final : public ShotBase {
public:
    HomingLaser2(float x, float y, float angle);

    void Update() override;
    // The segments' looks come from the presentation generator.
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override;
    std::int32_t Damage() override { return 110; }

    void HashPlay(PlayHash& hash) const override;

    std::int32_t targetId = -1;  // the serial id of the followed enemy; -1 none
    Trail trailX;                // the last eight points, newest first
    Trail trailY;
    Trail trailAngle;
    float targetAngle;  // toward the target of the last steering frame

private:
    LaserSeeking Seeking() { return {targetId, targetAngle, trailX, trailY, trailAngle}; }
};
