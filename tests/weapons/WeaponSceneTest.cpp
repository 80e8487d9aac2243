// The weapon scene that the harness and the benchmark run: for every weapon
// built, fire held over the rows of targets shoots them down and they come
// back, the bullets stay at their count and never reach the ship, and the
// game is the same frame by frame however far the presentation generator
// was advanced before (the through shot's sparks, every muzzle flash, the
// blasts' phases, the plasma laser's trail, the plasma's sparks, rings and
// streaks draw from it).
#include <gtest/gtest.h>

#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Random.h"
#include "engine/image/DIB.h"
#include "play/Bullet.h"
#include "support/play/WeaponScene.h"
#include "weapons/WeaponId.h"

namespace {

class WeaponScene : public WeaponFixture {
public:
    // Fire held for `frames` frames of update and draw; the play-state hash
    // of each frame.
    std::vector<std::uint64_t> Run(std::int32_t weapon, int frames, std::uint32_t skip) {
        ResetScene();
        for (std::uint32_t i = 0; i < skip; ++i) RandomU32();
        ship = AddPlayer1(0, 0);
        playscene::BuildWeaponScene(tasks(), *ship, weapon);
        director = FirstOf<WeaponSceneDirector>(TaskLayer::System);
        Input(std::vector<std::uint8_t>(static_cast<std::size_t>(frames), kFire));
        framesFiring = 0;
        for (int f = 0; f < frames; ++f) {
            Step();
            gs.DrawFrame(backBuffer);
            framesFiring += CountOf<ShotBase>(TaskLayer::Shot) > 0 ? 1 : 0;
        }
        return hashes;
    }

    DIBSection backBuffer;
    Player1* ship = nullptr;
    WeaponSceneDirector* director = nullptr;
    // Frames that ended with shots on layer 7: a long laser's beams that hit
    // are gone by the end of the frame after the one they were made in.
    int framesFiring = 0;
};

TEST_F(WeaponScene, EveryWeaponShootsTheTargetsDownWhileTheSceneKeepsItsCounts) {
    const std::int32_t weapons[] = {WeaponId::Normal,     WeaponId::ThroughShot, WeaponId::Weak,  WeaponId::Near,
                                    WeaponId::Wide,       WeaponId::Strong,      WeaponId::Straight, WeaponId::Trace,
                                    WeaponId::HomingShot, WeaponId::Missile,     WeaponId::HomingLaser,
                                    WeaponId::LongLaser,  WeaponId::HomingPlasma};
    for (std::int32_t w : weapons) {
        const std::vector<std::uint64_t> first = Run(w, 180, 0);
        ASSERT_NE(director, nullptr);
        EXPECT_GT(director->targetsSent, static_cast<std::uint32_t>(WeaponSceneDirector::kTargets))
            << "weapon " << w << ": targets shot down and sent again";
        // What the last frame ended, the director replaces in the next.
        director->Update();
        EXPECT_EQ(playscene::LiveTasks(gs.tasks, TaskLayer::Enemy),
                  static_cast<std::uint32_t>(WeaponSceneDirector::kTargets))
            << "weapon " << w;
        EXPECT_EQ(playscene::LiveTasks(gs.tasks, TaskLayer::EnemyBullet), WeaponSceneDirector::kBullets)
            << "weapon " << w;
        EXPECT_EQ(ship->state, PlayerState::Normal) << "weapon " << w << ": never hit";
        EXPECT_EQ(ship->holder.current, ShootManager::Set(0)->Weapon(w)) << "weapon " << w;
        EXPECT_GE(framesFiring, 90) << "weapon " << w << ": firing on layer 7";
        EXPECT_EQ(ship->x, playscene::kWeaponShipX);
        EXPECT_EQ(ship->y, playscene::kWeaponShipY);

        for (std::uint32_t skip : {1u, 777u}) {
            EXPECT_EQ(Run(w, 180, skip), first) << "weapon " << w << ", generator advanced by " << skip;
        }
    }
}

}  // namespace
