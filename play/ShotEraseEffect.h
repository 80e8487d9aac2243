#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/GameObject.h"
#include "play/Particles.h"

// The marks a player shot leaves where it hits (layer 5). They only show.

// A small flash drifting on along the shot's path, eight phases of one
// frame.
class ShotEraseEffect final : public GameObject {
public:
    ShotEraseEffect(float x, float y, float angle, float speed);

    void Update() override;
    void Draw() override;
};

// Three sparks thrown back around the angle.
class ShotEraseParticle final : public Task {
public:
    static constexpr int kParticles = 3;

    ShotEraseParticle(float x, float y, float angle);

    void Update() override;
    void Draw() override;

    Particle particles[kParticles];
    std::int32_t frame = 0;
};
