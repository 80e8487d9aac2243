// The ship's collision step through GameState::UpdateFrame: enemy bullets
// by the ship's state, the shield's items, enemy bodies, the anchor list's
// upkeep and the weapon it selects, items, the death; the rope, the
// markers and the hit burst; the start weapon of the player data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "PlaySceneFixture.h"
#include "frontend/ReplayRecords.h"
#include "play/AnchorMarker.h"
#include "play/AnchorShot.h"
#include "play/BulletEraseEffect.h"
#include "play/ExplosionEffects.h"
#include "play/Item.h"
#include "play/LineEffects.h"
#include "play/ScoreItem.h"

namespace {

// LastSounds() is read as a bit set with one bit per SoundEffectId, so the death sound is found
// whatever else played in the same frame.
constexpr std::uint32_t kDeadSound = 1u << SoundEffectId::Dead;
constexpr std::int32_t kProbe = 99;  // a weaponIndex no Select gives: it stays unless one runs

// The Anchor ship with a count of its clean-ups and, as a probe, a weapon
// index no Select gives right after each attach.
class ProbeShip final : public Player1 {
public:
    // Only counts and does not call Player1's version. The emptied anchor list and the weapon
    // index of -1 that the invincible test expects after a hit must therefore come from outside
    // OnMiss.
    void OnMiss() override { ++misses; }
    // The base runs first, so the index it selected can be copied before the probe overwrites it.
    // A later Select in the same frame would then replace the 99 and be seen.
    void AttachAnchor(EnemyBase* enemy) override {
        Player1::AttachAnchor(enemy);
        attachedWeapon = holder.weaponIndex;
        holder.weaponIndex = kProbe;
    }
    int misses = 0;
    // Neither a weapon nor the default's -1, so a test can tell that no attach ran.
    std::int32_t attachedWeapon = -2;
};

class PlayerCollisions : public PlaySceneFixture {
public:
    // A running counter kept in the config and not in the play state, so a test reads it before
    // and after the step and compares the difference.
    std::uint32_t ShieldCount() const { return gs.config.battleReport[BattleReportCounters::ShieldBullets]; }
};

TEST_F(PlayerCollisions, EnemyBulletsKillANormalShipAndTurnIntoItemsAtAShieldedOne) {
    struct Spot {
        float x, y;
        bool deadBefore = false;
    };
    struct Case {
        const char* what;
        PlayerState state;
        std::vector<Spot> bullets;
        PlayerState stateAfter;
        // What the step should leave. An erased bullet gives a BulletEraseEffect and a
        // BulletEraseParticle, a near miss gives the particle alone, and an item comes from a
        // bullet caught by the shield.
        int erased, nearMisses, items;
        bool replay = false;
    };
    // The ship stands at (100, 100): its box covers 98.5 <= x < 101.5.
    const Case cases[] = {
        {"a bullet on the ship", PlayerState::Normal, {{100.5f, 100}}, PlayerState::Dead, 1, 0, 0},
        {"on the box's left edge", PlayerState::Normal, {{98.5f, 100}}, PlayerState::Dead, 1, 0, 0},
        {"on its right edge: a near miss", PlayerState::Normal, {{101.5f, 100}}, PlayerState::Normal, 0, 1, 0},
        {"8 off: nothing", PlayerState::Normal, {{108, 100}}, PlayerState::Normal, 0, 0, 0},
        {"two bullets, one death", PlayerState::Normal, {{100, 100}, {99, 101}}, PlayerState::Dead, 2, 0, 0},
        {"a dead bullet is passed over", PlayerState::Normal, {{100, 100, true}}, PlayerState::Normal, 0, 0, 0},
        {"shielded: an item within 16", PlayerState::Shielded, {{115.9f, 84}}, PlayerState::Shielded, 1, 0, 1},
        {"shielded: 16 off is outside", PlayerState::Shielded, {{116, 100}}, PlayerState::Shielded, 0, 0, 0},
        {"shielded: every bullet in the box", PlayerState::Shielded, {{115, 115}, {90, 110}, {110, 90}},
         PlayerState::Shielded, 3, 0, 3},
        {"shielded while a replay is watched", PlayerState::Shielded, {{110, 110}}, PlayerState::Shielded, 1, 0, 1,
         true},
        {"respawning: no test", PlayerState::Respawn, {{100, 100}}, PlayerState::Shielded, 0, 0, 0},
        {"stage over: no test", PlayerState::StageOver, {{100, 100}}, PlayerState::StageOver, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().replayPlayback = c.replay ? 1 : 0;
        const std::uint32_t shieldBefore = ShieldCount();
        // Respawn with no time left: it turns Shielded after the step, and
        // without erasing the bullets.
        Player1* ship = AddPlayer1(100, 100, c.state, c.state == PlayerState::Respawn ? 0 : 10);
        play().current.score = 0;
        // Bullets marked Dead before the step must not be counted after it, so they are left out
        // here. With two live bullets and two erased, 2 - 2 = 0 remain; with one dead bullet and
        // none erased, 0 - 0 = 0.
        int alive = 0;
        for (const Spot& b : c.bullets) {
            Bullet* bullet = AddBullet(b.x, b.y);
            if (b.deadBefore) bullet->state = TaskState::Dead;
            alive += b.deadBefore ? 0 : 1;
        }
        Step();
        EXPECT_EQ(ship->state, c.stateAfter) << c.what;
        EXPECT_EQ(CountOf<Bullet>(TaskLayer::EnemyBullet), alive - c.erased) << c.what;
        EXPECT_EQ(CountOf<BulletEraseEffect>(TaskLayer::Effect), c.erased) << c.what;
        EXPECT_EQ(CountOf<BulletEraseParticle>(TaskLayer::Effect), c.erased + c.nearMisses) << c.what;
        EXPECT_EQ(CountOf<Item>(Item::kLayer), c.items) << c.what;
        // The shield counter rises by one for each bullet turned into an item, but stands still
        // during replay playback, although the item is still made.
        EXPECT_EQ(ShieldCount() - shieldBefore, c.replay ? 0u : static_cast<std::uint32_t>(c.items)) << c.what;
        const bool died = c.stateAfter == PlayerState::Dead;
        EXPECT_EQ(LastSounds() & kDeadSound, died ? kDeadSound : 0u) << c.what;
        // One death makes one large and three small explosions. The row with two bullets on the
        // ship expects the same numbers, so the second hit must not start another death.
        EXPECT_EQ(CountOf<ExplosionEffect>(TaskLayer::Effect), died ? 1 : 0) << c.what;
        EXPECT_EQ(CountOf<SmallExplosionEffect>(TaskLayer::Effect), died ? 3 : 0) << c.what;
        EXPECT_EQ(play().current.score, 0u) << c.what << ": nothing scores";
        if (c.items != 0) {
            // The first item in the layer is compared with the bullet added last. With bullets at
            // (115, 115), (90, 110) and (110, 90), the item looked at must be at (110, 90).
            const Item* item = FirstOf<Item>(Item::kLayer);
            EXPECT_EQ(item->x, c.bullets.back().x) << c.what << ": made where the bullet was";
            EXPECT_EQ(item->y, c.bullets.back().y) << c.what;
        }
    }
}

TEST_F(PlayerCollisions, EnemyBodiesKillWhileTheyHurtAndLive) {
    struct Case {
        const char* what;
        float y;  // the enemy's 16 x 16 box round (100, y); the ship at (100, 100)
        std::uint8_t hurts;
        std::int32_t hp;
        PlayerState state;
        bool dies;
    };
    // The enemy's box reaches 8 below its centre and the ship's box starts at 98.5. At y = 91 the
    // enemy ends at 99 and overlaps by half a pixel; at 90.5 it ends at exactly 98.5, which is
    // contact without overlap and must not kill.
    const Case cases[] = {
        {"overlapping", 91, 1, 100, PlayerState::Normal, true},
        {"only touching", 90.5f, 1, 100, PlayerState::Normal, false},
        {"harmless enemy", 91, 0, 100, PlayerState::Normal, false},
        {"an enemy without hit points", 91, 1, 0, PlayerState::Normal, false},
        {"shielded", 100, 1, 100, PlayerState::Shielded, false},
        {"stage over", 100, 1, 100, PlayerState::StageOver, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player1* ship = AddPlayer1(100, 100, c.state, 10);
        SceneEnemy<1>* enemy = AddEnemy(100, c.y, c.hp);
        enemy->hurtsPlayer = c.hurts;
        // Set in each case, so that the row with 0 hit points describes an enemy in the middle of
        // dying, which no longer kills by touch.
        enemy->dyingFrames = 5;
        Step();
        EXPECT_EQ(ship->state == PlayerState::Dead, c.dies) << c.what;
        EXPECT_EQ((LastSounds() & kDeadSound) != 0, c.dies) << c.what;
        EXPECT_EQ(enemy->hp, c.hp) << c.what << ": the enemy is left as it was";
    }
}

TEST_F(PlayerCollisions, AnInvincibleShipIsHitEveryFrameOfContactButStaysInPlay) {
    ProbeShip* ship = AddPlayer1<ProbeShip>(100, 100, PlayerState::Normal);
    ship->invincible = 1;
    SceneEnemy<1>* enemy = AddEnemy(100, 96, 1000);
    for (int f = 1; f <= 3; ++f) {
        // The hit empties the list and resets the weapon, so both are set up again before each
        // step. Otherwise the checks for an empty list and index -1 would prove nothing after the
        // first frame.
        ship->anchors.Add(enemy->serialId, enemy->x, enemy->y, 5);
        ship->holder.Select(5);
        Step();
        EXPECT_EQ(ship->state, PlayerState::Normal) << "frame " << f;
        EXPECT_TRUE(ship->anchors.Empty()) << "frame " << f;
        EXPECT_EQ(ship->holder.weaponIndex, -1) << "frame " << f;
        EXPECT_EQ(ship->misses, f) << "frame " << f;
        EXPECT_NE(LastSounds() & kDeadSound, 0u) << "frame " << f;
        // The explosions of earlier frames are still running, so the count grows 1, 2, 3 with one
        // new effect per hit.
        EXPECT_EQ(CountOf<ExplosionEffect>(TaskLayer::Effect), f) << "frame " << f;
    }
    EXPECT_EQ(play().current.rest, 3);
}

TEST_F(PlayerCollisions, TheAssistMarksAimedBulletsDeadOrAlive) {
    for (std::uint8_t assist : {std::uint8_t{0}, std::uint8_t{1}}) {
        ResetScene();
        Player1* ship = AddPlayer1(100, 100, PlayerState::Normal);
        ship->assist = assist;
        // Angles run from 0 to the right to 90 downwards. From (100, 40) a heading of 90 leads to
        // the ship at (100, 100), as does 0 from (60, 100), while 270 leads away from it.
        Bullet* aimed = AddBullet(100, 40, 90, 1);
        Bullet* dead = AddBullet(60, 100, 0, 1);
        dead->state = TaskState::Dead;
        Bullet* away = AddBullet(100, 40, 270, 1);
        // Starts marked although it flies away. With the assist on, the test must clear the mark;
        // with it off the bullets are not examined and the mark stays 1.
        away->aimed = 1;
        // Called directly and not through Step, so the rest of the frame does not run between
        // placing the bullets and reading them, and the dead one can still be looked at.
        ship->CheckCollisions();
        EXPECT_EQ(aimed->aimed, assist) << int(assist);
        EXPECT_EQ(dead->aimed, assist) << int(assist);
        EXPECT_EQ(away->aimed, assist != 0 ? 0 : 1) << int(assist) << ": cleared only by the mark";
    }
}

// The anchored enemies e0, e1 and e2 carry weapons 4, 5 and 6; e2's is in
// use. A Select leaves its index in the holder; the probe stays otherwise.
TEST_F(PlayerCollisions, TheWeaponFollowsTheLastEntryOfTheAnchorList) {
    struct Case {
        const char* what;
        int entries;                 // e0 .. e(entries - 1) anchored
        std::vector<int> weapons;    // of e0, e1, e2
        std::function<void(std::vector<SceneEnemy<1>*>&)> change;
        std::vector<int> left;       // the enemies left in the list, in order
        std::int32_t weaponIndex;
    };
    // Takes the hit points only. The enemy keeps its place in the task list until the step, where
    // the upkeep has to notice the loss by itself.
    const auto dies = [](int i) { return [i](std::vector<SceneEnemy<1>*>& e) { e[i]->hp = 0; }; };
    // A Select is expected when the last entry goes, and not when an earlier one does. The row
    // with weapons 4, 6, 6 shows that the entry decides and not the weapon: e2 goes, e1 also
    // carries 6, and the index still changes from 99 to 6.
    const Case cases[] = {
        {"nothing changes: nothing is selected", 3, {4, 5, 6}, [](auto&) {}, {0, 1, 2}, kProbe},
        {"the in-use enemy dies: the previous weapon", 3, {4, 5, 6}, dies(2), {0, 1}, 5},
        {"an earlier one dies: the weapon stays", 3, {4, 5, 6}, dies(0), {1, 2}, kProbe},
        {"the only one dies: the default", 1, {4, 5, 6}, dies(0), {}, -1},
        {"the same weapon is selected again", 3, {4, 6, 6}, dies(2), {0, 1}, 6},
        {"a dying enemy holds no anchor", 3, {4, 5, 6},
         [](auto& e) {
             e[2]->hp = 0;
             e[2]->dyingFrames = 10;
         },
         {0, 1}, 5},
        {"an enemy in the dead state", 3, {4, 5, 6}, [](auto& e) { e[2]->Task::state = TaskState::Dead; }, {0, 1}, 5},
        {"an enemy gone from the task list", 3, {4, 5, 6},
         [this](auto& e) {
             // Marks the enemy dead and lets UpdateAll take it out of the list before the step.
             // The pointer must not be used after that, so it is set to null and the checks go on
             // with the saved serial ids.
             e[1]->Task::state = TaskState::Dead;
             tasks().UpdateAll();
             e[1] = nullptr;
         },
         {0, 2}, kProbe},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player1* ship = AddPlayer1(100, 130, PlayerState::Normal);
        std::vector<SceneEnemy<1>*> enemies;
        for (int i = 0; i < 3; ++i) {
            enemies.push_back(AddEnemy(30 + 50.0f * i, 40, 1000));
            enemies.back()->weaponId = c.weapons[i];
            enemies.back()->hurtsPlayer = 0;
        }
        // Collected before the change runs, because a change may leave a null pointer in the
        // vector.
        std::vector<std::int32_t> ids;
        for (SceneEnemy<1>* e : enemies) ids.push_back(e->serialId);
        // The anchor points start at (0, 0), away from the enemies at x = 30, 80 and 130 and y =
        // 40, so the later position checks pass only if the step refreshed them.
        for (int i = 0; i < c.entries; ++i) ship->anchors.Add(ids[i], 0, 0, c.weapons[i]);
        ship->holder.Select(c.weapons[c.entries - 1]);
        // Must come after the Select, which would overwrite the probe. The holder then has the
        // last entry's weapon in use but an index that shows whether another Select ran.
        ship->holder.weaponIndex = kProbe;
        c.change(enemies);
        Step();
        std::vector<int> left;
        for (int i = 0; i <= ship->anchors.LastIndex(); ++i) {
            const AnchorEntry& entry = ship->anchors.entries[i];
            // Turns a serial id back into the enemy's number. An id not found gives 3, which no
            // expected list contains, so a foreign entry fails the comparison.
            const int which = static_cast<int>(std::find(ids.begin(), ids.end(), entry.serialId) - ids.begin());
            left.push_back(which);
            EXPECT_EQ(entry.x, 30 + 50.0f * which) << c.what << ": the anchor point is refreshed";
            EXPECT_EQ(entry.y, 40.0f) << c.what;
        }
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(ship->holder.weaponIndex, c.weaponIndex) << c.what;
    }
}

TEST_F(PlayerCollisions, AnAttachSelectsTheWeaponAndTheUpkeepOfThatFrameSelectsNothing) {
    ProbeShip* ship = AddPlayer1<ProbeShip>(100, 130, PlayerState::Normal);
    SceneEnemy<1>* enemy = AddEnemy(100, 40, 1000);
    enemy->weaponId = 12;
    // Placed 6 below the enemy's centre, inside its 16 x 16 box, so the anchor catches it within
    // this one step.
    AnchorShot* anchor = tasks().CreateBack<AnchorShot>(AnchorShot::kLayer, 100.0f, 46.0f);
    Step();
    EXPECT_EQ(ship->attachedWeapon, 12);
    EXPECT_EQ(ship->holder.weaponIndex, kProbe) << "no second Select in the same frame";
    ASSERT_EQ(ship->anchors.LastIndex(), 0);
    EXPECT_EQ(ship->anchors.entries[0].serialId, enemy->serialId);
    EXPECT_EQ(anchor->state, TaskState::Dead);
}

TEST_F(PlayerCollisions, ItemsAreCollectedInEveryStateButDead) {
    for (PlayerState state : {PlayerState::Normal, PlayerState::Shielded, PlayerState::Respawn,
                              PlayerState::StageOver, PlayerState::Dead}) {
        ResetScene();
        // With 10 frames left on the timer, none of the timed states runs out during the step, and
        // the dead ship is still dead when the items are tested.
        AddPlayer1(100, 100, state, 10);
        ScoreItem* item = tasks().CreateBack<ScoreItem>(ScoreItem::kLayer, 101.0f, 99.0f);
        Step();
        const bool collected = state != PlayerState::Dead;
        EXPECT_EQ(play().current.crystal, collected ? 1u : 0u) << int(state);
        EXPECT_EQ(item->state == TaskState::Dead, collected) << int(state);
    }
}

TEST_F(PlayerCollisions, TheRopeStartsStraightAndSettlesBetweenItsEnds) {
    AnchorRope rope;
    rope.SetLine(20, 30, 100, 130);
    EXPECT_EQ(rope.x[0], 100.0f);
    EXPECT_EQ(rope.y[0], 130.0f);
    // SetLine steps by 1/48 of the distance from the ship's end, so point 24 is the exact middle:
    // 100 - 80 / 2 = 60 across and 130 - 100 / 2 = 80 down.
    EXPECT_EQ(rope.x[24], 60.0f);
    EXPECT_EQ(rope.y[24], 80.0f);
    EXPECT_EQ(rope.x[47], 100.0f + 47.0f * -80.0f / 48.0f) << "47/48 of the way to the enemy";
    // Both ends move; the rope lags and then settles on the straight line.
    const auto deviation = [&rope] {
        // The largest distance on either axis from the line between (10, 120) and (160, 20). The
        // divisor is 47 here, unlike in SetLine, because Relax puts the last point on the far end
        // itself.
        float worst = 0;
        for (int i = 0; i < AnchorRope::kPoints; ++i) {
            const float t = static_cast<float>(i) / 47.0f;
            worst = std::max({worst, std::fabs(rope.x[i] - (10 + t * 150)), std::fabs(rope.y[i] - (120 - t * 100))});
        }
        return worst;
    };
    float last = 1e9f;
    for (int call = 1; call <= 600; ++call) {
        rope.Relax(160, 20, 10, 120);
        EXPECT_EQ(rope.x[47], 160.0f);
        EXPECT_EQ(rope.y[0], 120.0f);
        const float now = deviation();
        // The rope may stand still but must never move away from the line. The start value of 1e9
        // lets the first call pass, and the assert stops at the first rise.
        ASSERT_LE(now, last) << "call " << call;
        last = now;
    }
    EXPECT_LT(last, 0.01f);
}

TEST_F(PlayerCollisions, MarkersComeEveryEighthFrameRoundEachAnchoredEnemy) {
    Player1* ship = AddPlayer1(100, 130, PlayerState::Normal);
    SceneEnemy<1>* a = AddEnemy(40, 40, 1000);
    SceneEnemy<1>* b = AddEnemy(140, 40, 1000);
    ship->anchors.Add(a->serialId, a->x, a->y, 0);
    ship->anchors.Add(b->serialId, b->x, b->y, 0);
    std::vector<std::pair<int, int>> made;  // frame, isLast
    std::vector<int> rings;
    for (int f = 0; f < 17; ++f) {
        Step();
        // Layers lie one after another in a single linked list, so the walk starts at the first
        // marker and ends where the layer number changes.
        for (Task* t = tasks().FirstInLayer(AnchorMarker::kLayer); t != nullptr && t->layer == AnchorMarker::kLayer;
             t = t->next) {
            const auto* marker = dynamic_cast<AnchorMarker*>(t);
            // A counter of 1 after the step means the marker has been updated once, so it was made
            // in this frame and older markers are not listed twice.
            if (marker != nullptr && marker->counter == 1) made.emplace_back(f, marker->isLast);
        }
        rings.push_back(CountOf<RingEffect>(TaskLayer::Effect));
    }
    EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {8, 0}, {8, 1}, {16, 0}, {16, 1}}));
    EXPECT_EQ(rings[0], 2) << "on frames that are multiples of 16 as well";
    // The two rings of frame 0 must be gone by frame 9, so the two counted on frame 16 are new
    // ones.
    EXPECT_EQ(rings[9], 0);
    EXPECT_EQ(rings[16], 2);
    EXPECT_EQ(UpdatesToLive(*tasks().CreateBack<AnchorMarker>(AnchorMarker::kLayer, 1.0f, 1.0f, std::uint8_t{1})), 7)
        << "shown on six frames";
    EXPECT_EQ(UpdatesToLive(*tasks().CreateBack<AnchorHitParticle>(TaskLayer::Effect, 1.0f, 1.0f)), 16);
}

TEST_F(PlayerCollisions, MarkersAreTurningDotsOrClosingLinksRoundTheEnemyInUse) {
    UsePatternSheets();
    play().scroll = 0;
    gs.config.battleReport[BattleReportCounters::PlayTime] = 0;
    AnchorMarker dots(80, 70, 0);
    ClearScreen();
    dots.Draw();
    // Eight dots of four pixels make 32. The total of lit pixels is the same, so no dots overlap
    // and nothing else is drawn.
    EXPECT_EQ(ColourCounts()[7], 8 * 4) << "eight 2 x 2 dots at radius 8";
    EXPECT_EQ(LitPixels(), 8 * 4);
    AnchorMarker links(80, 70, 1);
    ClearScreen();
    links.Draw();
    EXPECT_EQ(ColourCounts()[7], 8 * 64) << "eight 8 x 8 links, apart at radius 22";
    // The links close in as the counter rises, from radius 22 at 0 to radius 16 at 6.
    links.counter = 6;
    ClearScreen();
    links.Draw();
    EXPECT_EQ(PixelAt(gs.screen, 80 + 16, 70), 7) << "radius 16 on the last frame, spin 0 on play time 0";
    gs.config.battleReport[BattleReportCounters::PlayTime] = 5;
    ClearScreen();
    links.Draw();
    EXPECT_EQ(PixelAt(gs.screen, 80 + 16, 70), 0) << "4 degrees a play-time frame: 20 degrees on";
    // At 20 degrees and radius 16 a link's centre lies 15.0 across and 5.5 down from (80, 70),
    // which is pixel (95, 75).
    EXPECT_EQ(PixelAt(gs.screen, 95, 75), 7);
}

TEST_F(PlayerCollisions, ThePlayerDataGivesTheStartWeaponReadAsASignedByte) {
    for (int w = 0; w < 256; ++w) {
        ResetScene();
        Player1* ship = AddPlayer1(100, 100);
        PlayerDataRecord record;
        record.weapon = static_cast<std::uint8_t>(w);
        record.invincible = static_cast<std::uint8_t>(w & 1);
        // Yields 0 or 2, never 1, so the check below also shows that the flag is copied as it is
        // and not reduced to 0 or 1.
        record.assist = static_cast<std::uint8_t>(w & 2);
        ship->ApplyPlayerData(record);
        const auto signedWeapon = static_cast<std::int8_t>(w);
        EXPECT_EQ(ship->weapon, w);
        EXPECT_EQ(ship->invincible, w & 1);
        EXPECT_EQ(ship->assist, w & 2);
        EXPECT_EQ(ship->holder.weaponIndex, signedWeapon) << w;
        // The index keeps the signed value even when no such weapon exists, but the default falls
        // back to weapon 0. Byte 200 gives index -56 with weapon 0, and byte 5 gives index 5 with
        // weapon 5.
        const bool known = signedWeapon >= 0 && signedWeapon <= 22;
        EXPECT_EQ(ship->holder.defaultWeapon, ShootManager::Set(0)->Weapon(known ? signedWeapon : 0)) << w;
        EXPECT_EQ(ship->holder.current, ship->holder.defaultWeapon) << w;
        if (w > 22 && w < 255) {
            // Hostile weapons play on with the default.
            Input({InputBits::Button1});
            Step();
            // A running cooldown shows that the ship really fired, and the shot layer is the
            // ordinary one although the index names no weapon.
            EXPECT_EQ(ship->holder.cooldown, 3) << w;
            EXPECT_EQ(ship->holder.ShotLayer(ship), TaskLayer::Shot) << w;
        }
    }
}

}  // namespace
