#pragma once

#include <cstdint>

#include "play/PlayerBase.h"

// The "Fixed" ship (play mode 4) anchors at a distance and keeps what it
// takes: the anchor button throws a square at the reticle that floats
// ahead of the ship, for 32 energy; the square anchors an enemy it touches
// and cancels the bullets near it into score. The anchored enemy's weapon
// becomes the ship's default at once and stays after the enemy is gone,
// into the next stage too. One enemy at a time, no drain per frame.
class Player5 : public PlayerBase {
public:
    // Values of the type.
    static constexpr float kSpeed = 2.5f;
    static constexpr float kSpeedButton1 = 1.5f;
    static constexpr std::uint32_t kBurnerColour = 0x77777777u;
    static constexpr std::uint8_t kBurnerParticleColour = 7;
    static constexpr float kReticleLeft = 240.0f;
    static constexpr float kReticleRight = 300.0f;
    static constexpr float kReticleUp = 270.0f;
    static constexpr float kReticleFar = 80.0f;
    static constexpr float kReticleNear = 32.0f;
    static constexpr float kReticleRest = 64.0f;
    static constexpr float kReticleEasing = 0.0625f;
    static constexpr std::int32_t kThrowCost = 32;
    static constexpr std::uint8_t kThrowInterval = 4;
    static constexpr float kSquareSize = 24.0f;

    Player5();

    void Update() override;
    void Draw() override;
    // One anchored enemy at a time, whose weapon becomes the default.
    void AttachAnchor(EnemyBase* enemy) override;
    void OnMiss() override {}

    // Where the reticle stands on the field.
    float ReticleX() const;
    float ReticleY() const;

    void HashPlay(PlayHash& hash) const override;

    float reticleDistance = kReticleRest;
    float reticleAngle = kReticleUp;
    std::uint8_t targetCooldown = 0;  // frames until the next throw
    std::int8_t tilt = 0;
    std::int8_t shieldAnim = 0;  // presentation only

private:
    void EaseReticle();
    // Button 1: the first anchored enemy's weapon becomes current and the
    // default, and the list turns.
    void FixWeapon();
    void Throw();
    void DrawReticle() const;
};
