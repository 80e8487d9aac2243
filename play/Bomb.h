#pragma once

#include <cstdint>

#include "play/ShotBase.h"

// The "Bomb" ship's bomb (layer 11): lives five updates, anchors every
// anchorable enemy its box touches and takes every enemy bullet within its
// radius, each taken bullet turning into a smaller bomb at its place and a
// score popup, so that a bomb dropped into a dense pattern chains through
// it. It does no damage and does not end on a hit.
class Bomb final : public ShotBase {
public:
    static constexpr int kLayer = TaskLayer::Anchor;
    // The dropped bomb and the chained ones: box half-side, bullet radius
    // and the side of the disc it is drawn as at its start.
    static constexpr float kDroppedHalfBox = 32.0f;
    static constexpr float kDroppedRadius = 32.0f;
    static constexpr int kDroppedSide = 64;
    static constexpr float kChainedHalfBox = 16.0f;
    static constexpr float kChainedRadius = 14.0f;
    static constexpr int kChainedSide = 32;
    static constexpr std::int32_t kLastFrame = 4;  // dead when the frame passes it: 5 updates

    Bomb(float x, float y, std::uint32_t chain, std::uint8_t powered, std::uint8_t big);

    void Update() override;
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override {}
    std::int32_t Damage() override { return 0; }

    // The bullet chain: every live bullet strictly within the radius is
    // erased and becomes a chained bomb and a popup worth (chain + crystal
    // div 100) x 10, the chain counting up with each; powered, each costs 2
    // energy, else it raises the rank gauge.
    void ChainOnBullets();

    void HashPlay(PlayHash& hash) const override;

    std::uint32_t chain;   // 1 dropped; a chained bomb starts at its parent's + 1; + 1 per bullet taken
    std::uint8_t powered;  // the ship had energy after paying for the drop; passed down the chain
    std::uint8_t big;      // 1 dropped, 0 chained
};
