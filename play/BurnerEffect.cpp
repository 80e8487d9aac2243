/*
 * Draws a ship's exhaust in two ways: single puffs that fall, slow and shrink, and bursts of a few
 * sparks run by the shared burst routines. Each is a task that marks itself dead when its time is
 * up.
 */
#include "play/BurnerEffect.h"

#include <algorithm>

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4Draw.h"
#include "play/ParticleBurst.h"
#include "play/ScreenPosition.h"

namespace {
constexpr std::int32_t kPuffFrames = 7;
constexpr float kFallDamping = 0.85f;
constexpr int kPuffCell = 8;
constexpr int kPuffX = 248;
constexpr int kPuffY = 176;
}  // namespace

BurnerEffect::BurnerEffect(float x, float y, std::uint32_t colour) : GameObject(x, y, 0.0f, 0.0f), colour(colour) {
    vx = RandomFloat() * 2.0f - 1.0f;
    vy = RandomFloat() + 2.5f;
}

void BurnerEffect::Update() {
    ++frame;
    x += vx;
    y += vy;
    // Only the fall is damped; the sideways drift stays constant.
    vy *= kFallDamping;
    if (frame >= kPuffFrames) {
        state = TaskState::Dead;
    }
}

void BurnerEffect::Draw() {
    GameState& gs = GameState::Instance();
    // Skipped while the play time counter is odd, which makes the puff flicker.
    if ((gs.config.battleReport[BattleReportCounters::PlayTime] & 1) != 0) {
        return;
    }
    // Multiplied before dividing, so frames 0 to 6 give sides 8, 7, 6, 4, 3, 2 and 0.
    const int side = kPuffCell - frame * kPuffCell / 6;
    // The fill colour is shared by silhouette blits, so it is set right before this one.
    BlitFillColour = colour;
    StretchBlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x) - side / 2, ScreenY(y) - side / 2, side, side,
                          kPuffX, kPuffY, kPuffCell, kPuffCell);
}

BurnerParticle::BurnerParticle(std::int32_t count, float x, float y, std::uint8_t colour)
    : count(std::clamp(count, 0, kMaxParticles)) {
    // The member, not the parameter of the same name: it is clamped, and the raw count could run
    // past the array.
    StartParticleBurst(BurstLooks::kBurner, particles, this->count, x, y);
    std::fill(std::begin(colours), std::end(colours), colour);
}

void BurnerParticle::Update() {
    if (StepParticleBurst(BurstLooks::kBurner, particles, count, frame)) {
        state = TaskState::Dead;
    }
}

void BurnerParticle::Draw() { DrawParticleBurst(BurstLooks::kBurner, particles, count, colours); }
