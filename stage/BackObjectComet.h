#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// One particle of a comet's trail, free while its age is 64 or more.
struct CometParticle {
    float x, y, z;
    float vx, vy, vz;
    std::int32_t age;
    std::int32_t span;  // frames it is shown after its respawn, 48 to 64
};

// A comet crossing the background world: its head and a trail of particles
// thrown back from it, all pushed into the background view as one-frame
// sprites every update (it draws nothing itself). It never ends by itself.
class BackObjectComet : public Task {
public:
    static constexpr int kLayer = TaskLayer::BackGround;
    static constexpr int kParticles = 128;
    static constexpr std::int32_t kFreeAge = 64;

    BackObjectComet(float x, float y, float z, float vx, float vy, float vz);

    void Update() override;
    void Draw() override {}

    float x, y, z;
    float vx, vy, vz;
    std::int32_t frame = 0;  // its lowest bit picks the head's cell
    CometParticle particles[kParticles];
};
