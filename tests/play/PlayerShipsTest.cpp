// The ship table that the stage's ship event and the continue build ships
// from, and every type against hostile stage records: start weapon bytes
// out of range, and a damaged record's energy and rank.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

#include "PlaySceneFixture.h"
#include "frontend/ReplayRecords.h"
#include "play/Bomb.h"
#include "play/DeviceAnchor.h"
#include "play/Player2.h"
#include "play/Player3.h"
#include "play/Player4.h"
#include "play/Player5.h"
#include "play/PlayerShips.h"
#include "play/RingAnchor.h"
#include "play/TargetAnchor.h"

namespace {

// These tests build ships through CreatePlayerShip and check the class chosen, the starting state
// and what a stage record's values do afterwards. Each case starts from ResetScene and writes its
// play values after it, so nothing carries over between cases. ApplyPlayerData runs on a ship that
// already exists, and a ship has to be moved from Respawn to Normal by hand before input is
// stepped into it. The last test uses no input: it hashes a scene, changes one field and hashes
// again.
class PlayerShips : public PlaySceneFixture {};

// The mapping is total. Types 0 to 3 pick Player1 to Player4, and the other values tried, negative
// ones included, fall to Player5, so a damaged type byte still gives a flyable ship.
TEST_F(PlayerShips, TheShipOfEachTypeComesFirstInLayer12RespawningFromBelow) {
    struct Case {
        std::int32_t type;
        const std::type_info& ship;
    };
    const Case cases[] = {
        {0, typeid(Player1)}, {1, typeid(Player2)}, {2, typeid(Player3)}, {3, typeid(Player4)},
        {4, typeid(Player5)}, {5, typeid(Player5)}, {255, typeid(Player5)}, {-1, typeid(Player5)},
    };
    for (const Case& c : cases) {
        ResetScene();
        // An idle task already occupies the layer, so being first is a real result: a ship
        // appended at the back would come second and fail the FirstInLayer check below.
        tasks().CreateBack<IdleTask>(TaskLayer::Player);
        PlayerBase* ship = CreatePlayerShip(tasks(), c.type);
        ASSERT_NE(ship, nullptr) << c.type;
        EXPECT_EQ(typeid(*ship), c.ship) << c.type;
        EXPECT_EQ(tasks().FirstInLayer(TaskLayer::Player), ship) << c.type;
        EXPECT_EQ(ship->state, PlayerState::Respawn) << c.type;
        EXPECT_EQ(ship->stateTimer, 48) << c.type;
        EXPECT_EQ(ship->x, 32.0f) << c.type;
        EXPECT_EQ(ship->y, 160.0f) << c.type;
        EXPECT_EQ(ship->weapon, PlayerBase::kNoWeapon) << c.type;
        EXPECT_EQ(ship->holder.current, ShootManager::Set(0)->Weapon(0)) << c.type;
    }
    // No room: no ship, nothing else.
    ResetScene();
    // With the pool too full for a Player5, creation returns null and leaves the layer empty, so a
    // caller has to test the pointer before using it.
    LeaveRoomFor(sizeof(Player5), 0);
    EXPECT_EQ(CreatePlayerShip(tasks(), 4), nullptr);
    EXPECT_EQ(tasks().CountInLayer(TaskLayer::Player), 0u);
}

TEST_F(PlayerShips, AStartWeaponOutOfRangeLeavesThePlainDefaultForEveryType) {
    struct Case {
        std::uint8_t weapon;
        std::int32_t current;  // the weapon both current and default
        std::int32_t index;    // the holder's weaponIndex
    };
    // The byte is read as signed for the index, so 255 becomes -1 and 128 becomes -128. Weapon 22
    // is accepted and 23 is refused, which puts the upper limit between them. A refused value
    // selects weapon 0, yet weaponIndex keeps the odd number, so code that reads weaponIndex
    // cannot assume it names a weapon.
    const Case cases[] = {
        {255, 0, -1}, {23, 0, 23}, {100, 0, 100}, {128, 0, -128}, {254, 0, -2}, {4, 4, 4}, {22, 22, 22},
    };
    for (std::int32_t type = 0; type < 5; ++type) {
        for (const Case& c : cases) {
            ResetScene();
            PlayerBase* ship = CreatePlayerShip(tasks(), type);
            PlayerDataRecord data;
            data.weapon = c.weapon;
            ship->ApplyPlayerData(data);
            EXPECT_EQ(ship->holder.current, ShootManager::Set(0)->Weapon(c.current)) << type << ", " << int(c.weapon);
            EXPECT_EQ(ship->holder.defaultWeapon, ship->holder.current) << type << ", " << int(c.weapon);
            EXPECT_EQ(ship->holder.weaponIndex, c.index) << type << ", " << int(c.weapon);
            // The ship's own weapon byte stays raw: 255 is still 255 here while the holder's index
            // reads -1.
            EXPECT_EQ(ship->weapon, c.weapon) << type;
            // It flies and fires all the same.
            ship->state = PlayerState::Normal;
            // Six frames of held fire, matched by the six steps below. One shot present at the end
            // is enough, since the rate of fire differs by type and weapon.
            Input(std::vector<std::uint8_t>(6, InputBits::Button3));
            Step(6);
            EXPECT_GT(tasks().CountInLayer(TaskLayer::Shot), 0u) << type << ", " << int(c.weapon);
        }
    }
}

// Every type flown with every button among enemies and bullets, from a
// record whose energy reads -5536 and whose rank reads -1.
TEST_F(PlayerShips, ADamagedRecordsEnergyAndRankPlayOnInEveryType) {
    struct Record {
        const char* what;
        std::uint16_t energy, rank;
    };
    // Each bad value is tried alone beside an ordinary partner, then both together, so a failure
    // tells which of them caused it.
    const Record records[] = {{"energy 60000", 60000, 10}, {"rank 0xFFFF", 100, 0xFFFF}, {"both", 60000, 0xFFFF}};
    std::vector<std::uint8_t> bytes;
    // The periods 7, 11 and 40 drift against each other, so presses overlap in many combinations.
    // Frame 0 holds Button2, Button1, Left and Up; frame 40 has 40 % 7 = 5 and 40 % 11 = 7, so it
    // holds only Button3 and Right.
    for (int f = 0; f < 400; ++f) {
        std::uint8_t b = static_cast<std::uint8_t>(f % 7 < 3 ? InputBits::Button2 : 0);
        b |= static_cast<std::uint8_t>(f % 11 < 2 ? InputBits::Button1 : InputBits::Button3);
        b |= static_cast<std::uint8_t>((f / 40) % 2 == 0 ? InputBits::Left | InputBits::Up : InputBits::Right);
        bytes.push_back(b);
    }
    for (std::int32_t type = 0; type < 5; ++type) {
        for (const Record& r : records) {
            ResetScene();
            play().current.energy = r.energy;
            play().current.rank = r.rank;
            play().current.rest = 5;
            PlayerBase* ship = CreatePlayerShip(tasks(), type);
            ship->state = PlayerState::Normal;
            ship->stateTimer = 0;
            ship->x = 96;
            ship->y = 100;
            // Twelve enemies span x 16 to 170 in a repeating pattern of four heights, 30 to 45,
            // above the ship's start at y 100.
            for (int i = 0; i < 12; ++i) AddHarmlessEnemy(16.0f + 14 * i, 30.0f + 5 * (i % 4), i);
            Input(bytes);
            for (int f = 0; f < 400; ++f) {
                // A row of eight bullets on frames 0, 20 and so on to 380 makes twenty waves, so
                // the ship stays under fire for the whole run.
                if (f % 20 == 0) {
                    for (int i = 0; i < 8; ++i) AddBullet(20.0f + 20 * i, 10, 90.0f, 1.0f);
                }
                Step();
                // What changes it holds it in 0..512; until then it reads as spent.
                ASSERT_TRUE(play().current.energy <= 512 || play().current.energy == r.energy)
                    << type << ", " << r.what << ", frame " << f;
            }
            // Rank is stored unsigned, so the cast matters: an untouched 0xFFFF reads as -1 and
            // passes, where a plain comparison would see 65535.
            EXPECT_LE(static_cast<std::int16_t>(play().current.rank), 128) << type << ", " << r.what;
            EXPECT_EQ(CountOf<PlayerBase>(TaskLayer::Player), 1) << type << ", " << r.what;
        }
    }
}

// What of the four ships and their anchors decides play is in the
// play-state hash; what only shows is not.
TEST_F(PlayerShips, TheirPlayFieldsAreInThePlayStateHashAndTheirPresentationIsNot) {
    // The pointers are borrowed from the task list and last only until the next ResetScene, so the
    // scene is rebuilt for each case. The initialiser further down fills the members by position,
    // so reordering them here means reordering it too.
    struct Scene {
        Player2* bomber;
        Player3* circle;
        Player4* device;
        Player5* fixed;
        Bomb* bomb;
        RingAnchor* ring;
        DeviceAnchor* drone;
        TargetAnchor* square;
    };
    // When changes is true, the lambda must write a value different from the one the scene starts
    // with, or the hash has no reason to move.
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool changes;
    };
    const Case cases[] = {
        {"the bomb cooldown", [](Scene& s) { s.bomber->bombCooldown = 3; }, true},
        {"the Bomb ship's tilt", [](Scene& s) { s.bomber->tilt = 2; }, true},
        {"the ring's radius", [](Scene& s) { s.circle->ringRadius = 6; }, true},
        {"the Circle ship's tilt", [](Scene& s) { s.circle->tilt = -1; }, true},
        {"the Device ship's tilt", [](Scene& s) { s.device->tilt = 1; }, true},
        {"the reticle's distance", [](Scene& s) { s.fixed->reticleDistance = 65; }, true},
        {"the reticle's angle", [](Scene& s) { s.fixed->reticleAngle = 268; }, true},
        {"the throw cooldown", [](Scene& s) { s.fixed->targetCooldown = 4; }, true},
        {"the Fixed ship's weapon byte", [](Scene& s) { s.fixed->weapon = 4; }, true},
        {"a bomb's chain", [](Scene& s) { s.bomb->chain = 2; }, true},
        {"a bomb's power", [](Scene& s) { s.bomb->powered = 0; }, true},
        {"a bomb's size", [](Scene& s) { s.bomb->big = 0; }, true},
        {"a ring anchor's radius", [](Scene& s) { s.ring->radius = 7; }, true},
        {"the drone's target", [](Scene& s) { s.drone->targetId = 3; }, true},
        {"the drone's heading", [](Scene& s) { s.drone->heading = 90; }, true},
        {"the drone's trail", [](Scene& s) { s.drone->trailX[0] = 1; }, true},
        {"the drone's mode", [](Scene& s) { s.drone->mode = DeviceAnchor::Hunting; }, true},
        {"a square's size", [](Scene& s) { s.square->boxSize = 20; }, true},
        {"a shield's animation", [](Scene& s) { s.circle->shieldAnim = 5; }, false},
        {"the drone's afterimages", [](Scene& s) { s.drone->afterimages[3].x = 9; }, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        Scene scene{AddPlayer<Player2>(10, 10), AddPlayer<Player3>(20, 20), AddPlayer<Player4>(30, 30),
                    AddPlayer<Player5>(40, 40),
                    tasks().CreateBack<Bomb>(Bomb::kLayer, 50.0f, 50.0f, 1u, std::uint8_t{1}, std::uint8_t{1}),
                    tasks().CreateBack<RingAnchor>(RingAnchor::kLayer, 60.0f, 60.0f, 0.0f, 0.0f),
                    tasks().CreateBack<DeviceAnchor>(DeviceAnchor::kLayer, 70.0f, 70.0f, 0.0f),
                    tasks().CreateBack<TargetAnchor>(TargetAnchor::kLayer, 80.0f, 80.0f, 24.0f)};
        // Gives the ring a known radius before the first hash, so the case that writes 7 is a real
        // change.
        scene.ring->radius = 6;
        const std::uint64_t before = HashPlayState(gs.play, gs.tasks);
        c.change(scene);
        // No step runs between the two hashes, so a difference can come only from the field the
        // case wrote.
        EXPECT_EQ(HashPlayState(gs.play, gs.tasks) != before, c.changes) << c.what;
    }
}

}  // namespace
