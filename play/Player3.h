#pragma once

#include <cstdint>

#include "play/PlayerBase.h"

// The "Circle" ship (play mode 2): a press of the anchor button opens a
// ring round the ship that grows from radius 6 toward 48; while it is open
// every anchorable enemy whose centre lies inside is anchored (up to 16),
// bullets inside are turned outward, and the energy drains by 1 a frame for
// 10 points. A second press closes it for 4 energy and lets every anchored
// enemy go. A press of button 1 turns the anchor list.
class Player3 : public PlayerBase {
public:
    // Values of the type.
    static constexpr float kSpeed = 2.0f;
    static constexpr float kSpeedButton1 = 1.0f;
    static constexpr std::uint32_t kBurnerColour = 0x22222222u;
    static constexpr std::uint8_t kBurnerParticleColour = 2;
    static constexpr float kRingReach = 48.0f;
    static constexpr float kRingGrowth = 0.125f;
    static constexpr std::int32_t kCloseCost = 4;

    Player3();

    void Update() override;
    void Draw() override;
    // Only while the ring is open; the list is kept.
    void AttachAnchor(EnemyBase* enemy) override;
    // A hit breaks the ring without the close cost.
    void OnMiss() override;

    // Sixteen pieces of the ring flying apart where it stood.
    void BreakRing();

    bool RingOpen() const { return ringRadius != 0.0f; }

    void HashPlay(PlayHash& hash) const override;

    float ringRadius = 0.0f;  // 0: closed
    std::int8_t tilt = 0;
    std::int8_t shieldAnim = 0;  // presentation only

private:
    void OpenOrCloseRing();
    void DrawRing() const;
};
