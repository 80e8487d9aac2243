#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/Particles.h"

// The particle tasks of a blast (layer 5): sparks with trails, tumbling
// debris and dust. Each keeps all its pieces in the one task, so that a
// death costs few pool blocks. They only show.

// Four sparks flying out, each with its last four points as a trail; gone
// after 48 updates.
class ExplosionParticle final : public Task {
public:
    static constexpr int kSparks = 4;
    static constexpr std::int32_t kLife = 48;

    ExplosionParticle(float x, float y);

    void Update() override;
    void Draw() override;

    TrailParticle sparks[kSparks];
    std::int32_t frame = 0;
    std::int32_t count = kSparks;
};

// Up to six pieces of wreckage in two groups, each flying out around its own
// direction, tumbling through 16 cells and blinking in their second half;
// gone after 128 updates.
class BrokenPieces final : public Task {
public:
    static constexpr std::int32_t kMaxPieces = 6;
    static constexpr std::int32_t kLife = 128;

    struct Piece {
        float x, y;
        float vx, vy;
        std::int32_t frame;
        std::int32_t anim;  // 16 tumbling cells of 5 frames
    };

    // At most six pieces. An odd count puts the odd piece in the second
    // group, so that every piece starts from its own draws.
    BrokenPieces(std::int32_t count, float x, float y);

    void Update() override;
    void Draw() override;

    Piece pieces[kMaxPieces];
    std::int32_t count;
    std::int32_t frame = 0;
};

// Sixteen grains of dust, most dull, some glowing at random; gone after 64
// updates.
class BrokenPiecesParticle final : public Task {
public:
    static constexpr int kParticles = 16;

    BrokenPiecesParticle(float x, float y);

    void Update() override;
    void Draw() override;

    Particle particles[kParticles];
    std::int32_t frame = 0;
};
