/*
 * Shoots from the ship and from a chain of points that Update drags after it. Shoot and Update
 * share the point arrays, so a volley leaves from wherever the last Update put the chain. Reset
 * only raises a flag, and the next Shoot acts on it.
 */
#include "weapons/ShootTheTraceShot.h"

#include "engine/sound/SoundEffect.h"
#include "play/PlayerBase.h"
#include "weapons/StingShot.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kCooldown = 4;
constexpr float kSpeed = 8.0f;
constexpr float kUp = 270.0f;
constexpr float kEase = 16.0f;

constexpr VolleyRow kAhead[] = {
    {4, -4, 270, 0},
    {-4, -4, 270, 0},
};

// With the leader still, a gap of 16 shrinks to 15 and then to 14.0625.
float EaseToward(float point, float leader) { return point + (leader - point) / kEase; }

}  // namespace

bool ShootTheTraceShot::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    // Reset is given no shooter, so the snap waits until a volley knows the ship's position.
    if (resetPending != 0) {
        for (int k = 0; k < kPoints; ++k) {
            pointX[k] = volley.sx;
            pointY[k] = volley.sy;
        }
        resetPending = 0;
    }
    volley.Rows<StingShot>(kAhead, kSpeed);
    for (int k = 0; k < kPoints; ++k) {
        volley.Front<StingShot>(pointX[k], pointY[k], kUp, kSpeed);
    }
    return volley.End(SoundEffectId::ShotPower, kCooldown);
}

// From the tail up, so that each point eases toward its leader as the
// leader stood before this frame.
void ShootTheTraceShot::Update(PlayerBase* shooter, ShootHolder*) {
    for (int k = kPoints - 1; k > 0; --k) {
        pointX[k] = EaseToward(pointX[k], pointX[k - 1]);
        pointY[k] = EaseToward(pointY[k], pointY[k - 1]);
    }
    pointX[0] = EaseToward(pointX[0], shooter->x);
    pointY[0] = EaseToward(pointY[0], shooter->y);
}
