#pragma once

#include <cstdint>

class PlayerBase;
class ShootHolder;

// The set of the weapon objects. Two sets exist for the whole run: 0 for
// the player ships, 1 for decoys. For now a set holds one weapon, the
// default "Normal", which stands for every WeaponId.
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
        // counted down.
        virtual void Update(PlayerBase* shooter, ShootHolder* holder) = 0;
        // Each time the weapon becomes current.
        virtual void Reset() = 0;

    protected:
        ~ShootBase() = default;
    };

    // The set of that index; null for any index but 0 and 1.
    static ShootManager* Set(std::int32_t index);

    // The set's weapon of a WeaponId 0-22; null for any other id.
    ShootBase* Weapon(std::int32_t id) const;

private:
    explicit ShootManager(ShootBase* normal) : normal_(normal) {}

    ShootBase* normal_;
};
