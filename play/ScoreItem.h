#pragma once

#include <cstdint>

#include "play/ItemBase.h"

// The score item (layer 6), whose collected count is the crystal count:
// dropped by kills at full energy, by every damaging hit of an anchored
// enemy's weapon and by score popups. It waits two frames, rises, falls and
// homes in on a ship nearby; collected, it gives 200 points and a crystal.
class ScoreItem final : public ItemBase {
public:
    static constexpr float kBottom = 152.0f;
    static constexpr std::uint32_t kScore = 200;

    // The caller links it into layer 6.
    ScoreItem(float x, float y);

    void Update() override;
    void Draw() override;
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    void Collect(PlayerBase* player) override;

    void HashPlay(PlayHash& hash) const override;

    std::uint8_t anim;       // 0-47, presentation only
    std::uint8_t homing;     // once set, never cleared
    std::uint8_t overEnemy;  // the grid cell under it, looked up on odd frames
};
