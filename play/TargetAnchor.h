#pragma once

#include <cstdint>

#include "play/ShotBase.h"

// The "Fixed" ship's square (layer 11), thrown at the reticle: lives two
// updates, anchors the enemies it touches and cancels the enemy bullets
// near it into score. It does no damage and does nothing on a hit, so one
// square can touch several enemies.
class TargetAnchor final : public ShotBase {
public:
    static constexpr int kLayer = TaskLayer::Anchor;
    static constexpr std::int32_t kLastFrame = 1;  // dead when the frame passes it: 2 updates

    TargetAnchor(float x, float y, float boxSize);

    void Update() override;
    void Draw() override;
    // The square of side boxSize against the enemy's shape.
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override {}
    std::int32_t Damage() override { return 0; }

    // Every live bullet strictly within boxSize is erased for a popup worth
    // the crystal count rounded down to tens; while energy is left, each
    // costs 2 of it, else it raises the rank gauge.
    void CancelBullets();

    void HashPlay(PlayHash& hash) const override;

    float boxSize;  // the square's side and the radius of its bullet cancel
};
