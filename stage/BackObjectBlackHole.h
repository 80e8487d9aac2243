#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// One particle spiralling into a black hole.
struct BlackHoleParticle {
    float zOffset;  // in [-2, 2)
    float angle;    // degrees
    float spin;     // degrees per frame, in [1, 3)
    float radius;   // in [0, 80)
};

// A black hole in the background world: particles circling its centre and
// falling in, pushed into the background view as one-frame sprites every
// update (it draws nothing itself), for `life` frames and at least one.
class BackObjectBlackHole : public Task {
public:
    static constexpr int kLayer = TaskLayer::BackGround;
    static constexpr int kParticles = 160;

    BackObjectBlackHole(float x, float y, float z, std::int32_t life);

    void Update() override;
    void Draw() override {}

    BlackHoleParticle particles[kParticles];
    float x, y, z;
    std::int32_t life;
};
