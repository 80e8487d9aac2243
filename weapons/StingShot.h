#pragma once

#include <cstdint>

#include "play/ShotBase.h"

// The 85-damage bullet of "Wide", "Straight" and "Trace" (layers 7 and 9),
// with its own sprite; ends on its first hit as the plain shot does. Its
// field reaches from x 0 to 210, unlike the plain shot's.
class StingShot final : public ShotBase {
public:
    using ShotBase::ShotBase;

    void Update() override;
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override;
    std::int32_t Damage() override { return 85; }
};
