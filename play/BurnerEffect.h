#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/GameObject.h"
#include "play/Particles.h"

// The ship's exhaust (layer 5). It only shows.

// One puff falling back from the nozzle, shrinking from 8 pixels to nothing
// over 7 frames, shown every other frame.
class BurnerEffect final : public GameObject {
public:
    // The colour is a BlitFillColour word.
    BurnerEffect(float x, float y, std::uint32_t colour);

    void Update() override;
    void Draw() override;

    std::uint32_t colour;
};

// Up to four sparks of one colour sprayed downward.
class BurnerParticle final : public Task {
public:
    static constexpr std::int32_t kMaxParticles = 4;

    // At most four particles; none for a count of 0 or less.
    BurnerParticle(std::int32_t count, float x, float y, std::uint8_t colour);

    void Update() override;
    void Draw() override;

    Particle particles[kMaxParticles];
    std::uint8_t colours[kMaxParticles];  // each particle's colour index
    std::int32_t frame = 0;
    std::int32_t count;
};
