// Between the volleys of the homing and laser weapons, fired by a ship
// through GameState::UpdateFrame: the plain pairs and the second laser pair
// their Updates fire, held or let go, and the layer every one of them fires
// on.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "WeaponFixture.h"
#include "weapons/WeaponId.h"

namespace {

constexpr std::uint32_t kShotSound = 1u << SoundEffectId::Shot;

class HomingVolleys : public WeaponFixture {
public:
    // The frames of the cooldown after a volley: for each, the cooldown the
    // weapon's Update saw and the shots the frame made.
    struct PauseFrame {
        std::int32_t cooldown;
        int plain, special;  // new plain shots; new shots of other classes
        std::uint32_t sounds;
    };
    std::vector<PauseFrame> Pause(PlayerBase* ship, std::uint8_t byte, int layer) {
        std::vector<PauseFrame> frames;
        const std::int32_t period = ship->holder.cooldown;
        for (int i = 0; i < period; ++i) {
            PauseFrame f{ship->holder.cooldown, 0, 0, 0};
            Hold(byte, 1);
            for (ShotBase* s : NewShots(layer)) ++(typeid(*s) == typeid(Shot) ? f.plain : f.special);
            f.sounds = LastSounds();
            frames.push_back(f);
        }
        return frames;
    }
};

// The Update of each weapon sees the cooldown before its count-down: after
// a volley of cooldown C it sees C, C - 1, ..., 1, and the frame that sees
// 1 fires the next volley when the button is still held.
TEST_F(HomingVolleys, ThePlainPairsFillThePauseHeldOrLetGo) {
    struct Case {
        const char* what;
        std::int32_t weapon;
        bool held;
        std::vector<std::int32_t> pairsAt;    // cooldowns seen when a plain pair came
        std::vector<std::int32_t> volleysAt;  // cooldowns seen when other shots came
        std::uint32_t pairSound;
    };
    const Case cases[] = {
        {"Missile held", WeaponId::Missile, true, {5, 1}, {1}, 0},
        {"Missile let go", WeaponId::Missile, false, {5, 1}, {}, 0},
        {"HomingShot held", WeaponId::HomingShot, true, {9, 5, 1}, {1}, 0},
        {"HomingShot let go", WeaponId::HomingShot, false, {9, 5, 1}, {}, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        // An enemy double far above, for the homing shots to turn to.
        AddEnemy(96, 10, 1000000);
        PlayerBase* ship = AddWeaponShip(96, 120, c.weapon);
        FireAtHoldCount(ship, 0);
        std::vector<std::int32_t> pairsAt, volleysAt;
        for (const PauseFrame& f : Pause(ship, c.held ? kFire : 0, TaskLayer::Shot)) {
            if (f.plain != 0) {
                EXPECT_EQ(f.plain, 2) << c.what << " at " << f.cooldown;
                EXPECT_EQ(f.sounds & kShotSound, c.pairSound) << c.what << " at " << f.cooldown;
                pairsAt.push_back(f.cooldown);
            }
            if (f.special != 0) volleysAt.push_back(f.cooldown);
        }
        EXPECT_EQ(pairsAt, c.pairsAt) << c.what;
        EXPECT_EQ(volleysAt, c.volleysAt) << c.what;
    }
}

// The pair's place: the left shot first, both at the back of the layer,
// behind the older shots.
TEST_F(HomingVolleys, APlainPairLeavesFromBesideTheNoseAtTheBackOfTheLayer) {
    PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::Missile);
    FireAtHoldCount(ship, 0);
    // The Update sees 8, 7, 6 and then 5.
    Hold(0, 4);
    ExpectLayer("the pair at cooldown 5", TaskLayer::Shot, {Back<Shot>(92, 112, 270, 8), Back<Shot>(100, 112, 270, 8)});
}

// Every Shoot and every Update that makes shots asks the holder for the
// layer: the weapon as the default with nothing anchored fires on layer 7,
// selected over the default or with an enemy anchored on layer 9.
TEST_F(HomingVolleys, EachFiresOnTheLayerTheHolderGives) {
    struct Case {
        const char* what;
        std::int32_t weapon;
        bool start;     // the start weapon, else selected over Normal
        bool anchored;  // an enemy of that weapon anchored
        int layer;
    };
    const Case cases[] = {
        {"Missile as the start weapon", WeaponId::Missile, true, false, TaskLayer::Shot},
        {"Missile selected", WeaponId::Missile, false, false, TaskLayer::AnchoredShot},
        {"Missile anchored", WeaponId::Missile, false, true, TaskLayer::AnchoredShot},
        {"HomingShot as the start weapon", WeaponId::HomingShot, true, false, TaskLayer::Shot},
        {"HomingShot anchored", WeaponId::HomingShot, true, true, TaskLayer::AnchoredShot},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player1* ship = AddWeaponShip(96, 120, c.start ? c.weapon : -1);
        if (c.anchored) AnchorEnemy(ship, c.weapon);
        if (!c.start && !c.anchored) ship->holder.Select(c.weapon);
        FireAtHoldCount(ship, 0);
        const int other = c.layer == TaskLayer::Shot ? TaskLayer::AnchoredShot : TaskLayer::Shot;
        EXPECT_FALSE(NewShots(c.layer).empty()) << c.what << ": the volley";
        EXPECT_TRUE(NewShots(other).empty()) << c.what;
        // On through the pause: the Update's shots go where the volley went.
        int made = 0;
        for (std::int32_t period = ship->holder.cooldown; period > 0; --period) {
            Hold(kFire, 1);
            made += static_cast<int>(NewShots(c.layer).size());
            EXPECT_TRUE(NewShots(other).empty()) << c.what << " at cooldown " << period;
        }
        EXPECT_GT(made, 0) << c.what;
    }
}

}  // namespace
