#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/BulletBase.h"
#include "play/GameObject.h"
#include "play/Particles.h"

// A straight bullet drawn by its heading with a flickering sprite, shedding
// sparks where its position says so (layer 14). Its creators add it at the
// front of layer 14 and put a LightningBulletShootParticle at the muzzle.
class LightningBullet final : public BulletBase {
public:
    LightningBullet(float x, float y, float angle, float speed, std::int32_t ownerSerialId)
        : BulletBase(x, y, angle, speed, ownerSerialId), heading(angle) {}

    void Update() override;
    void Draw() override;
    // Its 4 x 4 box overlaps the ship's shape; touching is no hit.
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    // The erase flash, the sparks while fewer than 640 tasks are alive, the
    // dead state.
    void Erase() override;
    void HashPlay(PlayHash& hash) const override;

    // Whether a bullet at (x, y) sheds a spark there: the position alone
    // decides, through the seed hash of trunc(x * y).
    static bool SparksAt(float x, float y);

    float heading;  // degrees, the direction of the last move
};

// A spark shed by a lightning bullet (layer 5), drifting along the bullet's
// heading and blinking between two colours.
class LightningBulletEffect final : public GameObject {
public:
    LightningBulletEffect(float x, float y, float angle);

    void Update() override;
    void Draw() override;
};

// The muzzle flash of a lightning shot (layer 5): four particles flying out
// slowly; gone after 32 updates.
class LightningBulletShootParticle final : public Task {
public:
    static constexpr int kParticles = 4;

    LightningBulletShootParticle(float x, float y);

    void Update() override;
    void Draw() override;

    Particle particles[kParticles];
    std::int32_t frame = 0;
    std::int32_t count = kParticles;
};
