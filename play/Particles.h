#pragma once

#include <cstdint>

class GameObject;

// The creators of purely decorative effects leave them out once this many
// tasks are alive (the sum of all layers), where the game says so.
inline constexpr std::uint32_t kOptionalEffectTaskLimit = 640;

// The small pieces the particle effects are built from. None of them touches
// the game: their randomness is the presentation generator's.

// One particle of a particle task, which keeps all of its particles inside.
struct Particle {
    float x, y;    // field pixels
    float vx, vy;  // pixels per frame
    std::int32_t frame;
};

// At (x, y), moving at angle degrees and speed, with a frame of 0 to 16 from
// the presentation generator.
void ParticleInit(Particle& p, float x, float y, float angle, float speed);

// The Update of the one-particle effects that drift and fade (the energy
// item's trail, laser and fire sparks, plasma and lightning particles): a
// step, the velocity x 0.96, dead from frame 32 on.
void ItemEffectUpdate(GameObject& effect);
// The same for any effect that drifts on its velocity: the frame counts on,
// the effect moves and its velocity is damped; it sets its dead state once
// the frame counter reaches `life`.
void DriftAndFade(GameObject& effect, float damping, std::int32_t life);
// The Draw of the blinking sparks: one pixel, colour 5 on even frames and 4
// on odd ones.
void PutLaserEffectDraw(const GameObject& effect);

// A particle with its four previous points (index 0 is the current one).
struct TrailParticle {
    static constexpr int kPoints = 5;

    float x[kPoints];
    float y[kPoints];
    float vx, vy;
    std::int32_t counter;
};

// All five points at (x, y), moving at angle degrees and speed, with a
// counter below counterModulo (0 to 8 unless the owner says otherwise) from
// the presentation generator.
void InitTrailParticle(TrailParticle& p, float x, float y, float angle, float speed,
                       std::uint32_t counterModulo = 9);
// The owner's step of one particle: the trail moves up one place, the
// counter rises, the point moves, and the velocity is damped by the owner's
// factor.
void StepTrailParticle(TrailParticle& p, float damping);
// Five pixels of colour 3 while the counter is below 16.
void DrawParticleTrail(const TrailParticle& p);
// The five points as pixels of the colour, whatever the counter.
void DrawTrailPoints(const TrailParticle& p, std::uint8_t colour);
