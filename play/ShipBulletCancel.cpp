/*
 * Pays for one cancelled bullet with a popup that inherits its motion, then either spends energy
 * or raises the rank gauge. Erasing the bullet and deciding whether the ship is powered are left
 * to the caller.
 */
#include "play/ShipBulletCancel.h"

#include "engine/core/GameState.h"
#include "play/BulletBase.h"
#include "play/PlayerBase.h"
#include "play/ScoreEffects.h"

namespace {
constexpr std::int32_t kEnergyPerBullet = 2;
constexpr std::int32_t kPopupDelay = -6;
}  // namespace

void PayCancelledBullet(TaskManager* tasks, const BulletBase& bullet, std::int32_t value, bool powered) {
    ScoreEffect::Create(tasks, bullet.x, bullet.y, bullet.vx, bullet.vy, kPopupDelay, value,
                        static_cast<std::uint8_t>(powered ? 1 : 0));
    if (powered) {
        AddEnergy(-kEnergyPerBullet);
    } else {
        PlayState& play = GameState::Instance().play;
        play.rankGauge = static_cast<std::int16_t>(play.rankGauge + 1);
    }
}
