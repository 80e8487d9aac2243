#include "weapons/ShootTheWide.h"

#include "engine/sound/SoundEffect.h"
#include "weapons/ShootHolder.h"
#include "weapons/StingShot.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kCooldown = 3;
constexpr float kSpeed = 8.0f;

// A shot of the fan: its offset, its heading closed, and which way the
// spread turns it.
struct FanRow {
    float dx, dy, angle, spread;
};
constexpr FanRow kFan[] = {
    {4, -4, 270, 0},  {-4, -4, 270, 0}, {8, 0, 270, 1}, {-8, 0, 270, -1},
    {8, 0, 275, 1},   {-8, 0, 265, -1}, {8, 0, 280, 1}, {-8, 0, 260, -1},
};

}  // namespace

bool ShootTheWide::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    const float s = static_cast<float>(2 * (FireHoldCount() % 8));
    for (const FanRow& row : kFan) {
        volley.Front<StingShot>(volley.sx + row.dx, volley.sy + row.dy, row.angle + row.spread * s, kSpeed);
    }
    return volley.End(SoundEffectId::ShotPower, kCooldown);
}
