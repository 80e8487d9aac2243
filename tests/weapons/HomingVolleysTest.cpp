// Between the volleys of the homing and laser weapons, fired by a ship
// through GameState::UpdateFrame: the plain pairs and the second laser pair
// their Updates fire, held or let go, and the layer every one of them fires
// on.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "WeaponFixture.h"
#include "weapons/HomingLaser.h"
#include "weapons/WeaponId.h"

namespace {

constexpr std::uint32_t kShotSound = 1u << SoundEffectId::Shot;
constexpr std::uint32_t kLaserSound = 1u << SoundEffectId::Laser;

class HomingVolleys : public WeaponFixture {
public:
    // The muzzle flashes made in the last frame, in their layer's order.
    struct Flash {
        float x, y;
        bool operator==(const Flash&) const = default;
    };
    std::vector<Flash> Flashes() const {
        std::vector<Flash> out;
        for (Task* t = gs.tasks.FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
             t = t->next) {
            if (auto* e = dynamic_cast<HomingLaserEffect*>(t); e != nullptr && e->frame == 0) out.push_back({e->x, e->y});
        }
        return out;
    }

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
        {"HomingLaser held: the second laser pair at 4", WeaponId::HomingLaser, true, {9, 5, 1}, {4, 1}, kShotSound},
        {"HomingLaser let go", WeaponId::HomingLaser, false, {9, 5, 1}, {4}, kShotSound},
        {"HomingPlasma held", WeaponId::HomingPlasma, true, {13, 9, 5, 1}, {1}, kShotSound},
        {"HomingPlasma let go", WeaponId::HomingPlasma, false, {13, 9, 5, 1}, {}, kShotSound},
        {"LongLaser held: a volley every second frame", WeaponId::LongLaser, true, {}, {1}, 0},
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

// Four frames before the cooldown of "HomingLaser" ends a second pair
// leaves from further out, leaning by the hold count of that frame, with
// its flashes and the laser sound.
TEST_F(HomingVolleys, TheSecondLaserPairLeavesFromFurtherOutAtCooldown4) {
    struct Case {
        const char* what;
        std::uint8_t byte;
        float lean;
    };
    const Case cases[] = {
        {"held: hold count 9 when the Update sees 4", kFire, 9},
        {"let go: button 3's count, 0", 0, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::HomingLaser);
        FireAtHoldCount(ship, 0);
        Hold(c.byte, 8);
        EXPECT_EQ(ship->holder.cooldown, 4) << c.what;
        EndEffects();
        Hold(c.byte, 1);
        ExpectLayer(c.what, TaskLayer::Shot,
                    {Front<HomingLaser>(112, 128, 60 - c.lean, 2), Front<HomingLaser>(80, 128, 120 + c.lean, 2)});
        EXPECT_EQ(Flashes(), (std::vector<Flash>{{80, 128}, {112, 128}})) << c.what;
        EXPECT_EQ(LastSounds(), kLaserSound) << c.what;
    }
}

// The muzzle flashes of a launch, on layer 5 in front of the older effects,
// the right one made first.
TEST_F(HomingVolleys, EachLaserLaunchFlashesAtItsMuzzles) {
    struct Case {
        const char* what;
        std::int32_t weapon;
        std::vector<Flash> flashes;  // in the layer's order
    };
    const Case cases[] = {
        {"HomingLaser", WeaponId::HomingLaser, {{84, 120}, {108, 120}}},
        {"HomingPlasma", WeaponId::HomingPlasma, {{84, 120}, {108, 120}}},
        {"Missile flashes nothing", WeaponId::Missile, {}},
        {"LongLaser flashes nothing", WeaponId::LongLaser, {}},
    };
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(96, 120, c.weapon);
        FireAtHoldCount(ship, 0);
        EXPECT_EQ(Flashes(), c.flashes) << c.what;
        for (HomingLaserEffect* e = FirstOf<HomingLaserEffect>(TaskLayer::Effect); e != nullptr; e = nullptr) {
            EXPECT_EQ(e->vx, 0.0f) << c.what;
            EXPECT_EQ(e->frame, 0) << c.what << ": drawn first at frame 0";
        }
    }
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
        {"HomingLaser as the start weapon", WeaponId::HomingLaser, true, false, TaskLayer::Shot},
        {"HomingLaser selected", WeaponId::HomingLaser, false, false, TaskLayer::AnchoredShot},
        {"LongLaser as the start weapon", WeaponId::LongLaser, true, false, TaskLayer::Shot},
        {"LongLaser anchored", WeaponId::LongLaser, false, true, TaskLayer::AnchoredShot},
        {"HomingPlasma as the start weapon: layer 7, not 9", WeaponId::HomingPlasma, true, false, TaskLayer::Shot},
        {"HomingPlasma selected", WeaponId::HomingPlasma, false, false, TaskLayer::AnchoredShot},
        {"HomingPlasma anchored", WeaponId::HomingPlasma, true, true, TaskLayer::AnchoredShot},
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
