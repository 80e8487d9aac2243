#include "weapons/ShootManager.h"

#include "weapons/ShootTheHomingLaser.h"
#include "weapons/ShootTheHomingLaser2.h"
#include "weapons/ShootTheLongLaser.h"
#include "weapons/ShootTheMissile.h"
#include "weapons/ShootTheNear.h"
#include "weapons/ShootTheNormal.h"
#include "weapons/ShootTheStraight.h"
#include "weapons/ShootTheThroughShot.h"
#include "weapons/ShootTheTraceShot.h"
#include "weapons/ShootTheWide.h"
#include "weapons/WeaponId.h"

// In the order of their classes. The weapons not built yet are stand-ins
// under the names of the members they will be.
struct ShootManager::Members {
    ShootTheWeak weak;
    ShootTheNormal normal;
    ShootTheThroughShot throughShot;
    ShootTheNear nearShot;
    ShootTheStrong strong;
    ShootTheWide wide;
    ShootTheStraight straight;
    ShootTheHoming homing;
    ShootTheHomingLaser homingLaser;
    ShootTheLongLaser longLaser;
    ShootTheMissile missile;
    StandInWeapon sword;
    StandInWeapon putLaser;
    StandInWeapon iceShot;
    StandInWeapon fireShot;
    StandInWeapon waterShot;
    StandInWeapon mirror;
    StandInWeapon napalm;
    ShootTheHomingLaser2 homingLaser2;
    ShootTheTraceShot traceShot;
    StandInWeapon cannon;
    StandInWeapon decoy;
    StandInWeapon beam;
};

namespace {

// Static storage, built at program start in index order: both sets exist
// before the first ship, and every weapon field the constructor does not set
// starts at 0.
ShootManager::Members gMembers[ShootManager::kSets];
ShootManager gSets[ShootManager::kSets] = {ShootManager(gMembers[0]), ShootManager(gMembers[1])};

}  // namespace

// The id of each member, in WeaponId order.
ShootManager::ShootManager(Members& m)
    : byId_{
          &m.normal,       // Normal
          &m.throughShot,  // ThroughShot
          &m.weak,         // Weak
          &m.nearShot,     // Near
          &m.wide,         // Wide
          &m.strong,       // Strong
          &m.straight,     // Straight
          &m.homing,       // HomingShot
          &m.homingLaser,  // HomingLaser
          &m.longLaser,    // LongLaser
          &m.missile,      // Missile
          &m.sword,        // Sword
          &m.putLaser,     // PutLaser
          &m.iceShot,      // IceShot
          &m.fireShot,     // FireShot
          &m.waterShot,    // WaterShot
          &m.mirror,       // Mirror
          &m.napalm,       // Napalm
          &m.homingLaser2, // HomingPlasma
          &m.traceShot,    // Trace
          &m.cannon,       // Cannon
          &m.decoy,        // Decoy
          &m.beam,         // Beam
      } {
    static_assert(WeaponId::Count == kWeapons);
    m.traceShot.resetPending = 0;
}

ShootManager* ShootManager::Set(std::int32_t index) { return index >= 0 && index < kSets ? &gSets[index] : nullptr; }

ShootManager::ShootBase* ShootManager::Weapon(std::int32_t id) const {
    return id >= 0 && id < kWeapons ? byId_[id] : nullptr;
}

// The members as the constructor leaves them: every field 0.
void ShootManager::RestoreStartStateForTests() {
    for (Members& members : gMembers) {
        members = Members{};
    }
}
