#pragma once

#include <cstdint>

#include "play/GameObject.h"
#include "play/ShotBase.h"

// The ball a homing plasma laser bursts into (on the laser's layer): unseen,
// it stays 33 updates and hits every enemy within 16 pixels on its even
// frames, 30 each, while it throws out rings, sparks and streaks on layer 5.
// A hit is credited within 8 pixels of it, at a point its position and
// frame give.
class Plasma final : public ShotBase {
public:
    static constexpr int kHitRecords = 6;

    Plasma(float x, float y);

    void Update() override;
    void Draw() override {}
    // Records the first six enemies it hits in a frame.
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    // On every fourth frame a spark flies off from one of the enemies hit;
    // the plasma stays.
    void OnHit() override;
    std::int32_t Damage() override { return 30; }
    float GetX() override;
    float GetY() override;

    void HashPlay(PlayHash& hash) const override;

    std::int32_t hitCount = 0;  // hit records of this frame, 0 to 6
    float hitX[kHitRecords];
    float hitY[kHitRecords];
};

// A ring of dots that shrinks round a plasma by 2 pixels a frame and blinks
// with the play-time counter; gone after 8 updates (layer 5).
class PlasmaRingEffect final : public GameObject {
public:
    PlasmaRingEffect(float x, float y) : GameObject(x, y, 0.0f, 0.0f) {}

    void Update() override;
    void Draw() override;
};

// A spark thrown out of a plasma in a direction and at a speed of the
// presentation generator, drifting and slowing for 16 to 32 frames: one
// pixel of colour 7 (layer 5).
class PlasmaParticle final : public GameObject {
public:
    PlasmaParticle(float x, float y);

    void Update() override;
    void Draw() override;
};
