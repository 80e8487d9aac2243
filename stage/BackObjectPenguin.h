#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// A single sprite flying through the background world, pushed into the
// background view as a one-frame sprite every update (it draws nothing
// itself). With a starting life L >= 0 it is shown on L + 2 frames.
class BackObjectPenguin : public Task {
public:
    static constexpr int kLayer = TaskLayer::BackGround;

    BackObjectPenguin(float x, float y, float z, float vx, float vy, float vz, std::int32_t life)
        : x(x), y(y), z(z), vx(vx), vy(vy), vz(vz), life(life) {}

    void Update() override;
    void Draw() override {}

    float x, y, z;
    float vx, vy, vz;
    std::int32_t life;
};
