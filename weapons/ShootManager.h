#pragma once

#include <cstdint>

class PlayerBase;
class ShootHolder;

// The set of the 23 weapon objects. Two sets exist for the whole run: 0 for
// the player ships, 1 for decoys. A weapon keeps its state in its set, so a
// ship finds it as it was left until the weapon's Reset runs.
class ShootManager {
public:
    static constexpr std::int32_t kSets = 2;
    static constexpr std::int32_t kWeapons = 23;

    // One weapon: stateful, shared by every holder of its set.
    class ShootBase {
    public:
        // One volley on the holder's shot layer, its sound and the holder's
        // cooldown; always true.
        virtual bool Shoot(PlayerBase* shooter, ShootHolder* holder) = 0;
        // Every frame while the weapon is current, before the cooldown is
        // counted down. This empty body serves every weapon without work of
        // its own between volleys.
        virtual void Update(PlayerBase*, ShootHolder*) {}
        // Each time the weapon becomes current.
        virtual void Reset() = 0;

    protected:
        ~ShootBase() = default;
    };

    // The 23 weapon objects in their class order, which is not the order of
    // their ids.
    struct Members;

    // The set of that index; null for any index but 0 and 1.
    static ShootManager* Set(std::int32_t index);
    // The set's weapon of a WeaponId 0..22; null for any other id.
    ShootBase* Weapon(std::int32_t id) const;

    // For tests, which run many games in one process: both sets as at
    // program start.
    static void RestoreStartStateForTests();

    explicit ShootManager(Members& members);

private:
    ShootBase* byId_[kWeapons];
};
