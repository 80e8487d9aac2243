#include "weapons/ShootTheNormal.h"

#include "engine/core/TaskManager.h"
#include "engine/sound/SoundEffect.h"
#include "play/PlayerBase.h"
#include "weapons/Shot.h"

namespace {
constexpr float kUp = 270.0f;
constexpr float kNose = 4.0f;
}  // namespace

bool ShootTheNormal::Shoot(PlayerBase* shooter, ShootHolder* holder) {
    const int layer = holder->ShotLayer(shooter);
    if (TaskManager* tasks = shooter->owner) {
        if (Shot* shot = tasks->CreateFront<Shot>(layer, shooter->x, shooter->y - kNose, kUp, Shot::kSpeed)) {
            shot->power = 0;
        }
    }
    PlaySE(SoundEffectId::Shot);
    holder->cooldown = kCooldown;
    return true;
}
