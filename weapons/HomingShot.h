#pragma once

#include <cstdint>

#include "play/ShotBase.h"

// The shot of "HomingShot" (layers 7 and 9): flies out sideways for 16
// frames, then turns toward the nearest enemy its layer can hit, harder the
// longer it flies; bursts into a MissileBomb on its first hit. With nothing
// to hit it flies on as it goes.
class HomingShot final : public ShotBase {
public:
    HomingShot(float x, float y, float angle, float speed) : ShotBase(x, y, angle, speed), targetAngle(angle) {}

    void Update() override;
    // The homing row's cell by heading; the muzzle flash turned to
    // targetAngle.
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override;
    std::int32_t Damage() override { return 120; }

    void HashPlay(PlayHash& hash) const override;

    float targetAngle;  // toward the enemy of the last steering frame
};
