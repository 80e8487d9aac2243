/*
 * Steers a shot toward whichever enemy is nearest in that frame, holding no lock between frames,
 * and leaves flight, sprite, hit test and burst to helpers shared with other shots.
 */
#include "weapons/HomingShot.h"

#include "play/EnemyBase.h"
#include "play/PlayHash.h"
#include "weapons/Missile.h"
#include "weapons/Seeking.h"
#include "weapons/Shot.h"
#include "weapons/ShotSprite.h"

namespace {
constexpr std::int32_t kStraightFrames = 16;
constexpr float kTurnPerFrame = 0.5f;
constexpr float kTurnBase = 8.0f;
constexpr float kThrust = 0.75f;
constexpr float kBombSpeed = 2.0f;
constexpr ShotField kField{0.0f, 210.0f, 0.0f, 144.0f};
}  // namespace

void HomingShot::Update() {
    if (frame > kStraightFrames) {
        // With no target the velocity and targetAngle stay as they were, so the shot keeps its
        // last course.
        if (EnemyBase* e = NearestTarget(*this)) {
            targetAngle = HeadingToEnemy(*this, *e);
            // The turn limit grows by half a degree a frame: 16.5 degrees at frame 17, 28 at frame
            // 40.
            SteerToward(*this, targetAngle, static_cast<float>(frame) * kTurnPerFrame + kTurnBase, kThrust);
        }
    }
    Shot::FlyWithin(*this, kField);
}

void HomingShot::Draw() { DrawShotSprite(*this, ShotRow::Homing, targetAngle); }

bool HomingShot::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    return Shot::HitTest(*this, enemyX, enemyY, enemyShape);
}

void HomingShot::OnHit() { Missile::Burst(*this, kBombSpeed); }

void HomingShot::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.F32(targetAngle);
}
