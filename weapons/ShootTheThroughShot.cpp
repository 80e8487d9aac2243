/*
 * Fires two parallel shots straight up, the right one first, from 6 either side of the volley's
 * origin and 4 above it, then sets a cooldown of three frames.
 */
#include "weapons/ShootTheThroughShot.h"

#include "engine/sound/SoundEffect.h"
#include "weapons/ThroughShot.h"
#include "weapons/Volley.h"

namespace {
constexpr std::int32_t kCooldown = 3;
constexpr float kGunDx[] = {6.0f, -6.0f};
constexpr float kGunDy = -4.0f;
constexpr float kUp = 270.0f;
}  // namespace

bool ShootTheThroughShot::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    for (float dx : kGunDx) {
        volley.Front<ThroughShot>(volley.sx + dx, volley.sy + kGunDy, kUp, ThroughShot::kSpeed);
    }
    return volley.End(SoundEffectId::Shot, kCooldown);
}
