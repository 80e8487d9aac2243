#include "weapons/ShootTheLongLaser.h"

#include "engine/core/GameState.h"
#include "engine/sound/SoundEffect.h"
#include "weapons/LongLaser.h"
#include "weapons/Volley.h"

namespace {

constexpr std::int32_t kCooldown = 2;

// Where each beam leaves the ship, left to right.
struct Muzzle {
    float dx, dy;
};
constexpr Muzzle kMuzzles[ShootTheLongLaser::kBeams] = {{-16, 8}, {-8, 0}, {8, 0}, {16, 8}};

// Each beam's angle eases toward its aim by a share of the distance every
// frame: the fanned pair by an eighth, the others back to straight up by a
// sixteenth.
struct Ease {
    float aim, divisor;
};
constexpr Ease kBack{ShootTheLongLaser::kUp, 16};
enum Steer { Left, Right, Neither };
constexpr Ease kSteer[3][ShootTheLongLaser::kBeams] = {
    {{250, 8}, {260, 8}, kBack, kBack},
    {kBack, kBack, {280, 8}, {290, 8}},
    {kBack, kBack, kBack, kBack},
};

}  // namespace

bool ShootTheLongLaser::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    Volley volley(shooter, holder);
    const auto layer = static_cast<std::int8_t>(volley.layer);
    for (int b = 0; b < kBeams; ++b) {
        volley.Front<LongLaser>(volley.sx + kMuzzles[b].dx, volley.sy + kMuzzles[b].dy, beamAngle[b], &beamLength[b],
                                layer);
    }
    return volley.End(SoundEffectId::Laser, kCooldown);
}

// Left and right together count as neither.
void ShootTheLongLaser::Update(PlayerBase*, ShootHolder*) {
    const std::uint8_t b = GameState::Instance().playInput.current;
    const bool left = (b & InputBits::Left) != 0, right = (b & InputBits::Right) != 0;
    const Steer steer = left && !right ? Left : right && !left ? Right : Neither;
    for (int k = 0; k < kBeams; ++k) {
        const Ease& e = kSteer[steer][k];
        beamAngle[k] += (e.aim - beamAngle[k]) / e.divisor;
    }
    if ((b & (InputBits::Button1 | InputBits::Button3)) == 0) {
        Reset();
    }
}

void ShootTheLongLaser::Reset() {
    for (int k = 0; k < kBeams; ++k) {
        beamLength[k] = 0.0f;
        beamAngle[k] = kUp;
    }
}
