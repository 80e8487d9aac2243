/*
 * Runs a burst of particles held in an array that the caller owns, with a look that supplies the
 * numbers. Start fills the array, Step moves it once per update and reports the end of the task,
 * and Draw plots what is still young enough. The same look and count should go to all three.
 */
#include "play/ParticleBurst.h"

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "play/GameObject.h"
#include "play/ScreenPosition.h"

namespace {
constexpr std::uint8_t kEmber = 10;
constexpr std::uint8_t kDust = 8;
}  // namespace

void StartParticleBurst(const ParticleBurstLook& look, Particle* particles, std::int32_t count, float x, float y,
                        float angle) {
    const float base = look.aroundAngle ? angle + look.directionBase : look.directionBase;
    for (std::int32_t i = 0; i < count; ++i) {
        float speed = look.speedBase;
        if (look.speedScale != 0.0f) {
            speed = RandomFloat() * look.speedScale + look.speedBase;
        }
        // With kShotErase and an angle of 90 this gives 90 + (0 to 60) - 30, a fan from 60 to 120
        // degrees.
        const float direction = base + RandomFloat() * look.directionSpread - look.directionHalf;
        const Velocity v = VelocityFromAngle(direction, speed);
        // Uneven starting frames make the particles vanish one by one; the modulo must not be 0.
        const auto frame = static_cast<std::int32_t>(RandomU32() % look.frameModulo);
        particles[i] = Particle{x, y, v.vx, v.vy, frame};
    }
}

bool StepParticleBurst(const ParticleBurstLook& look, Particle* particles, std::int32_t count,
                       std::int32_t& taskFrame) {
    for (std::int32_t i = 0; i < count; ++i) {
        Particle& p = particles[i];
        ++p.frame;
        p.x += p.vx;
        p.y += p.vy;
        p.vx *= look.damping;
        p.vy *= look.damping;
    }
    // Counted from 0 with a life of 32, the 32nd call returns true.
    return ++taskFrame >= look.life;
}

void DrawParticleBurst(const ParticleBurstLook& look, const Particle* particles, std::int32_t count,
                       const std::uint8_t* colours) {
    DIB4* screen = &GameState::Instance().screen;
    for (std::int32_t i = 0; i < count; ++i) {
        const Particle& p = particles[i];
        if (p.frame >= look.life) {
            continue;
        }
        std::uint8_t colour = look.colourIndex;
        if (look.colour == BurstColour::OwnColour) {
            colour = colours != nullptr ? colours[i] : look.colourIndex;
        } else if (look.colour == BurstColour::EmberOrDust) {
            // Drawn anew for each shown particle at every draw, so the sparks flicker.
            colour = (RandomU32() & 3) == 0 ? kEmber : kDust;
        }
        DIB4::SetPixel(screen, ScreenX(p.x), ScreenY(p.y), colour);
    }
}
