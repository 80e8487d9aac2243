/*
 * Throws a handful of pixels out from one point at random angles and starting speeds, moves and
 * slows them each update, and plots those still young enough. A shared counter, stepping together
 * with the particles' own frames, ends the task.
 */
#include "play/BombParticle.h"

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4.h"
#include "play/ScreenPosition.h"

namespace {
constexpr float kDamping = 0.95f;
constexpr std::uint8_t kColour = 7;
}  // namespace

BombParticle::BombParticle(float x, float y) {
    for (Particle& p : particles) {
        const float u1 = RandomFloat();
        const float u2 = RandomFloat();
        ParticleInit(p, x, y, 360.0f * u2, 4.0f * u1 + 1.0f);
    }
}

void BombParticle::Update() {
    for (Particle& p : particles) {
        p.x += p.vx;
        p.y += p.vy;
        // Damped after the move, so the first step is at full speed: a particle starting at 5
        // pixels a frame covers about 81 in 32 updates.
        p.vx *= kDamping;
        p.vy *= kDamping;
        ++p.frame;
    }
    if (++counter >= kLife) {
        state = TaskState::Dead;
    }
}

void BombParticle::Draw() {
    DIB4* screen = &GameState::Instance().screen;
    for (const Particle& p : particles) {
        if (p.frame < kLife) {
            DIB4::SetPixel(screen, ScreenX(p.x), ScreenY(p.y), kColour);
        }
    }
}
