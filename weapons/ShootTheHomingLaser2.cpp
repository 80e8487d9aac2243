#include "weapons/ShootTheHomingLaser2.h"

#include "engine/sound/SoundEffect.h"
#include "weapons/HomingLaser.h"
#include "weapons/HomingLaser2.h"
#include "weapons/ShootHolder.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kCooldown = 16;

// Down-right, then down-left; the hold count does not turn them.
constexpr LaserLaunch kPair[] = {
    {12, 0, 45, 0},
    {-12, 0, 135, 0},
};

}  // namespace

// On the holder's layer like every other volley: 7 as a start weapon with
// nothing anchored.
bool ShootTheHomingLaser2::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    LaunchLasers<HomingLaser2>(volley, kPair, 0.0f);
    return volley.End(SoundEffectId::LaserPower, kCooldown);
}

void ShootTheHomingLaser2::Update(PlayerBase* shooter, ShootHolder* holder) {
    if ((holder->cooldown & 3) == 1) {
        Volley(shooter, holder).PlainPair(false);
        PlaySE(SoundEffectId::Shot);
    }
}
