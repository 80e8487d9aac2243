/*
 * Shows a cancelled bullet breaking up, as a drifting flash and a burst of sparks, each a task of
 * its own that ends itself. The maker creates the flash first and adds the sparks if the caller
 * insists or the task count allows. The sparks hand their start, step and drawing to the shared
 * burst routines under one look.
 */
#include "play/BulletEraseEffect.h"

#include "engine/core/TaskManager.h"
#include "play/Bullet.h"
#include "play/ParticleBurst.h"

namespace {
constexpr std::int32_t kFlashFrames = 24;
constexpr std::int32_t kFramesPerPhase = 3;
constexpr float kDamping = 0.95f;
constexpr int kCell = 16;
constexpr int kCellX = 256;
constexpr int kCellY = 0;
}  // namespace

void BulletEraseEffect::Update() { DriftAndFade(*this, kDamping, kFlashFrames); }

void BulletEraseEffect::Draw() {
    // Integer division holds each cell for three frames: frame 7 is phase 2, at sheet x 256 + 32 =
    // 288.
    BlitBulletCell(x, y, SheetCell{kCellX + kCell * (frame / kFramesPerPhase), kCellY, kCell, kCell});
}

BulletEraseParticle::BulletEraseParticle(float x, float y, float angle) {
    StartParticleBurst(BurstLooks::kBulletErase, sparks, kSparks, x, y, angle);
}

void BulletEraseParticle::Update() {
    if (StepParticleBurst(BurstLooks::kBulletErase, sparks, kSparks, frame)) {
        state = TaskState::Dead;
    }
}

void BulletEraseParticle::Draw() { DrawParticleBurst(BurstLooks::kBulletErase, sparks, kSparks); }

void MakeBulletErase(TaskManager* tasks, float x, float y, float vx, float vy, float heading, EraseSparks sparks) {
    if (tasks == nullptr) {
        return;
    }
    tasks->CreateFront<BulletEraseEffect>(TaskLayer::Effect, x, y, vx, vy);
    // Counted after the flash is made, so the flash itself takes up part of the limit.
    if (sparks == EraseSparks::Always || tasks->TotalCount() < kOptionalEffectTaskLimit) {
        tasks->CreateFront<BulletEraseParticle>(TaskLayer::Effect, x, y, heading);
    }
}
