#pragma once

#include <cstdint>

#include "play/ItemBase.h"

// The energy item (layer 6): dropped by kills at less than full energy and
// made of the bullets a shielded ship touches. It leaves a trail, waits two
// frames, rises, falls and homes in on a ship nearby; collected, it gives 4,
// 3 or 2 energy by its age.
class Item final : public ItemBase {
public:
    static constexpr float kBottom = 144.0f;

    // The caller links it into layer 6.
    Item(float x, float y);

    void Update() override;
    void Draw() override;
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    void Collect(PlayerBase* player) override;

    void HashPlay(PlayHash& hash) const override;

    std::uint8_t anim;       // 0-47, presentation only
    std::uint8_t overEnemy;  // the grid cell under it, looked up on odd frames
    std::uint8_t homing;     // once set, never cleared
};
