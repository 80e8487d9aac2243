#pragma once

#include <cstdint>

#include "play/ShotBase.h"

// One beam of "LongLaser" (layers 7 and 9) for one frame: it stands at its
// muzzle, reaches `length` pixels along its heading (its velocity, the unit
// vector, never moves it) and is gone after one update. The length lives in
// its weapon and is grown and cut when the beam is made.
class LongLaser final : public ShotBase {
public:
    // Grown and cut at once, before the beam is linked.
    LongLaser(float x, float y, float angle, float* lengthRef, std::int8_t layer);

    // At most 24 longer (while under 160), then cut one pixel beyond the
    // first sample point, every 8 pixels from the muzzle, whose 16 x 16 box
    // touches an enemy that shots of the layer can hurt.
    void ClipToEnemies(std::int8_t layer);

    void Update() override { state = TaskState::Dead; }
    // 8 x 8 pieces every 7 pixels along the beam.
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override;
    std::int32_t Damage() override { return 90; }
    // The tip: an anchored hit's score item comes out there.
    float GetX() override { return x + *length * vx; }
    float GetY() override { return y + *length * vy; }

    void HashPlay(PlayHash& hash) const override;

    float* length;  // the beam's entry of its weapon's beamLength
};
