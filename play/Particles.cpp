/*
 * Moves and draws the single particles and short trails that the decorative effects are made of.
 * Positions and velocities are kept as floats, and each step moves by the current velocity before
 * damping it. Frame counters start at random values where a particle is set up here, so that
 * particles made together do not fade together.
 */
#include "play/Particles.h"

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "play/GameObject.h"
#include "play/ScreenPosition.h"

namespace {
// Over 32 frames this leaves about 27 percent of the starting speed.
constexpr float kDrift = 0.96f;
constexpr std::int32_t kDriftFrames = 32;
constexpr std::uint8_t kSparkEven = 5;
constexpr std::uint8_t kSparkOdd = 4;
constexpr std::uint8_t kTrailColour = 3;
constexpr std::int32_t kTrailShown = 16;
}  // namespace

void ParticleInit(Particle& p, float x, float y, float angle, float speed) {
    const Velocity v = VelocityFromAngle(angle, speed);
    p = Particle{x, y, v.vx, v.vy, static_cast<std::int32_t>(RandomU32() % 17)};
}

void ItemEffectUpdate(GameObject& effect) { DriftAndFade(effect, kDrift, kDriftFrames); }

void DriftAndFade(GameObject& effect, float damping, std::int32_t life) {
    effect.frame += 1;
    effect.x += effect.vx;
    effect.y += effect.vy;
    effect.vx *= damping;
    effect.vy *= damping;
    // An effect created with a higher frame dies sooner: from 10 with a life of 32, it takes 22
    // updates.
    if (effect.frame >= life) {
        effect.state = TaskState::Dead;
    }
}

void PutLaserEffectDraw(const GameObject& effect) {
    DIB4::SetPixel(&GameState::Instance().screen, ScreenX(effect.x), ScreenY(effect.y),
                   (effect.frame & 1) == 0 ? kSparkEven : kSparkOdd);
}

void InitTrailParticle(TrailParticle& p, float x, float y, float angle, float speed, std::uint32_t counterModulo) {
    // All points start together, so the trail grows to its full length over the first four steps.
    for (int i = 0; i < TrailParticle::kPoints; ++i) {
        p.x[i] = x;
        p.y[i] = y;
    }
    const Velocity v = VelocityFromAngle(angle, speed);
    p.vx = v.vx;
    p.vy = v.vy;
    // counterModulo must not be 0.
    p.counter = static_cast<std::int32_t>(RandomU32() % counterModulo);
}

void StepTrailParticle(TrailParticle& p, float damping) {
    // Runs from the oldest point down; upwards, every point would end up as a copy of point 0.
    for (int i = TrailParticle::kPoints - 1; i > 0; --i) {
        p.x[i] = p.x[i - 1];
        p.y[i] = p.y[i - 1];
    }
    p.counter += 1;
    p.x[0] += p.vx;
    p.y[0] += p.vy;
    p.vx *= damping;
    p.vy *= damping;
}

void DrawParticleTrail(const TrailParticle& p) {
    if (p.counter < kTrailShown) {
        DrawTrailPoints(p, kTrailColour);
    }
}

void DrawTrailPoints(const TrailParticle& p, std::uint8_t colour) {
    DIB4* screen = &GameState::Instance().screen;
    for (int i = 0; i < TrailParticle::kPoints; ++i) {
        DIB4::SetPixel(screen, ScreenX(p.x[i]), ScreenY(p.y[i]), colour);
    }
}
