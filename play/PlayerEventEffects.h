#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/GameObject.h"
#include "play/Particles.h"

// The bursts of the player's own events (layer 5): a rank-up, an extra life,
// a death. The ship makes them; they only show.

// "Rank %d" rising from the ship and slowing; gone after 129 updates.
class RankUpEffect final : public GameObject {
public:
    RankUpEffect(float x, float y, std::int16_t rank);

    void Update() override;
    void Draw() override;

    std::int16_t rank;
};

// 128 sparks flying out of a point that stays put; gone after 48 updates.
class RankUpParticle final : public GameObject {
public:
    static constexpr int kParticles = 128;

    RankUpParticle(float x, float y);

    void Update() override;
    void Draw() override;

    Particle particles[kParticles];
};

// "Extend" rising and slowing, with a blinking shadow when text shadows are
// on; gone after 181 updates. The status display shows the lives while one
// exists; the secret items' texts rise the same way.
class ExtendEffect : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;

    ExtendEffect(float x, float y);

    void Update() override;
    void Draw() override;
};

// The rising words of play ("Extend", "Secret"): 8 x 8 cells of the common
// sheet from (sheetX, sheetY), three quarters of a cell apart, centred on the
// point, over a shadow on odd play-time frames when text shadows are on.
// They rise by their velocity, slowing, and are gone after 181 updates.
void UpdateRisingWord(GameObject& word);
void DrawRisingWord(const GameObject& word, const char16_t* text, int sheetX, int sheetY);

// 96 sparks thrown out at one speed in a ring, slowing fast; gone after 56
// updates.
class DeadRingParticle final : public Task {
public:
    static constexpr int kParticles = 96;

    DeadRingParticle(float x, float y);

    void Update() override;
    void Draw() override;

    Particle particles[kParticles];
    std::int32_t frame = 0;
    std::int32_t count = kParticles;
};
