#include "weapons/Seeking.h"

#include "engine/core/Maths.h"
#include "play/EnemyBase.h"
#include "play/ObjectLookups.h"
#include "play/PlayHash.h"
#include "play/ShotBase.h"
#include "weapons/Shot.h"
#include "weapons/ShootHolder.h"

namespace {
constexpr float kAnyDistance = 9999.0f;
constexpr std::int32_t kStraightFrames = 12;
// 64 pixels beyond the screen's field on the left, top and bottom, to x 274
// on the right.
constexpr ShotField kLaserField{-64.0f, 274.0f, -64.0f, 208.0f};
constexpr float kDampAcross = 0.85f;
constexpr float kDampAlong = 0.75f;
}  // namespace

float HeadingToEnemy(const ShotBase& shot, EnemyBase& enemy) {
    return Atan2Deg(enemy.GetY() - shot.y, enemy.GetX() - shot.x);
}

void SteerToward(ShotBase& shot, float target, float step, float thrust) {
    const float h = ApproachAngle(target, Atan2Deg(shot.vy, shot.vx), step);
    shot.vx = thrust * CosDeg(h) + kDampAcross * shot.vx;
    shot.vy = thrust * SinDeg(h) + kDampAlong * shot.vy;
}

EnemyBase* NearestTarget(ShotBase& shot) {
    return FindNearestEnemy(shot.layer, shot.owner, shot.x, shot.y, kAnyDistance);
}

namespace {

// A laser's target in a steering frame: its enemy while that is still in the
// enemy layer (dying or not); else the nearest one is locked in its place,
// or none (-1), and null is returned: the laser does not turn in the frame
// it looks for a new one.
EnemyBase* FollowTarget(ShotBase& shot, std::int32_t& targetId) {
    if (EnemyBase* followed = FindEnemyById(shot.owner, targetId)) {
        return followed;
    }
    const EnemyBase* nearest = NearestTarget(shot);
    targetId = nearest != nullptr ? nearest->serialId : -1;
    return nullptr;
}

}  // namespace

void StartTrail(const LaserSeeking& s, float x, float y, float angle) {
    for (int k = 0; k < kTrailPoints; ++k) {
        s.xs[k] = x;
        s.ys[k] = y;
        s.angles[k] = angle;
    }
}

void SeekingLaserUpdate(ShotBase& laser, const LaserSeeking& s, const SeekRule& rule) {
    const std::int32_t f = laser.frame;
    if (f == 0) {
        if (const EnemyBase* e = NearestTarget(laser)) {
            s.targetId = e->serialId;
        }
    } else if (f > kStraightFrames && f <= rule.lastFrame) {
        if (EnemyBase* e = FollowTarget(laser, s.targetId)) {
            const float ex = e->GetX(), ey = e->GetY();
            const float dx = ex - laser.x, dy = ey - laser.y;
            s.targetAngle = Atan2Deg(dy, dx);
            SteerToward(laser, s.targetAngle, static_cast<float>(f) * rule.turnPerFrame + rule.turnBase, rule.thrust);
            if (SqrtF(dx * dx + dy * dy) < rule.dropWithin) {
                s.targetId = -1;
            }
        }
    }
    for (int k = kTrailPoints - 1; k > 0; --k) {
        s.xs[k] = s.xs[k - 1];
        s.ys[k] = s.ys[k - 1];
        s.angles[k] = s.angles[k - 1];
    }
    s.xs[0] = laser.x;
    s.ys[0] = laser.y;
    s.angles[0] = Atan2Deg(laser.vy, laser.vx);
    Shot::FlyWithin(laser, kLaserField);
}

void HashSeeking(PlayHash& hash, std::int32_t targetId, float targetAngle, const Trail& xs, const Trail& ys,
                 const Trail& angles) {
    hash.I32(targetId);
    for (int k = 0; k < kTrailPoints; ++k) {
        hash.F32(xs[k]);
        hash.F32(ys[k]);
        hash.F32(angles[k]);
    }
    hash.F32(targetAngle);
}
