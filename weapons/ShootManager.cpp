#include "weapons/ShootManager.h"

#include "weapons/ShootTheNormal.h"

namespace {
// Static storage, so that each weapon keeps its state for the whole run.
ShootTheNormal gNormal[ShootManager::kSets];
}  // namespace

ShootManager* ShootManager::Set(std::int32_t index) {
    static ShootManager sets[kSets] = {ShootManager(&gNormal[0]), ShootManager(&gNormal[1])};
    return index >= 0 && index < kSets ? &sets[index] : nullptr;
}

ShootManager::ShootBase* ShootManager::Weapon(std::int32_t id) const {
    return id >= 0 && id < kWeapons ? normal_ : nullptr;
}
