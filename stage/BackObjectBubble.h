#pragma once

#include <cstdint>

#include "play/GameObject.h"

// A lens-like bubble drifting over the background that the player can
// burst: a ship (or a decoy) coming within 32 pixels touches it; rings then
// spread from it every 8 frames while its drift slows, and on the 97th frame
// after the touch it sets the first script flag, flashes the background
// white and is gone. It bends the background drawn before it in layer 1.
class BackObjectBubble : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::BackGround;
    static constexpr int kBurstCount = 96;

    // The angle in degrees; the speed in pixels per frame.
    BackObjectBubble(float x, float y, float angle, float speed);

    void Update() override;
    void Draw() override;
    // The touch and the burst decide a script flag.
    void HashPlay(PlayHash& hash) const override;

    std::uint8_t touched = 0;
    std::uint8_t touchCount = 0;  // frames since the touch

private:
    void TouchedStep();
    bool PlayerTouches() const;
};
