#pragma once

#include <cstdint>

#include "play/GameObject.h"

// A flat sprite cut from the background image, drawn in the background pass
// at a screen position (neither the sideways scroll nor the shake applies)
// for `life` frames, drifting by its velocity.
class BackImage : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::BackGround;

    BackImage(float x, float y, float vx, float vy, std::int32_t srcX, std::int32_t srcY, std::int32_t w,
              std::int32_t h, std::int32_t life);

    void Update() override;
    void Draw() override;

    std::int32_t life;
    std::int32_t srcX;
    std::int32_t srcY;
    std::int32_t w;
    std::int32_t h;
};
