/*
 * Draws and ages the two marks of a shot's hit: a flash that reads its sheet cell from its frame,
 * and a group of sparks run by the shared burst helpers. Starting, stepping and drawing the sparks
 * must all be given the same look and count.
 */
#include "play/ShotEraseEffect.h"

#include "engine/core/GameState.h"
#include "play/ParticleBurst.h"
#include "play/ScreenPosition.h"

namespace {
constexpr std::int32_t kFrames = 8;
constexpr float kDamping = 0.98f;
constexpr int kCell = 16;
constexpr int kCellX = 256;
constexpr int kCellY = 176;
}  // namespace

ShotEraseEffect::ShotEraseEffect(float x, float y, float angle, float speed)
    : GameObject(x, y, VelocityFromAngle(angle, speed)) {}

void ShotEraseEffect::Update() { DriftAndFade(*this, kDamping, kFrames); }

void ShotEraseEffect::Draw() {
    GameState& gs = GameState::Instance();
    // The frame picks a cell along one row: frame 3 reads from x 256 + 48 = 304.
    DIB4::Blit(&gs.commonSheet, &gs.screen, ScreenX(x) - kCell / 2, ScreenY(y) - kCell / 2, kCell, kCell,
               kCellX + kCell * frame, kCellY);
}

ShotEraseParticle::ShotEraseParticle(float x, float y, float angle) {
    StartParticleBurst(BurstLooks::kShotErase, particles, kParticles, x, y, angle);
}

void ShotEraseParticle::Update() {
    if (StepParticleBurst(BurstLooks::kShotErase, particles, kParticles, frame)) {
        state = TaskState::Dead;
    }
}

void ShotEraseParticle::Draw() { DrawParticleBurst(BurstLooks::kShotErase, particles, kParticles); }
