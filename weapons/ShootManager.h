#pragma once

class PlayerBase;
class ShootHolder;

// The set of the 23 weapon objects. Two sets exist for the whole run: 0 for
// the player ships, 1 for decoys.
class ShootManager {
public:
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
};
