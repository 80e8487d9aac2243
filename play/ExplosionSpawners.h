#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/GameObject.h"

// Tasks that build a pattern of explosion sprites over a few frames (layer
// 5). They only show; the sprites they make live on by themselves.

// One of six patterns of small explosions, chosen by the presentation
// generator: 0 a burst of eight in one frame, 1 a wandering chain, 2 four
// spreading outward, 3 two scattered, 4 a spray along an angle, 5 a spinning
// pair. Patterns 1 to 5 run for 8 frames.
class VuruvozExplosion final : public Task {
public:
    static constexpr int kPatterns = 6;

    VuruvozExplosion(float x, float y);

    void Update() override;
    void Draw() override {}

    float x, y;
    float angle;
    float turn;
    float distance;
    std::uint8_t pattern;
    std::uint8_t frame;
};

// Three bursts of explosions on its frames 0, 3 and 6: four outward fast,
// four between them slower, one rising.
class ExplosionSet final : public GameObject {
public:

    ExplosionSet(float x, float y) : GameObject(x, y, 0.0f, 0.0f) {}

    void Update() override;
    void Draw() override {}
};
