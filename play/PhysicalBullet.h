#pragma once

#include <cstdint>

#include "play/CollisionRects.h"
#include "play/EnemyBase.h"

// A shootable bullet: an enemy of 110 hit points on layer 2 (its creators
// add it at the back), so the player's shots can destroy it. It hurts the
// ship on contact but cannot be anchored. Shot down, it bursts with a sound
// and pays only the 10 points of each damaging hit: no kill score, no drops.
class PhysicalBullet final : public EnemyBase {
public:
    static constexpr std::int32_t kHp = 110;
    static constexpr std::int32_t kWeapon = 2;

    PhysicalBullet(float x, float y, float angle, float speed);

    std::int32_t GetWeaponId() override { return kWeapon; }
    CollisionBase<float>* GetCollisionRects() override { return &shape; }
    // The burst, the sound, the dead state.
    void OnDestroyed() override;
    // Straight on; gone without a trace 16 pixels outside the field.
    void Move() override;
    void Act() override {}
    void Draw() override;

    CollisionRects<float, 1> shape;
    std::int8_t anim;  // draw-only, from the presentation generator

private:
    PhysicalBullet(float x, float y, Velocity v);
};
