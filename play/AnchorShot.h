#pragma once

#include <cstdint>

#include "play/GameObject.h"
#include "play/ShotBase.h"

// The "Anchor" ship's anchor (layer 11): flies straight up at 8 pixels a
// frame with a trail of sparks and attaches the first anchorable enemy its
// 16 x 16 box touches; it does no damage.
class AnchorShot final : public ShotBase {
public:
    static constexpr int kLayer = TaskLayer::Anchor;

    AnchorShot(float x, float y);

    void Update() override;
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    // The hit burst and a ring, then the dead state: one enemy only.
    void OnHit() override;
    std::int32_t Damage() override { return 0; }
};

// One spark of the flying anchor's trail (layer 5), drifting up and
// blinking. It only shows.
class AnchorEffect final : public GameObject {
public:
    AnchorEffect(float x, float y);

    void Update() override;
    void Draw() override;
};
