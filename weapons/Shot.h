#pragma once

#include <cstdint>

#include "play/ShotBase.h"  // up: the player's shots are play objects

// The plain player bullet (layers 7 and 9): flies straight, dies on its
// first hit or off the field.
class Shot : public ShotBase {
public:
    static constexpr float kSpeed = 8.0f;

    // The creator sets `power` and links the shot.
    using ShotBase::ShotBase;

    void Update() override;
    void Draw() override;
    // A box of +-4 around the shot.
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    // Erase sparks, then the dead state, on every hit.
    void OnHit() override;
    std::int32_t Damage() override { return power != 0 ? 100 : 90; }

    void HashPlay(PlayHash& hash) const override;

    std::uint8_t power = 0;  // 1: 100 damage and the brighter cells
};
