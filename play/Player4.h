#pragma once

#include <cstdint>

#include "play/PlayerBase.h"

class DeviceAnchor;

// The "Device" ship (play mode 3) anchors with its drone: the drone follows
// the ship's path and picks up items for it; a press of the anchor button
// launches it at the nearest anchorable enemy, which it then holds until
// the enemy is gone. One enemy at a time, draining 1 energy for 10 points a
// frame; a press while anchored lets go for 32 energy, erases every enemy
// bullet and calls the drone back. Drawn as the "Anchor" ship is.
class Player4 : public PlayerBase {
public:
    // Values of the type.
    static constexpr float kSpeed = 1.75f;
    static constexpr float kSpeedButton1 = 1.0f;
    static constexpr std::uint32_t kBurnerColour = 0xAAAAAAAAu;
    static constexpr std::uint8_t kBurnerParticleColour = 10;
    static constexpr std::int32_t kCancelCost = 32;

    Player4();

    void Update() override;
    void Draw() override;
    // One anchored enemy at a time, which the drone then holds.
    void AttachAnchor(EnemyBase* enemy) override;
    // The drone goes with every other anchor; a new one comes when the ship
    // can act again.
    void OnMiss() override;

    void HashPlay(PlayHash& hash) const override;

    std::int8_t tilt = 0;
    std::int8_t shieldAnim = 0;  // presentation only

private:
    void CancelOrLaunch(DeviceAnchor* drone);
};
