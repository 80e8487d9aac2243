#pragma once

#include <cstdint>

#include "play/PlayerBase.h"

// The "Anchor" ship (play mode 0): the anchor button throws one anchor
// straight up; the first anchorable enemy it touches is attached, and the
// ship fires that enemy's weapon while it stays attached, draining 1 energy
// for 10 points a frame. Pressed again while anchored, the anchor is let go
// for 48 energy and every enemy bullet is erased.
class Player1 : public PlayerBase {
public:
    static constexpr float kSpeed = 1.75f;
    static constexpr float kSpeedButton1 = 1.0f;
    static constexpr std::int32_t kCancelCost = 48;

    Player1();

    void Update() override;
    // Also the body the "Device" ship draws with.
    void Draw() override;
    // One anchored enemy at a time: the list starts anew with it.
    void AttachAnchor(EnemyBase* enemy) override;
    void OnMiss() override {}

    void HashPlay(PlayHash& hash) const override;

    std::int8_t tilt = 0;        // -9..9, toward the sideways motion
    std::int8_t shieldAnim = 0;  // 0..31, presentation only
};
