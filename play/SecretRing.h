#pragma once

#include <cstdint>

#include "play/GameObject.h"

// The secret ring (layer 5), a hidden circle of dots that a stage script
// sends across the field. While a ship in play stays inside it fills up,
// paying 100 a frame for each ship inside (the decoy's touch counts too);
// full, it counts a secret ring once and from then on leaves a score item
// for every enemy bullet inside it, every frame, until it leaves the field.
class SecretRing final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;
    static constexpr float kRadius = 16.0f;
    static constexpr std::uint32_t kTouchScore = 100;
    static constexpr int kDots = 16;

    // Moving at angle degrees and speed. A script may ask for a total of
    // frames of 0 or less, which no ring could show: it needs one.
    SecretRing(float x, float y, float angle, float speed, std::int32_t total);

    void Update() override;
    void Draw() override;
    void HashPlay(PlayHash& hash) const override;

    // The dots shown: 16 once full.
    std::int32_t DotCount() const;

    std::int32_t total;     // touching frames that fill it, at least 1
    std::int32_t progress;  // 0..total
    std::uint8_t touched;   // a ship or a bullet inside this frame

private:
    // The ships of layer 12 inside, while it fills.
    void TouchShips();
    // The count, the achievement and the fanfare of the frame it fills.
    void Complete();
    // The enemy bullets of layer 14 inside, once it is full.
    void SplitBullets();
};
