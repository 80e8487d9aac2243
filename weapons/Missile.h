#pragma once

#include <cstdint>

#include "play/ShotBase.h"

// The shot of "Missile" (layers 7 and 9): it leaves at a crawl and speeds
// up along its launch direction, a 256th of the way to 32 pixels a frame
// each frame, and bursts into a MissileBomb on its first hit.
class Missile final : public ShotBase {
public:
    Missile(float x, float y, float angle);

    void Update() override;
    void Draw() override { Draw(*this); }
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override { Burst(*this, kBombSpeed); }
    std::int32_t Damage() override { return 120; }

    void HashPlay(PlayHash& hash) const override;

    static constexpr float kBombSpeed = 1.0f;

    // The 16 x 16 cell of row 224 that shows a shot's direction in 33 steps
    // of 11 degrees, centred on the shot; also the napalm's picture.
    static void Draw(const ShotBase& shot);
    // A hit of the missile or the homing shot: a blast drifting on at
    // bombSpeed along the shot's flight, on the shot's own layer, the hit
    // marks on layer 5, then the dead state. With the pool full the shot
    // dies without a blast.
    static void Burst(ShotBase& shot, float bombSpeed);

    float targetVx;  // the velocity it tends to: 32 along its launch
    float targetVy;
};

// The blast a missile or homing shot leaves (on the shot's layer): drifts on
// for 17 updates and hits whatever stays within 8 pixels on every fourth
// frame, the frame of its making included. It survives its hits.
class MissileBomb final : public ShotBase {
public:
    // Its animation starts at a phase from the presentation generator.
    MissileBomb(float x, float y, float angle, float speed);

    void Update() override;
    // Cells 24 to 31 of row 176, two drawn frames each.
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    // Sparks; the blast stays.
    void OnHit() override;
    std::int32_t Damage() override { return 10; }

    std::uint8_t anim;  // 0-15, presentation only
};
