#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/Particles.h"

// The small spray where a bomb is dropped or a square thrown (layer 5):
// eight pixels flying out and slowing, gone after 32 updates. It only shows.
class BombParticle final : public Task {
public:
    static constexpr int kLayer = TaskLayer::Effect;
    static constexpr int kParticles = 8;
    static constexpr std::int32_t kLife = 32;

    BombParticle(float x, float y);

    void Update() override;
    void Draw() override;

    Particle particles[kParticles];
    std::int32_t counter = 0;
};
