/*
 * Shows the effects of found secrets: a rising word, a ring burst, lightning lines, and a blinking
 * box that breaks into sparks. The word and the ring burst leave their motion and drawing to
 * shared helpers, while the other effects step and draw themselves. SecretBoxEffect starts
 * SecretBoxEraseEffect at the place it has reached and ends in the same update. The erase effect
 * draws its random numbers only in its constructor, and its particles then move by fixed rules.
 */
#include "play/SecretEffects.h"

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4.h"
#include "play/LineEffects.h"
#include "play/ParticleBurst.h"
#include "play/PlayerEventEffects.h"
#include "play/ScreenPosition.h"

namespace {

constexpr float kRise = -1.0f;
constexpr int kSecretTextX = 128;
constexpr int kSecretTextY = 368;

constexpr std::uint32_t kLightningColour = 0x77777777u;
constexpr std::uint32_t kLightningOddColour = 0xCCCCCCCCu;

constexpr int kBoxCell = 16;
constexpr int kBoxCellX = 480;
constexpr int kBoxCellY = 208;
constexpr std::uint8_t kBoxPhaseFrames = 8;

constexpr float kDamping = 0.95f;
constexpr float kSparkLift = 0.0625f;
constexpr float kBurstSpeed = 3.0f;
constexpr std::uint8_t kSparkColour = 12;

bool OddPlayTime() {
    return (GameState::Instance().config.battleReport[BattleReportCounters::PlayTime] & 1) != 0;
}

void Move(Particle& p) {
    p.x += p.vx;
    p.y += p.vy;
}

}  // namespace

// ---- SecretFontEffect -------------------------------------------------------

SecretFontEffect::SecretFontEffect(float x, float y) : GameObject(x, y, 0.0f, kRise) {}

void SecretFontEffect::Update() { UpdateRisingWord(*this); }

void SecretFontEffect::Draw() { DrawRisingWord(*this, u"Secret", kSecretTextX, kSecretTextY); }

// ---- SecretRingParticle -----------------------------------------------------

SecretRingParticle::SecretRingParticle(float x, float y) {
    // Start, step and draw all use the same look, so the particles keep to the rules they were
    // made with.
    StartParticleBurst(BurstLooks::kSecretRing, particles, kParticles, x, y);
}

void SecretRingParticle::Update() {
    // The helper steps the particles and returns true once the burst is over.
    if (StepParticleBurst(BurstLooks::kSecretRing, particles, kParticles, frame)) {
        state = TaskState::Dead;
    }
}

void SecretRingParticle::Draw() { DrawParticleBurst(BurstLooks::kSecretRing, particles, kParticles); }

// ---- SecretRingLightningLineEffect ------------------------------------------

SecretRingLightningLineEffect::SecretRingLightningLineEffect(float x, float y, float angle, float length)
    : GameObject(x, y, VelocityFromAngle(angle, 1.0f)), length(length) {}

// The line stands still: vx and vy are a direction of length 1 made from the angle, used by Draw
// and not added to the position.
void SecretRingLightningLineEffect::Update() {
    ++frame;
    if (frame > kLastFrame) {
        state = TaskState::Dead;
    }
}

void SecretRingLightningLineEffect::Draw() {
    // The colour changes with the parity of the play time, so the line flickers while the game
    // runs.
    DrawLightningLine(x, y, vx, vy, length, OddPlayTime() ? kLightningOddColour : kLightningColour);
}

// ---- SecretBoxEffect --------------------------------------------------------

void SecretBoxEffect::Update() {
    ++frame;
    x += vx;
    y += vy;
    // The position has already moved in this update, so the sparks start from the final place.
    // Without an owner the box still ends, just with no sparks.
    if (frame == kBurstFrame) {
        if (owner != nullptr) {
            owner->CreateFront<SecretBoxEraseEffect>(SecretBoxEraseEffect::kLayer, x, y);
        }
        state = TaskState::Dead;
    }
}

void SecretBoxEffect::Draw() {
    GameState& gs = GameState::Instance();
    // The two cells alternate every eight draws: anim 0 to 7 reads x = 480, and 8 to 15 reads x =
    // 496.
    const int cellX = kBoxCellX + kBoxCell * ((anim / kBoxPhaseFrames) % 2);
    // Half the cell is taken off after truncation, unlike in SpriteLeft. With no scroll or shake,
    // x = 3.5 gives 3 - 8 = -5 here, where SpriteLeft gives -4.
    DIB4::Blit(&gs.commonSheet, &gs.screen, ScreenX(x) - kBoxCell / 2, ScreenY(y) - kBoxCell / 2, kBoxCell, kBoxCell,
               cellX, kBoxCellY);
    anim = static_cast<std::uint8_t>((anim + 1) % (2 * kBoxPhaseFrames));
}

// ---- SecretBoxEraseEffect ---------------------------------------------------

SecretBoxEraseEffect::SecretBoxEraseEffect(float x, float y) {
    for (int i = 0; i < kParticles; ++i) {
        const float speed = RandomFloat() * 3.0f + 1.0f;
        const Velocity spark = VelocityFromAngle(RandomFloat() * 360.0f, speed);
        // A random starting age of 0 to 24 makes the sparks go out one by one instead of all
        // together.
        sparks[i] = Particle{x, y, spark.vx, spark.vy, static_cast<std::int32_t>(RandomU32() % 25)};
        const Velocity out = VelocityFromAngle(RandomFloat() * 360.0f, kBurstSpeed);
        burst[i] = Particle{x, y, out.vx, out.vy, static_cast<std::int32_t>(RandomU32() % 9)};
    }
}

void SecretBoxEraseEffect::Update() {
    for (Particle& p : sparks) {
        // The step comes before the damping, so the first move uses the full starting velocity.
        Move(p);
        p.vx *= kDamping;
        // The lift is subtracted each frame, so vy tends towards -0.0625 / 0.05 = -1.25 and sparks
        // thrown downward turn and drift up.
        p.vy = p.vy * kDamping - kSparkLift;
        ++p.frame;
    }
    for (Particle& p : burst) {
        Move(p);
        p.vx *= kDamping;
        p.vy *= kDamping;
        ++p.frame;
    }
    // The effect counts its own age, apart from those of the particles, which keep moving unseen
    // after they have gone out.
    if (++frame >= kLife) {
        state = TaskState::Dead;
    }
}

void SecretBoxEraseEffect::Draw() {
    DIB4* screen = &GameState::Instance().screen;
    for (const Particle& p : sparks) {
        // The spark's own age decides here: one that began at 20 disappears 20 updates before one
        // that began at 0.
        if (p.frame < kLife) {
            DIB4::SetPixel(screen, ScreenX(p.x), ScreenY(p.y), kSparkColour);
        }
    }
    for (const Particle& p : burst) {
        // The burst particles have their own limit, and start at ages 0 to 8, so they also go out
        // at different times.
        if (p.frame < kBurstLife) {
            DIB4::SetPixel(screen, ScreenX(p.x), ScreenY(p.y), kSparkColour);
        }
    }
}
