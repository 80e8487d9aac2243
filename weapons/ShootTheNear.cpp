/*
 * Fires two fixed shots and two aimed ones. Update turns the guns every frame and keeps their
 * angles in gunAngle, and Shoot only reads them, so a volley flies where the latest Update left
 * the guns.
 */
#include "weapons/ShootTheNear.h"

#include "engine/core/Maths.h"
#include "engine/sound/SoundEffect.h"
#include "play/EnemyBase.h"
#include "play/PlayerBase.h"
#include "weapons/ShootHolder.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kCooldown = 3;
constexpr float kAnyDistance = 9999.0f;

// Where the guns sit beside the ship.
constexpr float kGunDx[2] = {-16.0f, 16.0f};
constexpr float kGunDy = 4.0f;

constexpr VolleyRow kAhead[] = {
    {4, -4, 270, 1},
    {-4, -4, 270, 1},
};

}  // namespace

bool ShootTheNear::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    volley.PlainRows(kAhead);
    for (int gun = 0; gun < 2; ++gun) {
        volley.Plain(volley.sx + kGunDx[gun], volley.sy + kGunDy, gunAngle[gun], 1);
    }
    return volley.End(SoundEffectId::Shot, kCooldown);
}

void ShootTheNear::Update(PlayerBase* shooter, ShootHolder* holder) {
    // The search uses the layer the shots will fly on, so the guns aim only at enemies those shots
    // can hit. On layer 8 it finds none and both guns return to rest.
    const std::int8_t layer = holder->ShotLayer(shooter);
    float target[2] = {kLeftRest, kRightRest};
    // The second search is made only when the first found an enemy; it
    // could find none otherwise.
    for (int gun = 0; gun < 2; ++gun) {
        const float gx = shooter->x + kGunDx[gun];
        const float gy = shooter->y + kGunDy;
        // Each gun searches from its own position, so the two can follow different enemies.
        EnemyBase* e = FindNearestEnemy(layer, shooter->owner, gx, gy, kAnyDistance);
        if (e == nullptr) {
            break;
        }
        target[gun] = Atan2Deg(e->GetY() - gy, e->GetX() - gx);
    }
    for (int gun = 0; gun < 2; ++gun) {
        // At 6 degrees a frame, a gun 90 degrees off its target needs 15 frames.
        gunAngle[gun] = ApproachAngle(target[gun], gunAngle[gun], kTurn);
    }
}

void ShootTheNear::Reset() {
    gunAngle[0] = kLeftRest;
    gunAngle[1] = kRightRest;
}
