#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/Particles.h"

// What shows the anchored enemies and the anchor's hits. Both only show.

// Eight marks turning round an anchored enemy (layer 13), made every eighth
// frame by the ship and shown for six: closing-in link cells round the enemy
// whose weapon is in use, small dots round every other one.
class AnchorMarker final : public Task {
public:
    static constexpr int kLayer = TaskLayer::Marker;
    static constexpr std::int32_t kShownFrames = 6;

    AnchorMarker(float x, float y, std::uint8_t isLast) : x(x), y(y), isLast(isLast) {}

    void Update() override;
    void Draw() override;

    float x;
    float y;
    std::int32_t counter = 0;
    std::uint8_t isLast;
};

// 32 sparks with trails thrown out where an anchor hits (layer 5); gone
// after 16 updates.
class AnchorHitParticle final : public Task {
public:
    static constexpr int kParticles = 32;
    static constexpr std::int32_t kLife = 16;

    AnchorHitParticle(float x, float y);

    void Update() override;
    void Draw() override;

    TrailParticle particles[kParticles];
    std::int32_t counter = 0;
    std::int32_t count = kParticles;
};
