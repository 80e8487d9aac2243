#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/GameObject.h"
#include "play/Particles.h"

// What the secret ring and the secret box leave when they pay (layer 5
// unless said). They only show; their randomness is the presentation
// generator's.

// "Secret" rising from a completed ring or a broken box and slowing, as the
// extra life's word does; gone after 181 updates.
class SecretFontEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;

    SecretFontEffect(float x, float y);

    void Update() override;
    void Draw() override;
};

// Two sparks from a ship touching a filling ring; gone after 64 updates.
class SecretRingParticle final : public Task {
public:
    static constexpr int kLayer = TaskLayer::Effect;
    static constexpr int kParticles = 2;

    SecretRingParticle(float x, float y);

    void Update() override;
    void Draw() override;

    Particle particles[kParticles];
    std::int32_t frame = 0;
};

// A lightning streak from a completed ring across the field (layer 13),
// drawn in flickering silhouettes; gone after nine updates.
class SecretRingLightningLineEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Marker;
    static constexpr std::int32_t kLastFrame = 8;

    SecretRingLightningLineEffect(float x, float y, float angle, float length);

    void Update() override;
    void Draw() override;

    float length;
};

// The broken box's open lid, shown for three seconds before it bursts into
// sparks (a SecretBoxEraseEffect).
class SecretBoxEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;
    static constexpr std::int32_t kBurstFrame = 181;

    SecretBoxEffect(float x, float y) : GameObject(x, y, 0.0f, 0.0f) {}

    void Update() override;
    void Draw() override;

    std::uint8_t anim = 0;  // two looks of 8 frames
};

// The box's last burst: 128 sparks drifting upward and a ring of 128 fast
// ones; gone after 48 updates.
class SecretBoxEraseEffect final : public Task {
public:
    static constexpr int kLayer = TaskLayer::Effect;
    static constexpr int kParticles = 128;
    static constexpr std::int32_t kLife = 48;
    static constexpr std::int32_t kBurstLife = 16;

    SecretBoxEraseEffect(float x, float y);

    void Update() override;
    void Draw() override;

    Particle sparks[kParticles];
    Particle burst[kParticles];
    std::int32_t frame = 0;
};
