#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/GameObject.h"
#include "play/Particles.h"

// What the items leave: the energy item's trail and pick-up burst, and the
// texts of a collection. They only show.

// One pixel drifting off the energy item (layer 5).
class ItemEffect final : public GameObject {
public:
    ItemEffect(float x, float y);

    void Update() override;
    void Draw() override;
};

// Six sparks where an energy item was caught (layer 5); gone after 32
// updates.
class ItemGetParticle final : public Task {
public:
    static constexpr int kParticles = 6;

    ItemGetParticle(float x, float y);

    void Update() override;
    void Draw() override;

    Particle particles[kParticles];
    std::int32_t frame = 0;
    std::int32_t count = kParticles;
};

// The crystal count (layer 3), flying from the score item toward the
// bottom of the screen and speeding up; subject to the score-effect option.
class ScoreItemGetEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::ScoreText;

    ScoreItemGetEffect(float x, float y, std::int32_t value);

    void Update() override;
    void Draw() override;

    std::int32_t value;
};

// "+value" of a medal (layer 5), rising and slowing after a flash line,
// blinking.
class MedalGetFontEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;

    MedalGetFontEffect(float x, float y, std::int32_t value);

    void Update() override;
    void Draw() override;

    std::int32_t value;
};

// The same for the big medal, in its own font.
class ExMedalGetFontEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;

    ExMedalGetFontEffect(float x, float y, std::int32_t value);

    void Update() override;
    void Draw() override;

    std::int32_t value;
};
