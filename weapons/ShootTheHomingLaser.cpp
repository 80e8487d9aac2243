/*
 * Fires a pair of homing lasers and fills the cooldown after it from Update, which picks its
 * moments by the holder's count alone and never looks at the button.
 */
#include "weapons/ShootTheHomingLaser.h"

#include "engine/sound/SoundEffect.h"
#include "weapons/HomingLaser.h"
#include "weapons/ShootHolder.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kCooldown = 12;
constexpr std::int32_t kSecondPairAt = 4;
constexpr std::uint32_t kLean = 32;

// The right laser first; the hold count turns both further down.
constexpr LaserLaunch kFirstPair[] = {
    {12, 0, 30, -1},
    {-12, 0, 150, 1},
};
constexpr LaserLaunch kSecondPair[] = {
    {16, 8, 60, -1},
    {-16, 8, 120, 1},
};

// The remainder keeps the lean within 0 to 31: a hold count of 40 gives 8. Each pair reads the
// count afresh, so the two can lean differently.
float Lean() { return static_cast<float>(FireHoldCount() % kLean); }

}  // namespace

bool ShootTheHomingLaser::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    LaunchLasers<HomingLaser>(volley, kFirstPair, Lean());
    return volley.End(SoundEffectId::Laser, kCooldown);
}

void ShootTheHomingLaser::Update(PlayerBase* shooter, ShootHolder* holder) {
    const std::int32_t c = holder->cooldown;
    if (c == kSecondPairAt) {
        Volley volley(shooter, holder);
        LaunchLasers<HomingLaser>(volley, kSecondPair, Lean());
        // The sound is played directly because End would also set a new cooldown, and the count
        // has to run on from 4.
        PlaySE(SoundEffectId::Laser);
    } else if (c % 4 == 1) {
        Volley(shooter, holder).PlainPair(false);
        PlaySE(SoundEffectId::Shot);
    }
}
