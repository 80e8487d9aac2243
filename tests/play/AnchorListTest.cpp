// The anchor list that decides the weapon in use, and the ship's and the
// weapon holder's starting state.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "play/AnchorList.h"
#include "support/play/PlayScene.h"
#include "weapons/ShootManager.h"

namespace {

// The ids of the list, front to back, up to the first free entry.
std::vector<std::int32_t> Ids(const AnchorList& list) {
    std::vector<std::int32_t> ids;
    for (const AnchorEntry& e : list.entries) {
        // Entries behind a gap would not be listed here, which is why the tests also check that
        // the entries past the expected ids are free.
        if (e.serialId == AnchorEntry::kFree) break;
        ids.push_back(e.serialId);
    }
    return ids;
}

// Fills the list through Add itself, so a repeated id would collapse and a seventeenth would be
// dropped. Position and weapon are derived from the id: 107 gives x 107, y -107 and weapon 107 %
// 23 = 15.
AnchorList WithIds(std::vector<std::int32_t> ids) {
    AnchorList list;
    for (std::int32_t id : ids) {
        list.Add(id, static_cast<float>(id), static_cast<float>(-id), id % 23);
    }
    return list;
}

// Ids 100 to 115, exactly as many as a list holds, so an id minus 100 is also its index.
std::vector<std::int32_t> Sixteen() {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 16; ++i) ids.push_back(100 + i);
    return ids;
}

TEST(AnchorList, OperationsKeepTheEntriesPackedFromTheFrontWithoutRepeats) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> before;
        std::function<std::int32_t(AnchorList&)> op;  // its result, where it has one
        std::int32_t result;
        std::vector<std::int32_t> after;
    };
    // The position and weapon 1, 2, 3 are fillers: this table checks ids and the returned index,
    // not the values.
    const auto add = [](std::int32_t id) { return [id](AnchorList& l) { return l.Add(id, 1, 2, 3); }; };
    // Remove, like Rotate and Clear below, has no result to compare, so the wrapper returns a
    // constant 0 that fits the signature of op.
    const auto remove = [](std::int32_t id) {
        return [id](AnchorList& l) {
            l.Remove(id);
            return 0;
        };
    };
    const auto rotate = [](AnchorList& l) {
        l.Rotate();
        return 0;
    };
    const auto clear = [](AnchorList& l) {
        l.Clear();
        return 0;
    };
    std::vector<std::int32_t> fifteen = Sixteen();
    fifteen.pop_back();
    std::vector<std::int32_t> full = Sixteen();
    std::vector<std::int32_t> withoutFirst(full.begin() + 1, full.end());
    std::vector<std::int32_t> rotatedFull = withoutFirst;
    rotatedFull.push_back(full.front());
    // Two rows fix the order inside Add: 110 is found at index 10 before a full list is refused,
    // and the free marker matches the first unused entry, index 1 behind the 7, whose id it leaves
    // as it was.
    const Case cases[] = {
        {"add to an empty list", {}, add(7), 0, {7}},
        {"add behind the others", {7, 8}, add(9), 2, {7, 8, 9}},
        {"add one already there", {7, 8, 9}, add(8), 1, {7, 8, 9}},
        {"add the sixteenth", fifteen, add(5), 15, [&] { auto v = fifteen; v.push_back(5); return v; }()},
        {"add to a full list", full, add(5), -1, full},
        {"add one already in a full list", full, add(110), 10, full},
        {"add the free marker changes nothing", {7}, add(-1), 1, {7}},
        {"add a negative id", {7}, add(-5), 1, {7, -5}},
        {"remove from the middle", {7, 8, 9}, remove(8), 0, {7, 9}},
        {"remove the first", {7, 8, 9}, remove(7), 0, {8, 9}},
        {"remove the last", {7, 8, 9}, remove(9), 0, {7, 8}},
        {"remove an absent id", {7, 8, 9}, remove(4), 0, {7, 8, 9}},
        {"remove the free marker", {7, 8}, remove(-1), 0, {7, 8}},
        {"remove from a full list frees entry 15", full, remove(100), 0, withoutFirst},
        {"rotate moves the first to the end", {7, 8, 9}, rotate, 0, {8, 9, 7}},
        {"rotate one entry", {7}, rotate, 0, {7}},
        {"rotate an empty list", {}, rotate, 0, {}},
        {"rotate a full list", full, rotate, 0, rotatedFull},
        {"clear", {7, 8, 9}, clear, 0, {}},
    };
    for (const Case& c : cases) {
        AnchorList list = WithIds(c.before);
        EXPECT_EQ(c.op(list), c.result) << c.what;
        EXPECT_EQ(Ids(list), c.after) << c.what;
        const std::size_t used = c.after.size();
        // Looks at the raw entries past the used ones, since Ids stops at the first free one. A
        // removal that shifted the ids down but left the old last one standing would show up here.
        for (std::size_t i = used; i < AnchorList::kEntries; ++i) {
            EXPECT_EQ(list.entries[i].serialId, AnchorEntry::kFree) << c.what << ", entry " << i;
        }
        EXPECT_EQ(list.LastIndex(), static_cast<std::int32_t>(used) - 1) << c.what;
        EXPECT_EQ(list.Empty(), used == 0) << c.what;
    }
}

TEST(AnchorList, AnEntryKeepsItsValuesThroughRepeatedAddsRemovalsAndRotation) {
    AnchorList list;
    list.Add(7, 10, 20, 4);
    list.Add(8, 30, 40, 5);
    // Adding an id again returns its present index and drops the new position and weapon.
    EXPECT_EQ(list.Add(7, 99, 99, 22), 0);
    // This reference is tied to the slot, not to id 7: after Rotate it would read id 8, so the
    // later checks index the list afresh.
    const AnchorEntry& first = list.entries[0];
    EXPECT_EQ(first.x, 10.0f) << "the old position stays";
    EXPECT_EQ(first.y, 20.0f);
    EXPECT_EQ(first.weapon, 4) << "and the old weapon";
    list.Rotate();
    EXPECT_EQ(list.entries[0].serialId, 8);
    EXPECT_EQ(list.entries[1].serialId, 7);
    EXPECT_EQ(list.entries[1].x, 10.0f) << "rotation puts back its own values";
    EXPECT_EQ(list.entries[1].weapon, 4);
    // Removing the front entry moves 7 back to entry 0, and its position must move along with its
    // id.
    list.Remove(8);
    EXPECT_EQ(list.entries[0].serialId, 7);
    EXPECT_EQ(list.entries[0].y, 20.0f);
}

TEST(AnchorList, IsLastAsksTheShipsListForItsLastUsedEntry) {
    SceneShip ship;
    EXPECT_FALSE(AnchorList::IsLast(&ship, -1)) << "an empty list has no last entry, not even a free one";
    EXPECT_FALSE(AnchorList::IsLast(&ship, 7));
    ship.anchors.Add(7, 0, 0, 0);
    EXPECT_TRUE(AnchorList::IsLast(&ship, 7));
    ship.anchors.Add(8, 0, 0, 0);
    EXPECT_FALSE(AnchorList::IsLast(&ship, 7));
    EXPECT_TRUE(AnchorList::IsLast(&ship, 8));
    // With 7 and 8 in place just 100 to 113 fit, at entries 2 to 15; 114 and 115 are refused.
    for (std::int32_t id : Sixteen()) ship.anchors.Add(id, 0, 0, 0);
    EXPECT_EQ(ship.anchors.LastIndex(), 15);
    EXPECT_TRUE(AnchorList::IsLast(&ship, 113)) << "the 14 that fitted behind 7 and 8";
    EXPECT_FALSE(AnchorList::IsLast(nullptr, 7));
}

TEST(PlayerBase, TheShipStartsBelowTheFieldRespawningWithTheDefaultWeaponAndNothingAnchored) {
    // PlayerBase is abstract, so this fills in its pure methods with empty bodies; the values read
    // below come from the base constructor alone.
    struct TypeShip final : public PlayerBase {
        explicit TypeShip(std::uint8_t decoy) : PlayerBase(decoy) {}
        void Update() override {}
        void Draw() override {}
        void AttachAnchor(EnemyBase*) override {}
        void DrawHitMarker() override {}
        void OnMiss() override {}
    };
    for (std::uint8_t decoy : {std::uint8_t{0}, std::uint8_t{1}}) {
        const TypeShip ship(decoy);
        SCOPED_TRACE(static_cast<int>(decoy));
        EXPECT_EQ(ship.x, 32.0f);
        EXPECT_EQ(ship.y, 160.0f);
        EXPECT_EQ(ship.vx, 0.0f);
        EXPECT_EQ(ship.vy, 0.0f);
        EXPECT_EQ(ship.frame, 0);
        EXPECT_EQ(ship.layer, -128);
        EXPECT_EQ(ship.weapon, 255);
        EXPECT_EQ(ship.invincible, 0);
        EXPECT_EQ(ship.assist, 1);
        EXPECT_EQ(ship.decoy, decoy);
        EXPECT_EQ(ship.state, PlayerState::Respawn);
        EXPECT_EQ(ship.stateTimer, 48);
        EXPECT_TRUE(ship.anchors.Empty());
        for (const AnchorEntry& e : ship.anchors.entries) EXPECT_EQ(e.serialId, AnchorEntry::kFree);
        // "Normal" of the ship's own set is both default and current.
        EXPECT_EQ(ship.holder.managerIndex, decoy);
        EXPECT_EQ(ship.holder.current, ShootManager::Set(decoy)->Weapon(0));
        EXPECT_EQ(ship.holder.defaultWeapon, ship.holder.current);
        // The two sets hold separate weapon objects, so a ship built with the other set's weapon
        // would be caught.
        EXPECT_NE(ship.holder.current, ShootManager::Set(1 - decoy)->Weapon(0));
        // -1 stands for no weapon taken from an anchored enemy, and it differs from 0 although
        // weapon 0 is current.
        EXPECT_EQ(ship.holder.weaponIndex, -1);
        EXPECT_EQ(ship.holder.cooldown, 0);
    }
}

TEST(PlayerBase, ShotsOfTheDefaultWeaponGoToLayer7UntilAnEnemyIsAnchored) {
    SceneShip ship;
    ship.layer = TaskLayer::Player;
    EXPECT_EQ(ship.holder.ShotLayer(&ship), TaskLayer::Shot);
    ship.layer = TaskLayer::Effect;
    EXPECT_EQ(ship.holder.ShotLayer(&ship), TaskLayer::SubShot) << "a shooter off layer 12";
    ship.layer = TaskLayer::Player;
    // Added straight to the list, with no weapon selected: a used entry alone is enough to change
    // the layer.
    ship.anchors.Add(3, 0, 0, 0);
    EXPECT_EQ(ship.holder.ShotLayer(&ship), TaskLayer::AnchoredShot);
    ship.anchors.Clear();
    ASSERT_TRUE(ship.holder.Select(0));
    EXPECT_EQ(ship.holder.ShotLayer(&ship), TaskLayer::Shot) << "weapon 0 is the default weapon itself";
    // The list is empty again, so here the layer follows from the selected weapon alone.
    ship.holder.Select(4);
    EXPECT_EQ(ship.holder.ShotLayer(&ship), TaskLayer::AnchoredShot) << "a weapon other than the default";
}

}  // namespace
