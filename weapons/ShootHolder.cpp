#include "weapons/ShootHolder.h"

#include "engine/core/Task.h"
#include "play/PlayerBase.h"

// No weapon exists yet: the holder keeps its fields, selects nothing and
// never fires.
void ShootHolder::Init(std::int8_t index) {
    current = nullptr;
    weaponIndex = -1;
    defaultWeapon = nullptr;
    cooldown = 0;
    managerIndex = index;
}

bool ShootHolder::Select(std::int32_t) { return false; }

bool ShootHolder::SetDefault(std::int32_t) { return false; }

std::int8_t ShootHolder::ShotLayer(const PlayerBase* shooter) const {
    if (current == defaultWeapon && shooter->anchors.Empty()) {
        return shooter->layer == TaskLayer::Player ? TaskLayer::Shot : TaskLayer::SubShot;
    }
    return TaskLayer::AnchoredShot;
}

void ShootHolder::Tick(PlayerBase*) {}

bool ShootHolder::TryShoot(PlayerBase*) { return false; }
