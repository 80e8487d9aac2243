/*
 * Fires two four-shot volleys from fixed tables, each with its own cooldown, and shares one
 * routine that adds plain pairs while either cooldown runs down.
 */
#include "weapons/ShootTheMissile.h"

#include "weapons/HomingShot.h"
#include "weapons/Missile.h"
#include "weapons/ShootHolder.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kMissileCooldown = 8;
constexpr std::int32_t kHomingCooldown = 10;
constexpr float kHomingSpeed = 2.0f;

// Where each shot leaves the ship and its heading (the power byte unused).
constexpr VolleyRow kMissiles[] = {
    {8, -8, 270, 0},
    {-8, -8, 270, 0},
    {16, 8, 270, 0},
    {-16, 8, 270, 0},
};
// Left and right rows mirror each other about straight up, 270: 300 pairs with 240, and 330 with
// 210.
constexpr VolleyRow kHomingShots[] = {
    {16, -8, 300, 0},
    {-16, -8, 240, 0},
    {16, 0, 330, 0},
    {-16, 0, 210, 0},
};

}  // namespace

bool ShootTheMissile::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    for (const VolleyRow& row : kMissiles) {
        volley.Back<Missile>(volley.sx + row.dx, volley.sy + row.dy, row.angle);
    }
    return volley.EndSilently(kMissileCooldown);
}

void ShootTheMissile::FillPause(PlayerBase* shooter, ShootHolder* holder) {
    // An idle cooldown of 0 leaves remainder 0, so no pairs are fired once the count has run out.
    if (holder->cooldown % 4 == 1) {
        Volley(shooter, holder).PlainPair(false);
    }
}

bool ShootTheHoming::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    volley.Rows<HomingShot>(kHomingShots, kHomingSpeed);
    return volley.EndSilently(kHomingCooldown);
}
