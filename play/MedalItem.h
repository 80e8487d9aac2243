#pragma once

#include <cstdint>

#include "play/ItemBase.h"

// The medals (layer 6) that kills drop: they fall faster with the rank and
// never home. The value rises with the multiplier they were dropped at, the
// medals already collected and the crystals; a lost medal counts toward the
// streak of losses and toward the next big medal.
class MedalItem final : public ItemBase {
public:
    // The caller links it into layer 6.
    MedalItem(float x, float y, std::int8_t level);

    void Update() override;
    void Draw() override;
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    void Collect(PlayerBase* player) override;

    void HashPlay(PlayHash& hash) const override;

    std::uint8_t anim;  // 0-31, presentation only
    std::int8_t level;  // the multiplier when it was dropped
};

// The big medal: five times the base value, and an achievement.
class ExMedalItem final : public ItemBase {
public:
    ExMedalItem(float x, float y, std::int8_t level);

    void Update() override;
    void Draw() override;
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    void Collect(PlayerBase* player) override;

    void HashPlay(PlayHash& hash) const override;

    std::uint8_t anim;
    std::int8_t level;
};
