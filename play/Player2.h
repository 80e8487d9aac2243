#pragma once

#include <cstdint>

#include "play/PlayerBase.h"

// The "Bomb" ship (play mode 1): while the anchor button is held it drops a
// bomb every 80 frames for 16 energy; bombs anchor every anchorable enemy
// they touch, up to 16 kept in the list, and chain through the bullets
// round them. A press of button 1 turns the list, so that the first
// anchored enemy's weapon comes into use. No drain per frame.
class Player2 : public PlayerBase {
public:
    // Values of the type.
    static constexpr float kSpeed = 1.85f;
    static constexpr float kSpeedButton1 = 0.85f;
    static constexpr std::uint32_t kBurnerColour = 0x55555555u;
    static constexpr std::uint8_t kBurnerParticleColour = 5;
    static constexpr std::uint8_t kBombInterval = 80;
    static constexpr std::int32_t kBombCost = 16;

    Player2();

    void Update() override;
    void Draw() override;
    // The list is kept: each new enemy becomes the last entry.
    void AttachAnchor(EnemyBase* enemy) override;
    // The next bomb may come at once after the respawn.
    void OnMiss() override { bombCooldown = 0; }

    void HashPlay(PlayHash& hash) const override;

    std::uint8_t bombCooldown = 0;  // frames until the next bomb
    std::int8_t tilt = 0;
    std::int8_t shieldAnim = 0;  // presentation only

private:
    void DropBomb();
};
