#pragma once

#include <cstdint>

#include "play/Particles.h"

// The particle tasks that keep a burst of plain particles inside one task
// share one pattern. Each particle starts at the task's point with a speed
// and a direction drawn from the presentation generator in that order and a
// frame below frameModulo; every update it ages, moves and is damped; the
// task dies when its own frame counter reaches the life; a particle is drawn
// as one pixel while its frame is below the life.

enum class BurstColour : std::uint8_t {
    Fixed,        // the row's colour index
    OwnColour,    // the colour the task keeps for each particle
    EmberOrDust,  // 10 when a fresh draw has its two low bits 0, else 8
};

struct ParticleBurstLook {
    float speedScale;  // speed = RandomFloat * speedScale + speedBase;
    float speedBase;   // a scale of 0 draws nothing for the speed
    float directionBase;    // direction = base + RandomFloat * spread - half,
    float directionSpread;  // the base added to the creator's angle when
    float directionHalf;    // aroundAngle is set
    bool aroundAngle;
    std::uint32_t frameModulo;
    float damping;
    std::int32_t life;
    BurstColour colour;
    std::uint8_t colourIndex;
};

namespace BurstLooks {
// Rank-up, death ring, exhaust and shot marks.
inline constexpr ParticleBurstLook kRankUp{3.0f, 3.0f, 0.0f, 360.0f, 0.0f, false, 25, 0.95f, 48, BurstColour::Fixed, 4};
inline constexpr ParticleBurstLook kDeadRing{0.0f, 4.0f, 0.0f, 360.0f, 0.0f, false, 29, 0.9f, 56, BurstColour::Fixed, 4};
// Downward; the exhaust is not damped.
inline constexpr ParticleBurstLook kBurner{3.0f, 1.0f, 90.0f, 32.0f, 16.0f, false, 9, 1.0f, 16, BurstColour::OwnColour, 0};
inline constexpr ParticleBurstLook kShotErase{4.0f, 1.0f, 0.0f, 60.0f, 30.0f, true, 17, 0.95f, 32, BurstColour::EmberOrDust, 0};
// A cancelled bullet's sparks, a lightning shot's muzzle, debris dust.
inline constexpr ParticleBurstLook kBulletErase{8.0f, 0.0f, 0.0f, 60.0f, 30.0f, true, 17, 0.95f, 32, BurstColour::Fixed, 1};
inline constexpr ParticleBurstLook kLightningShoot{0.0f, 1.0f, 0.0f, 360.0f, 0.0f, false, 17, 0.95f, 32, BurstColour::Fixed, 1};
inline constexpr ParticleBurstLook kBrokenPieces{8.0f, 1.0f, 0.0f, 360.0f, 0.0f, false, 33, 0.95f, 64, BurstColour::EmberOrDust, 0};
// An energy item's pick-up.
inline constexpr ParticleBurstLook kItemGet{0.0f, 0.5f, 0.0f, 360.0f, 0.0f, false, 17, 0.95f, 32, BurstColour::Fixed, 11};
// A ship's touch of a secret ring.
inline constexpr ParticleBurstLook kSecretRing{3.0f, 1.0f, 0.0f, 360.0f, 0.0f, false, 33, 0.95f, 64, BurstColour::Fixed, 12};
}  // namespace BurstLooks

// The particles made at (x, y); angle is the creator's direction for the
// looks that spread around it.
void StartParticleBurst(const ParticleBurstLook& look, Particle* particles, std::int32_t count, float x, float y,
                        float angle = 0.0f);
// One update of the particles and of the task's frame counter: true once
// the task has reached its life.
bool StepParticleBurst(const ParticleBurstLook& look, Particle* particles, std::int32_t count,
                       std::int32_t& taskFrame);
// The pixels of the particles still shown; OwnColour takes particle i's
// colour from colours[i].
void DrawParticleBurst(const ParticleBurstLook& look, const Particle* particles, std::int32_t count,
                       const std::uint8_t* colours = nullptr);
