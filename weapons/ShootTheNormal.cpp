/*
 * Fires plain shots from fixed tables. Weak always fires, while Normal and Strong go through
 * FireCapped, which first counts the tasks in the shot layer.
 */
#include "weapons/ShootTheNormal.h"

#include <span>

#include "engine/sound/SoundEffect.h"
#include "weapons/ShootHolder.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kCooldown = 3;

constexpr VolleyRow kWeak[] = {
    {4, -4, 270, 0},
    {-4, -4, 270, 0},
};

constexpr VolleyRow kNormal[] = {
    {4, -4, 270, 1},
    {-4, -4, 270, 1},
    {8, 0, 270, 0},
    {-8, 0, 270, 0},
    {8, 0, 280, 0},
    {-8, 0, 260, 0},
};

// The inner six rows match Normal's places and headings but all carry 1 in the last column; the
// outer four spread to 290 and 250.
constexpr VolleyRow kStrong[] = {
    {4, -4, 270, 1},
    {-4, -4, 270, 1},
    {8, 0, 270, 1},
    {-8, 0, 270, 1},
    {8, 0, 280, 1},
    {-8, 0, 260, 1},
    {12, 4, 270, 0},
    {-12, 4, 270, 0},
    {12, 4, 290, 0},
    {-12, 4, 250, 0},
};

// A capped volley: with the layer already fuller than the cap nothing is
// fired and nothing sounds, but the cooldown is set all the same.
bool FireCapped(PlayerBase* shooter, ShootHolder* holder, std::uint32_t cap, std::span<const VolleyRow> rows) {
    Volley volley(shooter, holder);
    // The count is taken before the new shots are added, so the layer can pass the cap: with
    // Normal's cap of 16, 16 tasks still allow six more, while 17 allow none.
    if (volley.LayerCount() > cap) {
        // Setting the cooldown here puts the next attempt off by three frames instead of counting
        // the layer again on the next one.
        holder->cooldown = kCooldown;
        return true;
    }
    volley.PlainRows(rows);
    return volley.End(SoundEffectId::Shot, kCooldown);
}

}  // namespace

bool ShootTheWeak::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    volley.PlainRows(kWeak);
    return volley.End(SoundEffectId::Shot, kCooldown);
}

bool ShootTheNormal::Shoot(PlayerBase* shooter, ShootHolder* holder) { return Fire(shooter, holder); }

bool ShootTheNormal::Fire(PlayerBase* shooter, ShootHolder* holder) {
    return FireCapped(shooter, holder, kLayerCap, kNormal);
}

bool ShootTheStrong::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    return FireCapped(shooter, holder, kLayerCap, kStrong);
}
