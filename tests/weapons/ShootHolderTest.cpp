// The weapon holder over its set and the plain shot of the default weapon:
// selection, the default, the cooldown, the use counts, and the shot's
// bounds and hits.
#include <gtest/gtest.h>

#include "play/PlaySceneFixture.h"
#include "weapons/ShootHolder.h"
#include "weapons/Shot.h"

namespace {

// Checks the weapon holder by direct calls, then the plain shot first by itself and then in a
// stepped scene. Init takes the set of the given index and makes its weapon 0 both the default and
// the current weapon; from there Select changes the current weapon and SetDefault only the
// default. Weapons belong to the sets, so the tests compare pointers to tell which one a holder
// uses.
class ShootHolderTest : public PlaySceneFixture {};

TEST_F(ShootHolderTest, SelectTakesTheWeaponOfAnIdAndFallsBackToTheDefault) {
    struct Case {
        const char* what;
        std::int32_t index;
        bool known;
    };
    const Case cases[] = {
        {"-1 is the default", -1, true}, {"the first id", 0, true}, {"the last id", 22, true},
        {"23 is no weapon", 23, false},  {"-2 is no weapon", -2, false},
    };
    ShootManager* set = ShootManager::Set(0);
    for (const Case& c : cases) {
        ShootHolder holder;
        holder.Init(0);
        holder.cooldown = 7;
        EXPECT_EQ(holder.Select(c.index), c.known) << c.what;
        EXPECT_EQ(holder.weaponIndex, c.index) << c.what << ": kept also out of range";
        // Id -1 is accepted yet names no weapon of its own, so it ends on the default just as the
        // refused ids 23 and -2 do; only the return value tells them apart.
        const bool ownWeapon = c.index >= 0 && c.known;
        EXPECT_EQ(holder.current, ownWeapon ? set->Weapon(c.index) : holder.defaultWeapon) << c.what;
        EXPECT_EQ(holder.cooldown, 7) << c.what << ": the cooldown runs on";
    }
    EXPECT_EQ(ShootManager::Set(2), nullptr);
    EXPECT_EQ(ShootManager::Set(-1), nullptr);
    EXPECT_EQ(set->Weapon(23), nullptr);
    EXPECT_NE(ShootManager::Set(1)->Weapon(0), set->Weapon(0)) << "each set has its own weapons";
}

TEST_F(ShootHolderTest, SetDefaultKeepsTheCurrentWeaponAndLeavesTheIndexAtMinusOne) {
    ShootHolder holder;
    holder.Init(1);
    EXPECT_EQ(holder.managerIndex, 1);
    EXPECT_EQ(holder.current, ShootManager::Set(1)->Weapon(0));
    EXPECT_EQ(holder.defaultWeapon, holder.current);
    EXPECT_EQ(holder.weaponIndex, -1);
    holder.Select(5);
    EXPECT_TRUE(holder.SetDefault(4));
    EXPECT_EQ(holder.current, ShootManager::Set(1)->Weapon(5));
    EXPECT_EQ(holder.defaultWeapon, ShootManager::Set(1)->Weapon(4));
    // SetDefault put the index back from 5 to -1 although weapon 5 is still current, so the index
    // alone does not tell which weapon is in use.
    EXPECT_EQ(holder.weaponIndex, -1);
    EXPECT_TRUE(holder.SetDefault(99)) << "an unknown id keeps the default there was";
    EXPECT_EQ(holder.defaultWeapon, ShootManager::Set(1)->Weapon(4));
    ShootHolder none;
    none.Init(5);
    EXPECT_EQ(none.current, nullptr) << "a set that does not exist has no weapon";
    // False because there is no default afterwards, whereas the unknown id 99 above gave true with
    // a default still in place.
    EXPECT_FALSE(none.SetDefault(0));
    EXPECT_FALSE(none.TryShoot(nullptr));
}

TEST_F(ShootHolderTest, TickCountsTheCooldownAndTheUseOfTheWeaponInUseWhileAnchored) {
    struct Case {
        const char* what;
        bool anchored;
        bool replay;
        std::int32_t weaponIndex;
        std::uint16_t uses;
        std::uint16_t usesAfter;
    };
    const Case cases[] = {
        {"nothing anchored", false, false, 4, 10, 10},
        {"anchored", true, false, 4, 10, 11},
        {"capped at 600", true, false, 4, 600, 600},
        {"watching a replay", true, true, 4, 10, 10},
        {"the default counts nothing", true, false, -1, 10, 10},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().replayPlayback = c.replay ? 1 : 0;
        Player1* ship = AddPlayer1(100, 100);
        ship->holder.Select(c.weaponIndex);
        // Starting at 2 shows one step down to 1, expected in every case, even where the use is
        // not counted.
        ship->holder.cooldown = 2;
        if (c.anchored) ship->anchors.Add(1, 0, 0, 4);
        // Slot 4 is filled for the default's case too, so that its unchanged 10 shows the tick
        // left that count alone.
        gs.config.weaponUseCount[4] = c.uses;
        ship->holder.Tick(ship);
        EXPECT_EQ(ship->holder.cooldown, 1) << c.what;
        EXPECT_EQ(gs.config.weaponUseCount[4], c.usesAfter) << c.what;
    }
}

TEST_F(ShootHolderTest, APlainShotLivesInsideItsBoundsAndEndsOnItsFirstHit) {
    struct Case {
        float x, y;
        bool lives;
    };
    // After one move of 8 up.
    const Case cases[] = {{-16, 50, true}, {-16.5f, 50, false}, {208, 50, true}, {208.5f, 50, false},
                          {50, 8, true},   {50, 7.5f, false},   {50, 152, true}, {50, 152.5f, false}};
    // The y edges apply after the move: 8 ends on 0 and lives, 7.5 ends on -0.5 and dies, 152 ends
    // on 144 and lives. The x values are the edges themselves, -16 and 208 still inside.
    for (const Case& c : cases) {
        Shot shot(c.x, c.y, 270.0f, Shot::kSpeed);
        // No sideways remainder of the heading's cosine may shift x off the exact edge under test.
        shot.vx = 0;
        shot.Update();
        EXPECT_EQ(shot.state != TaskState::Dead, c.lives) << c.x << ", " << c.y;
    }
    SceneEnemy<1>* armoured = AddEnemy(50, 50, 500);
    armoured->armorNormal = 1;
    SceneEnemy<1>* plain = AddEnemy(120, 50, 500);
    Shot* blocked = tasks().CreateBack<Shot>(TaskLayer::Shot, 50.0f, 60.0f, 270.0f, Shot::kSpeed);
    Shot* hits = tasks().CreateBack<Shot>(TaskLayer::Shot, 120.0f, 60.0f, 270.0f, Shot::kSpeed);
    // Set before the step, since the hit in that frame reads it: 500 less 100 leaves 400.
    hits->power = 1;
    Step();
    EXPECT_EQ(armoured->hp, 500);
    EXPECT_EQ(plain->hp, 400) << "a power shot deals 100";
    EXPECT_EQ(blocked->state, TaskState::Dead) << "ended by the armour too";
    EXPECT_EQ(hits->state, TaskState::Dead);
}

}  // namespace
