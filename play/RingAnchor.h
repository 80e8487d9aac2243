#pragma once

#include <cstdint>

#include "play/GameObject.h"
#include "play/ShotBase.h"

// One frame's ring of the "Circle" ship (layer 11): the ship makes one at
// its position every frame while the ring is open, each living two updates.
// It catches every anchorable enemy whose centre lies strictly inside it and
// turns the enemy bullets that entered it outward. It is not drawn (the
// ship draws the ring) and does nothing on a hit.
class RingAnchor final : public ShotBase {
public:
    static constexpr int kLayer = TaskLayer::Anchor;
    static constexpr std::int32_t kLastFrame = 1;  // dead when the frame passes it: 2 updates
    static constexpr float kOutsideTimeScale = 0.25f;

    // At (x, y) standing still; the ship sets the radius.
    using ShotBase::ShotBase;

    void Update() override;
    void Draw() override {}
    // The enemy's centre strictly inside the ring; its shape is not used.
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override {}
    std::int32_t Damage() override { return 0; }

    // While energy is left, every live bullet inside the ring, or turned by
    // it before, flies straight away from its centre at its own speed, a
    // quarter step while outside it; the first turn marks the bullet and
    // throws sparks.
    void RepelBullets();

    void HashPlay(PlayHash& hash) const override;

    float radius = 0.0f;
};

// A piece of the "Circle" ship's ring breaking up (layer 5): eight frames of
// the erase flash, in place. It only shows.
class AnchorEraseEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;
    static constexpr std::int32_t kLife = 8;

    using GameObject::GameObject;

    void Update() override;
    void Draw() override;
};
