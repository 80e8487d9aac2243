// The weapon holder and the two weapon sets, on a ship stepped through
// GameState::UpdateFrame: which weapon is current and on which layer it
// fires, selection and its Reset, the cooldown across a switch, the use
// counts while anchored, the nearest-enemy search, the sets' members and the
// weapon names.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "WeaponFixture.h"
#include "play/EnemyBase.h"
#include "weapons/ShootHolder.h"
#include "weapons/ShootManager.h"
#include "weapons/ShootTheHomingLaser.h"
#include "weapons/ShootTheHomingLaser2.h"
#include "weapons/ShootTheLongLaser.h"
#include "weapons/ShootTheMissile.h"
#include "weapons/ShootTheNear.h"
#include "weapons/ShootTheNormal.h"
#include "weapons/ShootTheStraight.h"
#include "weapons/ShootTheThroughShot.h"
#include "weapons/ShootTheTraceShot.h"
#include "weapons/ShootTheWide.h"
#include "weapons/StingShot.h"
#include "weapons/ThroughShot.h"
#include "weapons/WeaponId.h"

namespace {

// Steps a ship through game frames and compares its weapon holder with the members of the two
// weapon sets. A typical test clears the scene, adds a ship, changes the holder through an
// anchored enemy or Select, holds fire for some frames, then reads the holder's fields and the new
// shots. Weapons are compared by address, since a holder points at a member of a set. Those
// members are shared state: what a test writes into one stays until a Reset or a restore, so
// expectations on their fields depend on the start state.
ShootManager::ShootBase* Member(std::int32_t set, std::int32_t id) { return ShootManager::Set(set)->Weapon(id); }

class Holder : public WeaponFixture {
public:
    // What the ship fired in the last frame: its layer (0 when nothing) and
    // the class of its first shot.
    struct Fired {
        int layer = 0;
        std::size_t shots = 0;
        std::string firstClass;
    };
    // Tries the layers in the order 7, 8, 9 and reports the first that holds new shots, so a
    // volley spread over two layers would show up as the lower one alone.
    Fired LastVolley() const {
        for (int layer : {TaskLayer::Shot, TaskLayer::SubShot, TaskLayer::AnchoredShot}) {
            const std::vector<ShotBase*> shots = NewShots(layer);
            // typeid of the dereferenced pointer gives the shot's dynamic class, not ShotBase; its
            // name is kept as a string, so the result does not depend on the shot living on.
            if (!shots.empty()) return {layer, shots.size(), typeid(*shots.front()).name()};
        }
        return {};
    }
};

TEST_F(Holder, TheWeaponInUseAndItsLayerFollowTheStartWeaponAndTheAnchor) {
    struct Case {
        const char* what;
        std::int32_t start;      // the stage's start weapon; -1 none
        std::int32_t anchorWeapon;  // the anchored enemy's weapon; -1 nothing anchored
        std::int32_t current;    // the member current afterwards
        std::int32_t weaponIndex;
        int layer;
        // A reference, because type_info cannot be copied; the objects typeid yields last to the
        // end of the program.
        const std::type_info& shot;
        std::size_t shots;
    };
    // The index tells apart what the current pointer cannot: -1 and 0 both give Normal, yet -1
    // means the default and 0 a chosen weapon. With start weapon 4 and an enemy of weapon 1
    // anchored, the enemy's weapon wins and the volley moves from layer 7 to 9.
    const Case cases[] = {
        {"a fresh ship fires Normal on layer 7", -1, -1, WeaponId::Normal, -1, 7, typeid(Shot), 6},
        {"an enemy of weapon 0 anchored: Normal stays, on layer 9", -1, 0, WeaponId::Normal, 0, 9, typeid(Shot), 6},
        {"an enemy of weapon 4 anchored: Wide on layer 9", -1, 4, WeaponId::Wide, 4, 9, typeid(StingShot), 8},
        {"started with weapon 4: Wide on layer 7 while nothing is anchored", 4, -1, WeaponId::Wide, 4, 7,
         typeid(StingShot), 8},
        {"started with 4, an enemy of weapon 4 anchored: layer 9", 4, 4, WeaponId::Wide, 4, 9, typeid(StingShot), 8},
        {"started with 4, an enemy of weapon 1 anchored", 4, 1, WeaponId::ThroughShot, 1, 9, typeid(ThroughShot), 2},
        {"a start weapon of 23 keeps Normal", 23, -1, WeaponId::Normal, 23, 7, typeid(Shot), 6},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player1* ship = AddWeaponShip(96, 120, c.start);
        if (c.anchorWeapon >= 0) AnchorEnemy(ship, c.anchorWeapon);
        // A cooldown left over here would swallow the volley, as the ship gets a single frame to
        // fire in.
        ship->holder.cooldown = 0;
        Hold(kFire, 1);
        EXPECT_EQ(ship->holder.current, Member(0, c.current)) << c.what;
        EXPECT_EQ(ship->holder.weaponIndex, c.weaponIndex) << c.what;
        const Fired fired = LastVolley();
        EXPECT_EQ(fired.layer, c.layer) << c.what;
        EXPECT_EQ(fired.shots, c.shots) << c.what;
        EXPECT_EQ(fired.firstClass, c.shot.name()) << c.what;
    }
}

TEST_F(Holder, SelectTakesAnyIndexButOnlyKnowsMinusOneTo22) {
    struct Case {
        std::int32_t index;
        bool result;
        std::int32_t current;  // the member, by id
        std::int32_t weaponIndex;
    };
    // Indices 0 to 22 name members and -1 the default. Anything else returns false, makes the
    // default current and still stores the index as given: 23 gives Normal with weaponIndex 23.
    const Case cases[] = {
        {-1, true, WeaponId::Normal, -1},      {0, true, WeaponId::Normal, 0},
        {22, true, WeaponId::Beam, 22},        {12, true, WeaponId::PutLaser, 12},
        {23, false, WeaponId::Normal, 23},     {-2, false, WeaponId::Normal, -2},
        {INT_MIN, false, WeaponId::Normal, INT_MIN},
    };
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(96, 120);
        // Moves the holder off Normal first; otherwise a Select that left the current weapon alone
        // would pass for one that falls back to the default.
        ship->holder.Select(WeaponId::Wide);
        EXPECT_EQ(ship->holder.Select(c.index), c.result) << c.index;
        EXPECT_EQ(ship->holder.current, Member(0, c.current)) << c.index;
        EXPECT_EQ(ship->holder.weaponIndex, c.weaponIndex) << c.index;
        EXPECT_EQ(ship->holder.defaultWeapon, Member(0, WeaponId::Normal)) << c.index;
    }
}

TEST_F(Holder, SetDefaultChangesTheFallBackAndLeavesTheCurrentWeapon) {
    PlayerBase* ship = AddWeaponShip(96, 120);
    ShootHolder& h = ship->holder;
    h.Select(WeaponId::Wide);
    // SetDefault also puts weaponIndex to -1, though Wide stays the current weapon, so after this
    // call the index no longer tells which member is current.
    EXPECT_TRUE(h.SetDefault(WeaponId::Straight));
    EXPECT_EQ(h.current, Member(0, WeaponId::Wide));
    EXPECT_EQ(h.defaultWeapon, Member(0, WeaponId::Straight));
    EXPECT_EQ(h.weaponIndex, -1);
    // Unlike Select, which returns false for 23, SetDefault returns true even for an index it does
    // not know.
    EXPECT_TRUE(h.SetDefault(99)) << "an unknown index keeps the default there was";
    EXPECT_EQ(h.defaultWeapon, Member(0, WeaponId::Straight));
    h.Select(-1);
    EXPECT_EQ(h.current, Member(0, WeaponId::Straight));
    // As a fix of the anchored weapon does it: select, then make it the
    // default; it is current and default, and the index -1.
    h.Select(WeaponId::Near);
    h.SetDefault(WeaponId::Near);
    EXPECT_EQ(h.current, Member(0, WeaponId::Near));
    EXPECT_EQ(h.defaultWeapon, h.current);
    EXPECT_EQ(h.weaponIndex, -1);
}

TEST_F(Holder, SelectingAWeaponResetsItEvenWhenItIsAlreadyCurrent) {
    PlayerBase* ship = AddWeaponShip(96, 120);
    auto* near = dynamic_cast<ShootTheNear*>(Member(0, WeaponId::Near));
    auto* trace = dynamic_cast<ShootTheTraceShot*>(Member(0, WeaponId::Trace));
    ASSERT_NE(near, nullptr);
    ASSERT_NE(trace, nullptr);
    ship->holder.Select(WeaponId::Near);
    // Values unlike the 265 and 275 that Reset writes, so the second Select must really have run
    // it and not returned early because Near was already current.
    near->gunAngle[0] = 200;
    near->gunAngle[1] = 300;
    ship->holder.Select(WeaponId::Near);
    EXPECT_EQ(near->gunAngle[0], 265.0f);
    EXPECT_EQ(near->gunAngle[1], 275.0f);

    // Trace's Reset only marks the points for the next volley.
    ship->holder.Select(WeaponId::Trace);
    Hold(kFire, 1);
    // Firing a volley uses up the mark that Select set, which lets the next Select be seen setting
    // it again.
    EXPECT_EQ(trace->resetPending, 0);
    ship->holder.Select(WeaponId::Trace);
    EXPECT_EQ(trace->resetPending, 1);

    // Selecting the default runs the default's Reset.
    ship->holder.SetDefault(WeaponId::Near);
    // SetDefault left Trace current, so this value stays until Select(-1) makes Near current and
    // resets it.
    near->gunAngle[0] = 10;
    ship->holder.Select(-1);
    EXPECT_EQ(near->gunAngle[0], 265.0f);
}

TEST_F(Holder, ACooldownRunningAtASwitchDelaysTheNewWeaponsFirstVolley) {
    PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::Trace);
    Hold(kFire, 1);
    EXPECT_EQ(ship->holder.cooldown, 4);
    ship->holder.Select(WeaponId::Weak);
    EXPECT_EQ(ship->holder.cooldown, 4) << "Select leaves the cooldown";
    std::vector<int> firedOn;
    // Frames 1 to 4 take the cooldown 4, 3, 2, 1, 0 and the fourth fires, which sets it to 3;
    // frames 5 to 7 take it back to 0 for the second volley, and frame 8 has none.
    for (int f = 1; f <= 8; ++f) {
        Hold(kFire, 1);
        // The volley is looked for on layer 9 although no enemy is anchored: a weapon chosen by
        // Select in place of the start weapon fires there.
        if (!NewShots(TaskLayer::AnchoredShot).empty()) firedOn.push_back(f);
    }
    // 4 left: ticks down to 0 on the fourth frame, which fires; then every
    // third.
    EXPECT_EQ(firedOn, (std::vector<int>{4, 7}));
}

TEST_F(Holder, TheUseCountRisesEveryAnchoredFrameUpTo600AndNeverDuringAReplay) {
    struct Case {
        const char* what;
        bool anchored;
        // -2 serves as the marker for no call because -1 is a real argument here, selecting the
        // default.
        std::int32_t select;  // after the anchor; -2: leave it
        std::uint16_t before;
        std::uint8_t input;
        bool playback;
        int frames;
        std::int32_t counted;  // the weapon whose count moves; -1 none
        std::uint16_t after;
    };
    // Counting needs an enemy anchored, an index from 0 to 22 and no replay; fire need not be
    // held. From 597, three of the five frames count and the other two leave it at 600, while a
    // count already at 650 is not pulled down to the limit.
    const Case cases[] = {
        {"anchored, firing", true, -2, 10, kFire, false, 5, WeaponId::Wide, 15},
        {"anchored, not firing", true, -2, 10, 0, false, 5, WeaponId::Wide, 15},
        {"stops at 600", true, -2, 597, kFire, false, 5, WeaponId::Wide, 600},
        {"above 600 stays", true, -2, 650, kFire, false, 5, WeaponId::Wide, 650},
        {"nothing anchored", false, WeaponId::Wide, 10, kFire, false, 5, WeaponId::Wide, 10},
        {"watching a replay", true, -2, 10, kFire, true, 5, WeaponId::Wide, 10},
        {"the default selected while anchored counts nothing", true, -1, 10, kFire, false, 5, -1, 0},
        {"index 23 counts nothing", true, 23, 10, kFire, false, 5, -1, 0},
        {"weapon 0 anchored counts weapon 0", true, 0, 10, kFire, false, 3, WeaponId::Normal, 13},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player1* ship = AddWeaponShip(96, 120);
        if (c.anchored) AnchorEnemy(ship, WeaponId::Wide);
        // Must follow the anchoring, which itself switches the holder to Wide; the other way round
        // the selection would be lost.
        if (c.select != -2) ship->holder.Select(c.select);
        // Cleared after the setup, so that the loop over all weapons below can demand 0 from every
        // one but the counted.
        std::fill(std::begin(gs.config.weaponUseCount), std::end(gs.config.weaponUseCount), std::uint16_t{0});
        if (c.counted >= 0) gs.config.weaponUseCount[c.counted] = c.before;
        gs.play.replayPlayback = c.playback ? 1 : 0;
        Hold(c.input, c.frames);
        for (int w = 0; w < WeaponId::Count; ++w) {
            // With counted -1 no weapon matches, so the whole table has to stay 0.
            EXPECT_EQ(gs.config.weaponUseCount[w], w == c.counted ? c.after : 0) << c.what << ", weapon " << w;
        }
    }
}

TEST_F(Holder, TheHolderDoesNotTickWhileTheShipIsDeadOrOverAndFiresOnlyWhileItCanSteer) {
    struct Case {
        PlayerState state;
        std::int32_t cooldownAfter;  // from 1, one frame with fire held
        bool fired;
    };
    // From 1, Normal and Shielded tick to 0, fire and take Normal's cooldown of 3. Respawn ticks
    // to 0 but holds its fire; Dead and StageOver do not tick at all.
    const Case cases[] = {
        {PlayerState::Normal, 3, true},    {PlayerState::Shielded, 3, true}, {PlayerState::Respawn, 0, false},
        {PlayerState::Dead, 1, false},     {PlayerState::StageOver, 1, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(96, 120);
        ship->state = c.state;
        ship->holder.cooldown = 1;
        Hold(kFire, 1);
        // A scoped enum does not stream into a test message, hence the cast.
        const int state = static_cast<int>(c.state);
        EXPECT_EQ(ship->holder.cooldown, c.cooldownAfter) << "state " << state;
        EXPECT_EQ(!NewShots(TaskLayer::Shot).empty(), c.fired) << "state " << state;
    }
}

TEST_F(Holder, AShotMadeInTheShipsUpdateIsDrawnThatFrameWithItsFlashAndMovesInTheNext) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    // The flash strip opaque, so that a flash over the shot hides it whole.
    for (int y = 64; y < 112; ++y) {
        // The colours run from 1 to 15 and skip 0, the clear index, so the strip has no holes for
        // the shot to show through.
        for (int x = 0; x < 512; ++x) DIB4::SetPixel(&gs.commonSheet, x, y, static_cast<std::uint8_t>(1 + (x + y) % 15));
    }
    PlayerBase* ship = AddWeaponShip(96, 120);
    ship->holder.Select(WeaponId::ThroughShot);
    Hold(kFire, 1);
    // With the scroll at 0 the picture lies at the shot's own position less half a cell: 102 - 8 =
    // 94 and 116 - 8 = 108.
    gs.play.scroll = 0.0f;
    std::vector<ShotBase*> shots = NewShots(TaskLayer::AnchoredShot);
    ASSERT_EQ(shots.size(), 2u);
    ShotBase* right = shots.back();
    EXPECT_EQ(right->x, 102.0f);
    EXPECT_EQ(right->y, 116.0f) << "not moved in its own frame";
    // The left one's cell overlaps it; only the right one is drawn.
    shots.front()->state = TaskState::Dead;
    DrawLayers(TaskLayer::AnchoredShot, TaskLayer::AnchoredShot);
    // Heading 270 is cell 24; the flash flickers among its three rows.
    const bool flash = ScreenShows(gs.commonSheet, 384, 64, 16, 16, 94, 108) ||
                       ScreenShows(gs.commonSheet, 384, 80, 16, 16, 94, 108) ||
                       ScreenShows(gs.commonSheet, 384, 96, 16, 16, 94, 108);
    EXPECT_TRUE(flash) << "the muzzle flash over the new shot";

    // Fire is released, so no new volley adds shots or flashes to the second picture, whose top is
    // 107 - 8 = 99.
    Hold(0, 1);
    EXPECT_EQ(right->y, 107.0f) << "9 up in the next frame";
    EXPECT_EQ(right->frame, 1);
    gs.play.scroll = 0.0f;
    DrawLayers(TaskLayer::AnchoredShot, TaskLayer::AnchoredShot);
    EXPECT_TRUE(ScreenShowsSilhouette(gs.commonSheet, 384, 256, 16, 16, 94, 99, 7)) << "no flash any more";
}

TEST_F(Holder, FindNearestEnemyWalksTheEnemyLayerForWhatTheShotLayerCanHit) {
    struct Foe {
        float x, y;
        std::int32_t hp;
        std::uint8_t hitByNormal = 1, hitByAnchored = 1;
        bool deadState = false;
    };
    struct Case {
        const char* what;
        std::int8_t layer;
        std::vector<Foe> foes;
        float radius;
        int found;  // index into foes; -1 none
    };
    // The distance must be strictly less than the best so far, with the radius as the first best.
    // At y 20 the enemy is exactly 30 away and is missed, at y 21 it is 29 away and found; for two
    // at 30 each, the later cannot replace the earlier.
    const Case cases[] = {
        {"the nearest of three", 7, {{50, 10, 100}, {50, 40, 100}, {90, 90, 100}}, 9999, 1},
        {"layer 8 finds nothing", 8, {{50, 40, 100}}, 9999, -1},
        {"layer 12 finds nothing", 12, {{50, 40, 100}}, 9999, -1},
        {"a tie goes to the earlier in the layer", 7, {{20, 50, 100}, {80, 50, 100}}, 9999, 0},
        {"hp 0 is never found", 7, {{50, 48, 0}, {50, 10, 100}}, 9999, 1},
        {"hp below 0 neither", 9, {{50, 48, -5}}, 9999, -1},
        {"a dying enemy with hp left is found", 7, {{50, 48, 10, 1, 1, true}, {50, 10, 100}}, 9999, 0},
        {"layer 7 asks for hitByNormal", 7, {{50, 48, 100, 0, 1}, {50, 10, 100, 1, 0}}, 9999, 1},
        {"layer 9 asks for hitByAnchored", 9, {{50, 48, 100, 0, 1}, {50, 40, 100, 1, 0}}, 9999, 0},
        {"only nearer than the radius", 7, {{50, 20, 100}}, 30, -1},
        {"just inside the radius", 7, {{50, 21, 100}}, 30, 0},
    };
    // Searched from (50, 50).
    for (const Case& c : cases) {
        ResetScene();
        std::vector<EnemyBase*> made;
        for (const Foe& f : c.foes) {
            SceneEnemy<1>* e = AddEnemy(f.x, f.y, f.hp);
            e->hitByNormal = f.hitByNormal;
            e->hitByAnchored = f.hitByAnchored;
            // Qualified, so that the field of Task is the one written. The hp stays above 0, which
            // shows that the search goes by hp and not by this state.
            if (f.deadState) e->Task::state = TaskState::Dead;
            made.push_back(e);
        }
        // The enemies were pushed in the order of the foes, so one index serves both lists.
        EnemyBase* want = c.found >= 0 ? made[static_cast<std::size_t>(c.found)] : nullptr;
        EXPECT_EQ(FindNearestEnemy(c.layer, &tasks(), 50, 50, c.radius), want) << c.what;
    }
    EXPECT_EQ(FindNearestEnemy(7, nullptr, 50, 50, 9999), nullptr);
}

TEST_F(Holder, TwoSetsOfTwentyThreeWeaponsEachInClassOrder) {
    ASSERT_NE(ShootManager::Set(0), nullptr);
    ASSERT_NE(ShootManager::Set(1), nullptr);
    EXPECT_EQ(ShootManager::Set(-1), nullptr);
    EXPECT_EQ(ShootManager::Set(2), nullptr);
    EXPECT_EQ(Member(0, -1), nullptr);
    EXPECT_EQ(Member(0, 23), nullptr);
    struct Built {
        std::int32_t id;
        const std::type_info& type;
    };
    const Built built[] = {
        {WeaponId::Normal, typeid(ShootTheNormal)},   {WeaponId::ThroughShot, typeid(ShootTheThroughShot)},
        {WeaponId::Weak, typeid(ShootTheWeak)},       {WeaponId::Near, typeid(ShootTheNear)},
        {WeaponId::Wide, typeid(ShootTheWide)},       {WeaponId::Strong, typeid(ShootTheStrong)},
        {WeaponId::Straight, typeid(ShootTheStraight)}, {WeaponId::Trace, typeid(ShootTheTraceShot)},
        {WeaponId::HomingShot, typeid(ShootTheHoming)}, {WeaponId::Missile, typeid(ShootTheMissile)},
        {WeaponId::HomingLaser, typeid(ShootTheHomingLaser)}, {WeaponId::LongLaser, typeid(ShootTheLongLaser)},
        {WeaponId::HomingPlasma, typeid(ShootTheHomingLaser2)},
    };
    for (const Built& b : built) {
        EXPECT_TRUE(typeid(*Member(0, b.id)) == b.type) << b.id;
        EXPECT_TRUE(typeid(*Member(1, b.id)) == b.type) << b.id;
    }
    // Every id its own object, in each set; the members lie in their class
    // order, which puts Weak first and Trace after HomingPlasma.
    const std::int32_t classOrder[] = {2, 0, 1, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    for (std::int32_t set : {0, 1}) {
        // Compares neighbours only; strictly rising addresses along the whole list also prove that
        // no two ids of a set share an object.
        for (std::size_t i = 1; i < std::size(classOrder); ++i) {
            // Cast to char pointers so that the comparison is one of plain addresses. A new order
            // of the members in the class calls for a new classOrder.
            const auto* a = reinterpret_cast<const char*>(Member(set, classOrder[i - 1]));
            const auto* b = reinterpret_cast<const char*>(Member(set, classOrder[i]));
            EXPECT_LT(a, b) << "set " << set << ": weapon " << classOrder[i - 1] << " before " << classOrder[i];
        }
        for (std::int32_t id = 0; id < WeaponId::Count; ++id) {
            EXPECT_NE(Member(set, id), Member(1 - set, id)) << "each set its own weapon " << id;
        }
    }
}

TEST_F(Holder, ADecoysHolderTakesSetOneWhoseWeaponsKeepTheirOwnState) {
    PlayerBase* ship = AddWeaponShip(96, 120);
    ShootHolder decoy;
    // The decoy's holder is set up by Init alone, with no ship and no frame run, so what is
    // checked next is Init's own result.
    decoy.Init(1);
    EXPECT_EQ(decoy.current, Member(1, WeaponId::Normal));
    EXPECT_EQ(decoy.defaultWeapon, Member(1, WeaponId::Normal));
    EXPECT_EQ(decoy.weaponIndex, -1);
    EXPECT_EQ(decoy.cooldown, 0);
    EXPECT_EQ(ship->holder.current, Member(0, WeaponId::Normal));
    decoy.Select(WeaponId::Near);
    auto* shipNear = dynamic_cast<ShootTheNear*>(Member(0, WeaponId::Near));
    auto* decoyNear = dynamic_cast<ShootTheNear*>(Member(1, WeaponId::Near));
    EXPECT_EQ(decoyNear->gunAngle[0], 265.0f);
    // 0 is the start value of the angle, not one that Reset gives, so this relies on no earlier
    // test having left set 0's Near reset.
    EXPECT_EQ(shipNear->gunAngle[0], 0.0f) << "set 0's Near has not been reset";
}

TEST_F(Holder, TheStartStateOfTheSetsCanBeRestoredForTheNextTest) {
    auto* trace = dynamic_cast<ShootTheTraceShot*>(Member(0, WeaponId::Trace));
    auto* near = dynamic_cast<ShootTheNear*>(Member(1, WeaponId::Near));
    // Trace is taken from set 0 and Near from set 1, so a restore that reached one set alone would
    // fail here.
    trace->Reset();
    trace->pointX[2] = 5;
    near->Reset();
    ShootManager::RestoreStartStateForTests();
    EXPECT_EQ(trace->resetPending, 0);
    EXPECT_EQ(trace->pointX[2], 0.0f);
    EXPECT_EQ(near->gunAngle[0], 0.0f);
    // The restore works in place, so pointers into the sets that a holder or a test keeps still
    // point at the same weapons.
    EXPECT_EQ(Member(1, WeaponId::Near), near) << "the same objects";
}

TEST(WeaponNames, EachIdHasItsNameAndNoOtherIdHasOne) {
    const char16_t* names[] = {u"Normal",    u"ThroughShot", u"Weak",       u"Near",        u"Wide",
                               u"Strong",    u"Straight",    u"HomingShot", u"HomingLaser", u"LongLaser",
                               u"Missile",   u"Sword",       u"PutLaer",    u"IceShot",     u"FireShot",
                               u"WaterShot", u"Mirror",      u"Napalm",     u"HomingPlasma", u"Trace",
                               u"Cannon",    u"Decoy",       u"Beam"};
    for (std::int32_t id = 0; id < WeaponId::Count; ++id) {
        // Stops the test on a null name, because building a u16string from a null pointer is
        // undefined.
        ASSERT_NE(GetWeaponName(id), nullptr) << id;
        // Wrapped in strings to compare the text; the bare pointers would compare addresses.
        EXPECT_EQ(std::u16string(GetWeaponName(id)), std::u16string(names[id])) << id;
    }
    // Covers both sides of the valid range, -1 and 23 right next to it, and the extremes, where
    // index arithmetic could overflow.
    for (std::int32_t id : {-1, 23, 255, INT_MIN, INT_MAX}) EXPECT_EQ(GetWeaponName(id), nullptr) << id;
}

}  // namespace
