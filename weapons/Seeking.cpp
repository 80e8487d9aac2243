#include "weapons/Seeking.h"

#include "engine/core/Maths.h"
#include "play/EnemyBase.h"
#include "play/ObjectLookups.h"
#include "play/ShotBase.h"
#include "weapons/ShootHolder.h"

namespace {
constexpr float kAnyDistance = 9999.0f;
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

EnemyBase* FollowTarget(ShotBase& shot, std::int32_t& targetId) {
    if (EnemyBase* followed = FindEnemyById(shot.owner, targetId)) {
        return followed;
    }
    const EnemyBase* nearest = NearestTarget(shot);
    targetId = nearest != nullptr ? nearest->serialId : -1;
    return nullptr;
}

void PushTrail(float (&xs)[kTrailPoints], float (&ys)[kTrailPoints], float (&angles)[kTrailPoints], float x,
               float y, float angle) {
    for (int k = kTrailPoints - 1; k > 0; --k) {
        xs[k] = xs[k - 1];
        ys[k] = ys[k - 1];
        angles[k] = angles[k - 1];
    }
    xs[0] = x;
    ys[0] = y;
    angles[0] = angle;
}
