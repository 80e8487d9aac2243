/*
 * A bullet built as an enemy with hit points. It flies straight at a constant velocity, dies
 * silently once it leaves the field by the margin, and bursts with effects and a sound when
 * destroyed.
 */
#include "play/PhysicalBullet.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/sound/SoundEffect.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/ScreenPosition.h"

namespace {
constexpr float kHalfSize = 2.0f;
constexpr float kExitMargin = 16.0f;
constexpr std::int8_t kAnimSteps = 24;
constexpr std::int8_t kFramesPerCell = 3;
constexpr int kCell = 16;
constexpr int kCellX = 544;
constexpr int kCellY = 0;
}  // namespace

PhysicalBullet::PhysicalBullet(float x, float y, float angle, float speed)
    : PhysicalBullet(x, y, VelocityFromAngle(angle, speed)) {}

PhysicalBullet::PhysicalBullet(float x, float y, Velocity v)
    : EnemyBase(kHp, x, y, v.vx, v.vy, 0),
      anim(static_cast<std::int8_t>(RandomU32() % kAnimSteps)) {
    shape.rects[0] = {-kHalfSize, -kHalfSize, kHalfSize, kHalfSize};
    anchorable = 0;
}

void PhysicalBullet::Move() {
    x += vx;
    y += vy;
    if (IsOutOfField(kExitMargin)) {
        Task::state = TaskState::Dead;
    }
}

void PhysicalBullet::OnDestroyed() {
    // Without a manager the effects are left out, but the sound and the death still happen.
    if (owner != nullptr) {
        // Angle and speed are worked back from the velocity, so the explosion gets the bullet's
        // motion.
        owner->CreateFront<SmallExplosionEffect>(TaskLayer::Effect, x, y, Atan2Deg(vy, vx), SqrtF(vx * vx + vy * vy));
        owner->CreateFront<ExplosionParticle>(TaskLayer::Effect, x, y);
    }
    PlaySE(SoundEffectId::Break);
    Task::state = TaskState::Dead;
}

void PhysicalBullet::Draw() {
    GameState& gs = GameState::Instance();
    // 24 steps at 3 per cell give 8 cells: anim 7 picks cell 2, at x 544 + 32 = 576.
    DIB4::Blit(&gs.enemySheet, &gs.screen, ScreenX(x) - kCell / 2, ScreenY(y) - kCell / 2, kCell, kCell,
               kCellX + kCell * (anim / kFramesPerCell), kCellY);
    // The animation advances per draw, not per update.
    anim = static_cast<std::int8_t>((anim + 1) % kAnimSteps);
}
