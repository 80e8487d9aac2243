/*
 * Fires two shots ahead and four from points a quarter turn apart on an ellipse. The weapon stores
 * no angle: each volley works it out from the fire button's hold count, and StraightOrbitShot
 * turns it into a position and a place in the layer.
 */
#include "weapons/ShootTheStraight.h"

#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/TaskManager.h"
#include "engine/sound/SoundEffect.h"
#include "weapons/ShootHolder.h"
#include "weapons/StingShot.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kCooldown = 3;
constexpr float kSpeed = 8.0f;
constexpr float kUp = 270.0f;
constexpr float kHalfWidth = 16.0f;
constexpr float kHalfHeight = 6.0f;
constexpr float kCentreDy = 4.0f;
constexpr float kPoints[] = {0.0f, 90.0f, 180.0f, 270.0f};

constexpr VolleyRow kAhead[] = {
    {4, -4, 270, 0},
    {-4, -4, 270, 0},
};

}  // namespace

void StraightOrbitShot(TaskManager* manager, int layer, float cx, float cy, float alpha) {
    if (manager == nullptr) {
        return;
    }
    // Since y grows downward, alpha 270 is the top of the ellipse, 6 above the centre, and alpha 0
    // its right end, 16 across.
    const float x = cx + kHalfWidth * CosDeg(alpha);
    const float y = cy + kHalfHeight * SinDeg(alpha);
    if (alpha > 180.0f) {
        manager->CreateFront<StingShot>(layer, x, y, kUp, kSpeed);
    } else {
        manager->CreateBack<StingShot>(layer, x, y, kUp, kSpeed);
    }
}

bool ShootTheStraight::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    volley.Rows<StingShot>(kAhead, kSpeed);
    // The hold count as an unsigned number; the three later points are not
    // reduced again and reach up to 629 degrees.
    float p = std::fmod(static_cast<float>(2u * FireHoldCount()), 360.0f);
    p = std::fmod(p + 360.0f, 360.0f);
    // A hold count of 30 gives p = 60 and points at 60, 150, 240 and 330, the last two going to
    // the front of the layer.
    for (float offset : kPoints) {
        StraightOrbitShot(volley.tasks, volley.layer, volley.sx, volley.sy + kCentreDy, p + offset);
    }
    return volley.End(SoundEffectId::ShotPower, kCooldown);
}
