#pragma once

#include <cstdint>

#include "play/CollisionRects.h"
#include "play/EnemyBase.h"

// The secret box (layer 2): an invisible enemy that a stage script sends
// across the field. Only the shots of an anchored enemy's weapon damage it;
// a normal shot touching it makes it blink into view for 16 frames.
// Destroyed, it pays 100,000 plus its share of the medals and crystals,
// raises the multiplier by 3 and counts a secret box, but gives no kill
// score, drops or medal. Past its lifetime, or out of the field, it goes
// without reward.
class SecretBox final : public EnemyBase {
public:
    static constexpr std::int32_t kHp = 2000;
    static constexpr std::int32_t kRevealFrames = 16;
    static constexpr std::uint32_t kBonus = 100000;
    static constexpr int kMultiplierSteps = 3;

    SecretBox(float x, float y, float angle, float speed, std::int32_t lifetime, std::uint8_t level);

    std::int32_t GetWeaponId() override { return 0; }
    CollisionBase<float>* GetCollisionRects() override { return &shape; }
    void OnDestroyed() override;
    void Move() override;
    void Act() override {}
    void Draw() override;
    void HashPlay(PlayHash& hash) const override;

    // What breaking it pays: 100,000 + 100 a medal + 10 a crystal.
    static std::uint32_t Bonus();

    CollisionRects<float, 1> shape;
    std::int32_t lifetime;  // frames
    std::int32_t reveal;    // frames left of blinking into view

private:
    SecretBox(float x, float y, Velocity v, std::int32_t lifetime, std::uint8_t level);
};
