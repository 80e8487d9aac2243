// Every volley of the plain, through, sting, homing and laser weapons,
// fired by a ship through GameState::UpdateFrame with the fire button held:
// each shot's class, position, heading, speed and power, its place in the
// layer (made at the front or the back), the sound and the cooldown; the
// capped volleys; and the state the guns of "Near" and the points of
// "Trace" carry from frame to frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "weapons/HomingLaser.h"
#include "weapons/HomingLaser2.h"
#include "weapons/HomingShot.h"
#include "weapons/LongLaser.h"
#include "weapons/Missile.h"
#include "weapons/ShootManager.h"
#include "weapons/ShootTheNear.h"
#include "weapons/ShootTheTraceShot.h"
#include "weapons/StingShot.h"
#include "weapons/ThroughShot.h"
#include "weapons/WeaponId.h"

namespace {

constexpr std::uint32_t kShotSound = 1u << SoundEffectId::Shot;
constexpr std::uint32_t kPowerSound = 1u << SoundEffectId::ShotPower;
constexpr std::uint32_t kLaserSound = 1u << SoundEffectId::Laser;
constexpr std::uint32_t kLaserPowerSound = 1u << SoundEffectId::LaserPower;

using Volleys = WeaponFixture;

TEST_F(Volleys, EachWeaponFiresItsTableFromTheShip) {
    struct Case {
        const char* what;
        std::int32_t weapon;
        float sx, sy;
        std::uint32_t holdCount;
        std::vector<Made> made;
        std::uint32_t sound;
        std::int32_t cooldown;
    };
    constexpr float kX = 96.0f, kY = 120.0f;
    constexpr float kFx = 50.5f, kFy = 100.25f;  // a ship between pixels
    const Case cases[] = {
        {"Weak", WeaponId::Weak, kX, kY, 1,
         {Front<Shot>(100, 116, 270, 8), Front<Shot>(92, 116, 270, 8)}, kShotSound, 3},
        {"Normal", WeaponId::Normal, kX, kY, 1,
         {Front<Shot>(100, 116, 270, 8, 1), Front<Shot>(92, 116, 270, 8, 1), Front<Shot>(104, 120, 270, 8),
          Front<Shot>(88, 120, 270, 8), Front<Shot>(104, 120, 280, 8), Front<Shot>(88, 120, 260, 8)},
         kShotSound, 3},
        {"Normal between pixels", WeaponId::Normal, kFx, kFy, 5,
         {Front<Shot>(54.5f, 96.25f, 270, 8, 1), Front<Shot>(46.5f, 96.25f, 270, 8, 1),
          Front<Shot>(58.5f, 100.25f, 270, 8), Front<Shot>(42.5f, 100.25f, 270, 8),
          Front<Shot>(58.5f, 100.25f, 280, 8), Front<Shot>(42.5f, 100.25f, 260, 8)},
         kShotSound, 3},
        {"Strong", WeaponId::Strong, kX, kY, 1,
         {Front<Shot>(100, 116, 270, 8, 1), Front<Shot>(92, 116, 270, 8, 1), Front<Shot>(104, 120, 270, 8, 1),
          Front<Shot>(88, 120, 270, 8, 1), Front<Shot>(104, 120, 280, 8, 1), Front<Shot>(88, 120, 260, 8, 1),
          Front<Shot>(108, 124, 270, 8), Front<Shot>(84, 124, 270, 8), Front<Shot>(108, 124, 290, 8),
          Front<Shot>(84, 124, 250, 8)},
         kShotSound, 3},
        {"Near with its guns at rest", WeaponId::Near, kX, kY, 1,
         {Front<Shot>(100, 116, 270, 8, 1), Front<Shot>(92, 116, 270, 8, 1), Front<Shot>(80, 124, 265, 8, 1),
          Front<Shot>(112, 124, 275, 8, 1)},
         kShotSound, 3},
        {"ThroughShot", WeaponId::ThroughShot, kX, kY, 1,
         {Front<ThroughShot>(102, 116, 270, 9), Front<ThroughShot>(90, 116, 270, 9)}, kShotSound, 3},
        {"ThroughShot between pixels", WeaponId::ThroughShot, kFx, kFy, 1,
         {Front<ThroughShot>(56.5f, 96.25f, 270, 9), Front<ThroughShot>(44.5f, 96.25f, 270, 9)}, kShotSound, 3},
        {"Wide closed at hold count 1: s = 2", WeaponId::Wide, kX, kY, 1,
         {Front<StingShot>(100, 116, 270, 8), Front<StingShot>(92, 116, 270, 8), Front<StingShot>(104, 120, 272, 8),
          Front<StingShot>(88, 120, 268, 8), Front<StingShot>(104, 120, 277, 8), Front<StingShot>(88, 120, 263, 8),
          Front<StingShot>(104, 120, 282, 8), Front<StingShot>(88, 120, 258, 8)},
         kPowerSound, 3},
        {"Wide open at hold count 7", WeaponId::Wide, kX, kY, 7,
         {Front<StingShot>(100, 116, 270, 8), Front<StingShot>(92, 116, 270, 8), Front<StingShot>(104, 120, 284, 8),
          Front<StingShot>(88, 120, 256, 8), Front<StingShot>(104, 120, 289, 8), Front<StingShot>(88, 120, 251, 8),
          Front<StingShot>(104, 120, 294, 8), Front<StingShot>(88, 120, 246, 8)},
         kPowerSound, 3},
        {"Wide shut again at hold count 8", WeaponId::Wide, kX, kY, 8,
         {Front<StingShot>(100, 116, 270, 8), Front<StingShot>(92, 116, 270, 8), Front<StingShot>(104, 120, 270, 8),
          Front<StingShot>(88, 120, 270, 8), Front<StingShot>(104, 120, 275, 8), Front<StingShot>(88, 120, 265, 8),
          Front<StingShot>(104, 120, 280, 8), Front<StingShot>(88, 120, 260, 8)},
         kPowerSound, 3},
        {"Trace selected: the trailing points start at the ship", WeaponId::Trace, kX, kY, 1,
         {Front<StingShot>(100, 116, 270, 8), Front<StingShot>(92, 116, 270, 8), Front<StingShot>(96, 120, 270, 8),
          Front<StingShot>(96, 120, 270, 8), Front<StingShot>(96, 120, 270, 8), Front<StingShot>(96, 120, 270, 8)},
         kPowerSound, 4},
        {"Missile: four at the back, silent", WeaponId::Missile, kX, kY, 1,
         {Back<Missile>(104, 112, 270, 1.0f / 32), Back<Missile>(88, 112, 270, 1.0f / 32),
          Back<Missile>(112, 128, 270, 1.0f / 32), Back<Missile>(80, 128, 270, 1.0f / 32)},
         0, 8},
        {"Missile between pixels", WeaponId::Missile, kFx, kFy, 1,
         {Back<Missile>(58.5f, 92.25f, 270, 1.0f / 32), Back<Missile>(42.5f, 92.25f, 270, 1.0f / 32),
          Back<Missile>(66.5f, 108.25f, 270, 1.0f / 32), Back<Missile>(34.5f, 108.25f, 270, 1.0f / 32)},
         0, 8},
        {"HomingShot: four at the front, silent", WeaponId::HomingShot, kX, kY, 1,
         {Front<HomingShot>(112, 112, 300, 2), Front<HomingShot>(80, 112, 240, 2), Front<HomingShot>(112, 120, 330, 2),
          Front<HomingShot>(80, 120, 210, 2)},
         0, 10},
        {"HomingLaser at hold count 1: leaning 1 further down", WeaponId::HomingLaser, kX, kY, 1,
         {Front<HomingLaser>(108, 120, 29, 2), Front<HomingLaser>(84, 120, 151, 2)}, kLaserSound, 12},
        {"HomingLaser at hold count 31", WeaponId::HomingLaser, kX, kY, 31,
         {Front<HomingLaser>(108, 120, -1, 2), Front<HomingLaser>(84, 120, 181, 2)}, kLaserSound, 12},
        {"HomingLaser at hold count 32: back to 30 and 150", WeaponId::HomingLaser, kFx, kFy, 32,
         {Front<HomingLaser>(62.5f, 100.25f, 30, 2), Front<HomingLaser>(38.5f, 100.25f, 150, 2)}, kLaserSound, 12},
        {"LongLaser: four beams straight up, left to right", WeaponId::LongLaser, kX, kY, 0,
         {Front<LongLaser>(80, 128, 270, 1), Front<LongLaser>(88, 120, 270, 1), Front<LongLaser>(104, 120, 270, 1),
          Front<LongLaser>(112, 128, 270, 1)},
         kLaserSound, 2},
        {"HomingPlasma", WeaponId::HomingPlasma, kX, kY, 1,
         {Front<HomingLaser2>(108, 120, 45, 2), Front<HomingLaser2>(84, 120, 135, 2)}, kLaserPowerSound, 16},
        {"HomingPlasma between pixels", WeaponId::HomingPlasma, kFx, kFy, 20,
         {Front<HomingLaser2>(62.5f, 100.25f, 45, 2), Front<HomingLaser2>(38.5f, 100.25f, 135, 2)}, kLaserPowerSound,
         16},
        {"a stand-in fires the Normal volley", WeaponId::Sword, kX, kY, 1,
         {Front<Shot>(100, 116, 270, 8, 1), Front<Shot>(92, 116, 270, 8, 1), Front<Shot>(104, 120, 270, 8),
          Front<Shot>(88, 120, 270, 8), Front<Shot>(104, 120, 280, 8), Front<Shot>(88, 120, 260, 8)},
         kShotSound, 3},
    };
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(c.sx, c.sy, c.weapon);
        FireAtHoldCount(ship, c.holdCount);
        EXPECT_EQ(gs.playInput.counters[InputCounter::Button1], c.holdCount) << c.what;
        EXPECT_EQ(ship->x, c.sx) << c.what;
        EXPECT_EQ(ship->y, c.sy) << c.what;
        ExpectLayer(c.what, TaskLayer::Shot, c.made);
        EXPECT_EQ(LastSounds(), c.sound) << c.what;
        EXPECT_EQ(ship->holder.cooldown, c.cooldown) << c.what;
    }
}

// The hold count is button 1's while it is down, else button 3's: a fan fired
// on button 3 opens by its count.
TEST_F(Volleys, WideOpensByTheHoldCountOfTheButtonThatIsDown) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        float outer;  // the right outer shot
    };
    constexpr std::uint8_t b1 = InputBits::Button1, b3 = InputBits::Button3, b13 = b1 | b3;
    const Case cases[] = {
        {"button 3 alone, held 4 frames: count 3", {b3, b3, b3, b3}, 286},
        {"button 1 just down: its count 0, not button 3's", {b3, b3, b3, b13}, 280},
        {"button 1 let go: button 3's count 4", {b3, b13, b13, b13, b3}, 288},
        {"hold count 15 opens as 7 does", std::vector<std::uint8_t>(16, b1), 294},
        {"hold count 16 shut", std::vector<std::uint8_t>(17, b1), 280},
    };
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::Wide);
        Input(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end() - 1));
        Step(static_cast<int>(c.bytes.size()) - 1);
        ship->holder.cooldown = 0;
        Input({c.bytes.back()});
        Step();
        const std::vector<ShotBase*> shots = NewShots(TaskLayer::Shot);
        ASSERT_EQ(shots.size(), 8u) << c.what;
        // Made last, so first in the layer: the left outer shot, then the right.
        const Velocity right = VelocityFromAngle(c.outer, 8.0f);
        EXPECT_EQ(shots[1]->vx, right.vx) << c.what;
        EXPECT_EQ(shots[1]->vy, right.vy) << c.what;
        const Velocity left = VelocityFromAngle(540.0f - c.outer, 8.0f);
        EXPECT_EQ(shots[0]->vx, left.vx) << c.what;
        EXPECT_EQ(shots[0]->vy, left.vy) << c.what;
    }
}

// "Straight": p = 2 x hold count in [0, 360); the four points at p, p + 90,
// p + 180 and p + 270 unreduced on the 16 x 6 ellipse round the point 4
// below the ship, those past 180 at the front.
TEST_F(Volleys, StraightCirclesFourPointsRoundTheShip) {
    struct Case {
        const char* what;
        std::uint32_t holdCount;
        float alpha[4];
        bool front[4];
    };
    const Case cases[] = {
        {"p = 100", 50, {100, 190, 280, 370}, {false, true, true, true}},
        {"p = 2", 1, {2, 92, 182, 272}, {false, false, true, true}},
        {"p = 90: 180 is not past 180", 45, {90, 180, 270, 360}, {false, false, true, true}},
        {"p = 358", 179, {358, 448, 538, 628}, {true, true, true, true}},
        {"a full turn at 180 frames: p = 0", 180, {0, 90, 180, 270}, {false, false, false, true}},
    };
    constexpr float sx = 96.0f, sy = 120.0f;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(sx, sy, WeaponId::Straight);
        FireAtHoldCount(ship, c.holdCount);
        std::vector<Made> made = {Front<StingShot>(100, 116, 270, 8), Front<StingShot>(92, 116, 270, 8)};
        for (int k = 0; k < 4; ++k) {
            const auto x = static_cast<float>(sx + 16.0 * std::cos(c.alpha[k] * kRad));
            const auto y = static_cast<float>(sy + 4.0 + 6.0 * std::sin(c.alpha[k] * kRad));
            made.push_back(c.front[k] ? Front<StingShot>(x, y, 270, 8) : Back<StingShot>(x, y, 270, 8));
        }
        ExpectLayer(c.what, TaskLayer::Shot, made, 1e-4f);
        EXPECT_EQ(LastSounds(), kPowerSound) << c.what;
        EXPECT_EQ(ship->holder.cooldown, 3) << c.what;
    }
}

// "Trace": once fired, the points trail the ship a sixteenth of the way per
// frame, each after the one before it as it stood before the frame; after
// other weapons, selecting it again starts the points at the ship.
TEST_F(Volleys, TracePointsTrailTheShipAndRestartAtItWhenReselected) {
    struct Case {
        const char* what;
        int frames;  // of following after the first volley, the last one firing
        float pointX[4];
    };
    // Snapped at x 96, the ship then at x 160: 64 to make up.
    const Case cases[] = {
        {"one frame: only point 0 has moved", 1, {100, 96, 96, 96}},
        {"two frames", 2, {103.75f, 96.25f, 96, 96}},
        {"three frames: point 3 still waits", 3, {107.265625f, 96.71875f, 96.015625f, 96}},
    };
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::Trace);
        Hold(kFire, 1);
        ship->x = 160.0f;
        if (c.frames > 1) Hold(kFire, c.frames - 1);
        ship->holder.cooldown = 0;
        Hold(kFire, 1);
        std::vector<Made> made = {Front<StingShot>(164, 116, 270, 8), Front<StingShot>(156, 116, 270, 8)};
        for (float px : c.pointX) made.push_back(Front<StingShot>(px, 120, 270, 8));
        ExpectLayer(c.what, TaskLayer::Shot, made);
    }

    // Away from Trace, the points stay where they were; back on it, the first
    // volley fires them from the ship.
    ResetScene();
    PlayerBase* ship = AddWeaponShip(96, 120);
    ship->holder.Select(WeaponId::Trace);
    Hold(kFire, 1);
    ship->x = 160.0f;
    Hold(0, 30);
    auto* trace = dynamic_cast<ShootTheTraceShot*>(ShootManager::Set(0)->Weapon(WeaponId::Trace));
    ASSERT_NE(trace, nullptr);
    const float trailed = trace->pointX[3];
    EXPECT_GT(trailed, 96.0f);
    EXPECT_LT(trailed, 160.0f);
    ship->holder.Select(WeaponId::Normal);
    ship->x = 40.0f;
    Hold(0, 10);
    EXPECT_EQ(trace->pointX[3], trailed) << "not current: the points stand still";
    ship->holder.Select(WeaponId::Trace);
    FireAtHoldCount(ship, 1);
    std::vector<Made> made = {Front<StingShot>(44, 116, 270, 8), Front<StingShot>(36, 116, 270, 8)};
    for (int k = 0; k < 4; ++k) made.push_back(Front<StingShot>(40, 120, 270, 8));
    // Selected, not default: layer 9.
    ExpectLayer("reselected", TaskLayer::AnchoredShot, made);
}

// "Near": each gun turns toward the enemy nearest to itself by at most 6
// degrees a frame, while firing or not, and back toward 265 / 275 with
// nothing its layer can hit.
TEST_F(Volleys, NearGunsTrackTheEnemyNearestToEachAndRestWithoutOne) {
    struct Enemy {
        float x, y;
        std::uint8_t hitByNormal = 1;
    };
    struct Case {
        const char* what;
        float startLeft, startRight;
        std::vector<Enemy> enemies;
        int frames;
        float left, right;
    };
    // Ship at (96, 120): the guns at (80, 124) and (112, 124).
    const Case cases[] = {
        {"no enemy: back toward rest, 6 a frame", 240, 300, {}, 1, 246, 294},
        {"no enemy: four frames", 240, 300, {}, 4, 264, 276},
        {"no enemy: the last step snaps onto rest", 240, 300, {}, 5, 265, 275},
        {"the shorter way round through 0", 10, 20, {}, 1, 4, 14},
        {"an enemy above the left gun is nearest to it; one up-right nearest to the right", 265, 275,
         {{80, 60}, {140, 96}}, 1, 270, 281},
        {"seven frames: both on their targets", 265, 275, {{80, 60}, {140, 96}}, 7, 270, 315},
        {"one enemy: both guns turn to it", 265, 275, {{96, 60}}, 10,
         static_cast<float>(360.0 + std::atan2(-64.0, 16.0) * 180.0 / 3.14159265358979323846),
         static_cast<float>(360.0 + std::atan2(-64.0, -16.0) * 180.0 / 3.14159265358979323846)},
        {"an enemy its layer cannot hit is not aimed at", 240, 300, {{80, 60, 0}}, 1, 246, 294},
    };
    for (const Case& c : cases) {
        ResetScene();
        for (const Enemy& e : c.enemies) AddEnemy(e.x, e.y, 1000)->hitByNormal = e.hitByNormal;
        // The default weapon: its shots (and so its aim) are on layer 7.
        AddWeaponShip(96, 120, WeaponId::Near);
        auto* near = dynamic_cast<ShootTheNear*>(ShootManager::Set(0)->Weapon(WeaponId::Near));
        ASSERT_NE(near, nullptr);
        near->gunAngle[0] = c.startLeft;
        near->gunAngle[1] = c.startRight;
        Hold(0, c.frames);
        EXPECT_NEAR(near->gunAngle[0], c.left, 1e-3f) << c.what;
        EXPECT_NEAR(near->gunAngle[1], c.right, 1e-3f) << c.what;
    }

    // The gun shots leave along the guns: after three frames the left gun is
    // on the enemy above it, the right one 18 degrees on its way there.
    ResetScene();
    AddEnemy(80, 60, 1000000);
    PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::Near);
    FireAtHoldCount(ship, 2);
    ExpectLayer("firing at the enemy above the left gun", TaskLayer::Shot,
                {Front<Shot>(100, 116, 270, 8, 1), Front<Shot>(92, 116, 270, 8, 1), Front<Shot>(80, 124, 270, 8, 1),
                 Front<Shot>(112, 124, 257, 8, 1)});
}

TEST_F(Volleys, NearGunsAimOnTheLayerTheirShotsGoTo) {
    // Selected over the default, Near fires on layer 9: an enemy only layer-7
    // shots can hit is no target; one layer-9 shots can hit is.
    struct Case {
        const char* what;
        std::uint8_t hitByNormal, hitByAnchored;
        float left;
    };
    const Case cases[] = {
        {"hit by normal shots only: back to rest", 1, 0, 265},
        {"hit by anchored shots: onto the enemy", 0, 1, 270},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneEnemy<1>* e = AddEnemy(80, 60, 1000);
        e->hitByNormal = c.hitByNormal;
        e->hitByAnchored = c.hitByAnchored;
        PlayerBase* ship = AddWeaponShip(96, 120);
        ship->holder.Select(WeaponId::Near);
        auto* near = dynamic_cast<ShootTheNear*>(ShootManager::Set(0)->Weapon(WeaponId::Near));
        near->gunAngle[0] = 268;
        Hold(0, 1);
        EXPECT_FLOAT_EQ(near->gunAngle[0], c.left) << c.what;
    }
}

TEST_F(Volleys, NormalAndStrongHoldBackWhileTheirLayerIsFullButStillTakeTheirCooldown) {
    struct Case {
        const char* what;
        std::int32_t weapon;
        int tasksInLayer;
        std::size_t shots;
        std::uint32_t sound;
    };
    const Case cases[] = {
        {"Normal with 16 tasks on its layer", WeaponId::Normal, 16, 6, kShotSound},
        {"Normal with 17", WeaponId::Normal, 17, 0, 0},
        {"Strong with 24", WeaponId::Strong, 24, 10, kShotSound},
        {"Strong with 25", WeaponId::Strong, 25, 0, 0},
        {"Weak has no cap", WeaponId::Weak, 60, 2, kShotSound},
        {"a stand-in holds back as Normal does", WeaponId::Beam, 17, 0, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        for (int i = 0; i < c.tasksInLayer; ++i) tasks().CreateBack<IdleTask>(TaskLayer::Shot);
        PlayerBase* ship = AddWeaponShip(96, 120, c.weapon);
        Hold(kFire, 1);
        EXPECT_EQ(NewShots(TaskLayer::Shot).size(), c.shots) << c.what;
        EXPECT_EQ(LastSounds(), c.sound) << c.what;
        EXPECT_EQ(ship->holder.cooldown, 3) << c.what;
        // Its next attempt comes 3 frames later.
        Hold(kFire, 2);
        EXPECT_EQ(ship->holder.cooldown, 1) << c.what;
    }
}

TEST_F(Volleys, AShotThePoolCannotHoldIsSkippedAloneAndTheVolleyGoesOn) {
    PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::Normal);
    // Fired by itself: the ship's frame makes its exhaust first.
    LeaveRoomFor(sizeof(Shot), 2);
    EXPECT_TRUE(ship->holder.TryShoot(ship));
    // The first two of the six were made.
    ExpectLayer("two of six", TaskLayer::Shot, {Front<Shot>(100, 116, 270, 8, 1), Front<Shot>(92, 116, 270, 8, 1)});
    EXPECT_EQ(gs.soundEffects[SoundEffectId::Shot].request, SoundRequest::Play);
    EXPECT_EQ(ship->holder.cooldown, 3);
}

}  // namespace
