#pragma once

#include <cstdint>

#include "play/ShotBase.h"

// The piercing shot of "ThroughShot" (layers 7 and 9): flies as the plain
// shot does and survives its hits, so an enemy takes 60 on every frame of
// contact. Drawn as the plain shot's flat shape.
class ThroughShot final : public ShotBase {
public:
    static constexpr float kSpeed = 9.0f;

    using ShotBase::ShotBase;

    void Update() override;
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    // Sparks on every other frame of contact, spread by the presentation
    // generator; the shot flies on.
    void OnHit() override;
    std::int32_t Damage() override { return 60; }
};
