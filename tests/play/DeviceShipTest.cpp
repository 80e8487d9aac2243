// The Device ship and its drone through GameState::UpdateFrame: the drone
// made and remade, the trail it follows, the launch and the hunt with its
// turn limit and bounds, the attach and the hold, the cancel, the items it
// collects, and the lookups that find the drone and its targets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "play/AnchorMarker.h"
#include "play/BulletEraseEffect.h"
#include "play/DeviceAnchor.h"
#include "play/LineEffects.h"
#include "play/ObjectLookups.h"
#include "play/Player4.h"
#include "play/ScoreItem.h"

namespace {

constexpr std::uint8_t B2 = InputBits::Button2;
// Masks for LastSounds(), one bit for each sound effect id, used to tell a launch, an attach and a
// cancel apart within one step.
constexpr std::uint32_t kLaunchSound = 1u << SoundEffectId::Anchor;
constexpr std::uint32_t kAttachSound = 1u << SoundEffectId::AnchorHit;
constexpr std::uint32_t kCancelSound = 1u << SoundEffectId::AnchorCancel;

// Adds to the shared play scene the means to find the drone, to place one by hand and to read the
// way it is flying.
class DeviceShip : public PlaySceneFixture {
public:
    // Looks the drone up anew on every call, since the ship replaces it after a death and an
    // earlier pointer would then be stale.
    DeviceAnchor* Drone() { return FindDeviceAnchor(&tasks()); }
    // The drone standing at (x, y) in a mode, at the back of layer 11.
    DeviceAnchor* AddDrone(float x, float y, std::uint8_t mode = DeviceAnchor::Following) {
        DeviceAnchor* drone = tasks().CreateBack<DeviceAnchor>(DeviceAnchor::kLayer, x, y, 0.0f);
        drone->mode = mode;
        // The velocity is cleared so that a placed drone has no motion of its own until its update
        // or the test gives it some.
        drone->vx = drone->vy = 0.0f;
        return drone;
    }
    // Reads the direction from the velocity, wrapped to 0 up to 360. This is the way the drone
    // really moves, which can lag behind the `heading` field.
    static float Direction(const DeviceAnchor& d) { return NormalizeDegrees(Atan2Deg(d.vy, d.vx)); }
};

TEST_F(DeviceShip, TheDroneIsThereWhileTheShipCanActAndGoesWithAHit) {
    Player4* ship = AddPlayer<Player4>(100, 100);
    Step();
    DeviceAnchor* drone = Drone();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->x, 100.0f);
    EXPECT_EQ(drone->mode, DeviceAnchor::Following);
    EXPECT_EQ(drone->targetId, -1);
    EXPECT_EQ(drone->frame, 0) << "made after layer 11 was updated";
    // A plain anchor joins the drone so that the hit below can be seen to clear every anchor and
    // not the drone alone.
    tasks().CreateBack<SceneAnchor>(TaskLayer::Anchor, 10.0f, 10.0f, 0.0f, 0.0f);
    Step(3);
    // With its drone still there the ship makes no second one, although another kind of anchor
    // stands in the layer.
    EXPECT_EQ(CountOf<DeviceAnchor>(DeviceAnchor::kLayer), 1) << "one drone";

    AddBullet(ship->x, ship->y);
    Step();
    EXPECT_EQ(ship->state, PlayerState::Dead);
    EXPECT_EQ(drone->state, TaskState::Dead);
    // The killed anchor is still counted here: a task marked dead remains linked until the next
    // pass removes it.
    EXPECT_EQ(CountOf<SceneAnchor>(TaskLayer::Anchor), 1) << "every anchor goes, until the next pass";
    // Dead for 48 frames, flying in for 48: no drone until it can act.
    int frames = 0;
    // The limit of 200 only keeps a ship that never comes back from looping forever. The real
    // length, 48 + 48 = 96, is checked after the loop.
    while (ship->state != PlayerState::Shielded && frames < 200) {
        Step();
        ++frames;
        if (ship->state != PlayerState::Shielded) {
            ASSERT_EQ(CountOf<DeviceAnchor>(DeviceAnchor::kLayer), 0) << frames;
        }
    }
    EXPECT_EQ(frames, 96);
    Step();
    ASSERT_EQ(CountOf<DeviceAnchor>(DeviceAnchor::kLayer), 1) << "a new one on the first frame it can act";
    EXPECT_EQ(Drone()->x, ship->x);
    EXPECT_EQ(CountOf<SceneAnchor>(TaskLayer::Anchor), 0);
}

TEST_F(DeviceShip, TheFollowingDroneSettlesOnTheOldestPointAShipStandingStillRecordsNone) {
    AddPlayer<Player4>(100, 100);
    std::vector<std::uint8_t> bytes(31, InputBits::Right);
    // The first frame has no movement because the drone is made during it. The 30 moves follow
    // with the drone already there to record them.
    bytes[0] = 0;
    Input(bytes);
    Step(31);
    DeviceAnchor* drone = Drone();
    ASSERT_NE(drone, nullptr);
    // 30 moves of 1.75 recorded; the oldest of the last 20 is the 11th.
    EXPECT_EQ(drone->trailX[19], 100.0f + 30 * 1.75f);
    // Index 19 is the newest point and index 0 the oldest, 19 moves earlier: 30 - 19 = 11, so x is
    // 100 + 11 * 1.75 = 119.25.
    EXPECT_EQ(drone->trailX[0], 100.0f + 11 * 1.75f);
    const std::vector<float> trail(drone->trailX, drone->trailX + DeviceAnchor::kTrail);
    // A standing ship adds no points, so the trail stays as it is while the drone closes in on its
    // oldest entry. It ends there and not on the ship, hence the tolerance on its position.
    Step(200);
    EXPECT_EQ(std::vector<float>(drone->trailX, drone->trailX + DeviceAnchor::kTrail), trail);
    EXPECT_NEAR(drone->x, 100.0f + 11 * 1.75f, 1e-3);
    EXPECT_NEAR(drone->y, 100.0f, 1e-3);
}

TEST_F(DeviceShip, ALaunchWithNothingToHuntReturnsTheDroneToFollowingInItsFirstUpdate) {
    struct Case {
        const char* what;
        int enemy;  // 0 none, 1 not anchorable, 2 without hit points
    };
    for (const Case& c : {Case{"no enemy", 0}, Case{"not anchorable", 1}, Case{"no hit points", 2}}) {
        ResetScene();
        AddPlayer<Player4>(100, 120);
        if (c.enemy != 0) {
            SceneEnemy<1>* enemy = AddHarmlessEnemy(100, 40, 3);
            enemy->anchorable = c.enemy == 1 ? 0 : 1;
            enemy->hp = c.enemy == 2 ? 0 : enemy->hp;
            // The long dying time is there so that the case without hit points turns on `hp` and
            // not on the enemy having left the scene.
            enemy->dyingFrames = 1000;
        }
        Input({B2, B2});
        // The press acts on the second frame. The launch sets the hunting mode at once without
        // asking whether a target exists; the search comes with the drone's next update.
        Step(2);
        DeviceAnchor* drone = Drone();
        ASSERT_NE(drone, nullptr) << c.what;
        EXPECT_NE(LastSounds() & kLaunchSound, 0u) << c.what;
        EXPECT_EQ(play().current.anchorUsed, 1) << c.what;
        EXPECT_EQ(drone->mode, DeviceAnchor::Hunting) << c.what;
        EXPECT_EQ(drone->frame, 0) << c.what;
        Step();
        EXPECT_EQ(drone->mode, DeviceAnchor::Following) << c.what;
        // A drone without a target has the id -1, the same value a new drone starts with.
        EXPECT_EQ(drone->targetId, -1) << c.what;
    }
}

TEST_F(DeviceShip, ATargetLostMidHuntMakesTheDroneTakeTheNearestOther) {
    struct Case {
        const char* what;
        bool dies;       // else it loses its anchorable flag
        bool others;
    };
    const Case cases[] = {
        {"the target is no longer anchorable", false, true},
        {"the target dies", true, true},
        {"lost with no other: back to following", true, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        AddPlayer<Player4>(96, 130);
        SceneEnemy<1>* near = AddHarmlessEnemy(96, 20, 1);
        near->dyingFrames = 1000;
        // The farther enemy is created before the nearer one, so taking simply the first candidate
        // in the list would pick the wrong one.
        SceneEnemy<1>* far = c.others ? AddHarmlessEnemy(180, 10, 3) : nullptr;
        SceneEnemy<1>* nearer = c.others ? AddHarmlessEnemy(20, 30, 2) : nullptr;
        Input({B2, B2});
        // Two frames for the press and the launch, then two of hunting, enough to have chosen the
        // enemy straight above and still be far from touching it.
        Step(4);
        DeviceAnchor* drone = Drone();
        ASSERT_EQ(drone->mode, DeviceAnchor::Hunting) << c.what;
        ASSERT_EQ(drone->targetId, near->serialId) << c.what;
        if (c.dies) {
            // Both ways of losing a target leave the enemy object in the test's hands, and the
            // drone has to give up the stored id in either case.
            near->hp = 0;
        } else {
            near->anchorable = 0;
        }
        Step();
        if (c.others) {
            EXPECT_EQ(drone->mode, DeviceAnchor::Hunting) << c.what;
            EXPECT_EQ(drone->targetId, nearer->serialId) << c.what;
            Step(3);
            // The heading was worked out before the last move, so subtracting the velocity
            // recovers the position it was taken from. Using the current position would give a
            // slightly different angle.
            EXPECT_NEAR(drone->heading, Atan2Deg(nearer->y - (drone->y - drone->vy), nearer->x - (drone->x - drone->vx)),
                        1e-3)
                << c.what << ": steering at it";
            (void)far;
        } else {
            EXPECT_EQ(drone->mode, DeviceAnchor::Following) << c.what;
        }
    }
}

// A hunting drone at (100, 100) past its launch aims at an enemy at
// (100, 30); once the enemy stands elsewhere, each frame turns it by at
// most 0.5 degrees times its age.
TEST_F(DeviceShip, TheHuntTurnsByHalfADegreeAFrameOfAgeAndALaunchStartsTheAgeAnew) {
    SceneEnemy<1>* enemy = AddHarmlessEnemy(100, 30, 2);
    DeviceAnchor* drone = AddDrone(100, 100, DeviceAnchor::Hunting);
    drone->frame = 0;
    Step();
    EXPECT_EQ(drone->targetId, enemy->serialId);
    // The first update aims straight at the enemy with no turn limit. Y grows downward, so an
    // enemy straight above is at 270 degrees.
    EXPECT_NEAR(Direction(*drone), 270.0f, 1e-4);
    EXPECT_NEAR(std::hypot(drone->vx, drone->vy), 4.0, 1e-5);
    enemy->x = 190;
    // The limits add up: from 270 the direction goes to 270.5, 271.5, 273 and 275. The enemy's new
    // place is far enough round that the limit, not the aim, decides in each of these frames.
    const float turns[] = {0.5f, 1.0f, 1.5f, 2.0f};
    float expected = 270.0f;
    for (float turn : turns) {
        Step();
        expected += turn;
        EXPECT_NEAR(Direction(*drone), expected, 1e-3) << turn;
    }
    // A launch: aimed straight at the enemy, then the limit grows from 0.
    drone->targetId = -1;
    drone->frame = 0;
    const float fromX = drone->x, fromY = drone->y;
    Step();
    EXPECT_NEAR(Direction(*drone), NormalizeDegrees(Atan2Deg(30 - fromY, 190 - fromX)), 1e-3);
    const float aimed = Direction(*drone);
    enemy->x = 10;
    Step();
    // Had the age carried on, the limit would be larger by now. A turn of exactly 0.5 shows that
    // it was counted from the relaunch.
    EXPECT_NEAR(Direction(*drone), aimed - 0.5f, 1e-3) << "turning the other way, by 0.5 again";
}

TEST_F(DeviceShip, AHuntingDroneTurnsBackToFollowingOnceItWouldLeaveTheBounds) {
    // The position after the move is what counts, and the limits themselves are still inside: x
    // from -16 to 208 and y from -16 to 160. So -14 - 2 = -16 keeps hunting, while -14 - 2.1 =
    // -16.1 turns the drone back.
    struct Case {
        float x, y, vx, vy;
        bool out;
    };
    const Case cases[] = {
        {-14, 50, -2, 0, false},  {-14, 50, -2.1f, 0, true}, {206, 50, 2, 0, false}, {206, 50, 2.1f, 0, true},
        {50, -14, 0, -2, false},  {50, -14, 0, -2.1f, true}, {50, 158, 0, 2, false}, {50, 158, 0, 2.1f, true},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneEnemy<1>* enemy = AddHarmlessEnemy(96, 300, 0);  // far off, past the steering window anyway
        DeviceAnchor* drone = AddDrone(c.x, c.y, DeviceAnchor::Hunting);
        // The target is given directly, so the update has a live one and the only reason left to
        // stop hunting is the position.
        drone->targetId = enemy->serialId;
        drone->frame = 200;
        drone->vx = c.vx;
        drone->vy = c.vy;
        // Only the drone is updated, not a whole frame, so nothing else in the scene can change
        // its mode or position.
        drone->Update();
        EXPECT_EQ(drone->mode, c.out ? DeviceAnchor::Following : DeviceAnchor::Hunting) << c.x << ", " << c.y;
        EXPECT_EQ(drone->targetId, c.out ? -1 : enemy->serialId) << c.x << ", " << c.y;
        // Leaving the bounds changes the mode and drops the target but does not cancel the move of
        // that frame.
        EXPECT_EQ(drone->x, c.x + c.vx) << "it moves on all the same";
    }
}

TEST_F(DeviceShip, TheDroneAttachesWhatItHuntsHoldsItAndComesBackWhenItIsGone) {
    play().current.energy = 300;
    Player4* ship = AddPlayer<Player4>(100, 130);
    SceneEnemy<1>* enemy = AddHarmlessEnemy(100, 60, 6);
    enemy->dyingFrames = 3;
    Input({B2, B2});
    int attachedAt = -1;
    // At 4 a frame the 70 between ship and enemy take under 20 frames, so 40 leaves ample room.
    // The loop stops at the attach sound, and the checks below see the very frame of the hit.
    for (int f = 0; f < 40 && attachedAt < 0; ++f) {
        Step();
        if ((LastSounds() & kAttachSound) != 0) attachedAt = f;
    }
    ASSERT_GE(attachedAt, 0);
    DeviceAnchor* drone = Drone();
    EXPECT_EQ(drone->mode, DeviceAnchor::Holding);
    EXPECT_EQ(drone->state, TaskState::Running) << "it does not die on the hit";
    EXPECT_EQ(drone->targetId, enemy->serialId);
    // The same enemy is known in two places, the drone's target id and the ship's list of anchors,
    // and both have to name it.
    EXPECT_EQ(ship->anchors.entries[0].serialId, enemy->serialId);
    EXPECT_EQ(ship->holder.weaponIndex, 6);
    EXPECT_EQ(CountOf<AnchorHitParticle>(TaskLayer::Effect), 1);
    EXPECT_GE(CountOf<RingEffect>(TaskLayer::Effect), 1) << "with the markers' ring every 16 frames";
    EXPECT_EQ(ship->rope.x[0], ship->x);
    EXPECT_EQ(drone->trailX[19], ship->x) << "the attach records the ship's point";

    // Held: the drone sits on the enemy; the ship drains.
    enemy->x = 120;
    const std::uint32_t score = play().current.score;
    const std::uint16_t energy = play().current.energy;
    // Ten held frames take 1 energy and pay 10 points each. The drone takes over the enemy's new x
    // without flying there.
    Step(10);
    EXPECT_EQ(drone->x, 120.0f);
    EXPECT_EQ(drone->y, 60.0f);
    EXPECT_EQ(play().current.energy, energy - 10);
    EXPECT_EQ(play().current.score, score + 100);
    // The following and holding drone never attaches on its own.
    CollisionRects<float, 1> shape = SquareShape(8);
    // The shape is laid right on the drone, so position cannot be the reason for the miss. The
    // mode alone decides, and both modes other than hunting are tried.
    EXPECT_FALSE(drone->HitTest(drone->x, drone->y, &shape));
    drone->mode = DeviceAnchor::Following;
    EXPECT_FALSE(drone->HitTest(drone->x, drone->y, &shape));
    // The mode is put back before the enemy loses its hit points, because the change from holding
    // to following is what gets checked next.
    drone->mode = DeviceAnchor::Holding;

    enemy->hp = 0;
    Step();
    EXPECT_TRUE(ship->anchors.Empty());
    EXPECT_EQ(ship->holder.weaponIndex, -1);
    EXPECT_EQ(drone->mode, DeviceAnchor::Following) << "the held enemy has no hit points left";
}

TEST_F(DeviceShip, APressWhileAnchoredLetsGoForEnergyErasesEveryBulletAndCallsTheDroneBack) {
    struct Case {
        std::uint16_t energy, after;
    };
    // The frame before the press drains 1.
    for (const Case& c : {Case{100, 67}, Case{20, 0}, Case{60000, 0}}) {
        ResetScene();
        Player4* ship = AddPlayer<Player4>(100, 130);
        // One frame has to pass first, since the ship makes its drone in it and Drone() would give
        // null before.
        Step();
        DeviceAnchor* drone = Drone();
        SceneEnemy<1>* enemy = AddHarmlessEnemy(40, 40, 9);
        drone->mode = DeviceAnchor::Holding;
        // Attaching by hand also hands the enemy's id to the drone, so the mode set above and the
        // target agree as they would after a real hit.
        ship->AttachAnchor(enemy);
        EXPECT_EQ(drone->targetId, enemy->serialId);
        for (int i = 0; i < 3; ++i) AddBullet(20.0f + 50 * i, 20);
        play().current.energy = c.energy;
        Input({B2, B2});
        Step(2);
        EXPECT_TRUE(ship->anchors.Empty()) << c.energy;
        EXPECT_EQ(ship->holder.weaponIndex, -1) << c.energy;
        // A single press does one thing: with something attached it lets go, and only a later
        // press can launch. The missing launch sound below confirms it.
        EXPECT_EQ(drone->mode, DeviceAnchor::Following) << c.energy << ": no launch in the same press";
        EXPECT_EQ(play().current.energy, c.after) << c.energy;
        EXPECT_EQ(CountOf<Bullet>(TaskLayer::EnemyBullet), 0) << c.energy;
        EXPECT_EQ(CountOf<BulletEraseEffect>(TaskLayer::Effect), 3) << c.energy;
        EXPECT_NE(LastSounds() & kCancelSound, 0u) << c.energy;
        EXPECT_EQ(LastSounds() & kLaunchSound, 0u) << c.energy;
    }
}

TEST_F(DeviceShip, TheDroneCollectsTheItemsItTouchesForTheShipOnceEach) {
    struct Case {
        const char* what;
        float shipX, shipY;
        bool expiring;  // the item falls off the field in its own update
        std::uint32_t crystals;
    };
    const Case cases[] = {
        {"far from the ship", 20, 20, false, 1},
        {"under the ship too: once", 150, 60, false, 1},
        {"expired this frame: not at all", 20, 20, true, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.crystal = 0;
        // For the expiring case the item starts low and moves down, with the drone close beneath
        // it. It would be in reach, but its own update ends it first.
        const float y = c.expiring ? 153.0f : 60.0f;
        // The drone is placed before the ship exists, so the ship has to adopt it and not make a
        // second one, which would change who touches the item.
        AddDrone(150, y);
        ScoreItem* item = tasks().CreateBack<ScoreItem>(ScoreItem::kLayer, 150.0f, c.expiring ? 151.0f : 60.0f);
        if (c.expiring) {
            item->frame = 10;
            item->vx = 0.0f;
            item->vy = 1.9f;
        }
        AddPlayer<Player4>(c.shipX, c.shipY);
        Step();
        EXPECT_EQ(play().current.crystal, c.crystals) << c.what;
        // The item is dead in every case, collected or expired, so only the crystal count tells
        // the two apart. Where ship and drone both touch it, the first to collect it leaves
        // nothing for the other.
        EXPECT_EQ(item->state, TaskState::Dead) << c.what;
        EXPECT_EQ(CountOf<DeviceAnchor>(DeviceAnchor::kLayer), 1) << c.what << ": the ship keeps the drone it found";
    }
}

TEST_F(DeviceShip, FindTargetTakesTheNearestAnchorableEnemyWithHitPoints) {
    struct Enemy {
        float x, y;
        std::uint8_t anchorable;
        std::int32_t hp;
    };
    struct Case {
        const char* what;
        std::vector<Enemy> enemies;
        int found;  // index, -1 none
    };
    // Distance alone ranks the candidates that pass the checks: 50, 10 and 30 give the second
    // enemy. Comparisons are strict, so of two at 10 the earlier one stays. The search starts from
    // a limit of 9999, which an enemy must beat: 10099 - 100 = 9999 fails, and 10098.9 is just
    // near enough.
    const Case cases[] = {
        {"none", {}, -1},
        {"the nearest", {{150, 100, 1, 10}, {110, 100, 1, 10}, {100, 130, 1, 10}}, 1},
        {"a tie: the first", {{90, 100, 1, 10}, {110, 100, 1, 10}}, 0},
        {"not anchorable or without hit points", {{101, 100, 0, 10}, {102, 100, 1, 0}, {160, 100, 1, 1}}, 2},
        {"9999 away is too far", {{10099, 100, 1, 10}}, -1},
        {"just nearer", {{10098.9f, 100, 1, 10}}, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        std::vector<SceneEnemy<1>*> made;
        for (const Enemy& e : c.enemies) {
            SceneEnemy<1>* enemy = AddHarmlessEnemy(e.x, e.y, 0);
            enemy->anchorable = e.anchorable;
            enemy->hp = e.hp;
            made.push_back(enemy);
        }
        // The enemy layer can hold tasks that are no enemies. The search must check the type
        // before it reads any enemy field.
        tasks().CreateBack<IdleTask>(TaskLayer::Enemy);  // passed over
        DeviceAnchor* drone = AddDrone(100, 100);
        EXPECT_EQ(drone->FindTarget(), c.found < 0 ? nullptr : made[static_cast<std::size_t>(c.found)]) << c.what;
    }
}

TEST_F(DeviceShip, FindDeviceAnchorFindsTheDroneAmongTheAnchors) {
    EXPECT_EQ(FindDeviceAnchor(nullptr), nullptr);
    EXPECT_EQ(FindDeviceAnchor(&tasks()), nullptr);
    tasks().CreateBack<SceneAnchor>(TaskLayer::Anchor, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(FindDeviceAnchor(&tasks()), nullptr);
    DeviceAnchor* drone = AddDrone(50, 50);
    drone->state = TaskState::Dead;
    // Callers that need a living drone have to check its state themselves, because the lookup
    // returns a dead one that is still linked.
    EXPECT_EQ(FindDeviceAnchor(&tasks()), drone) << "whatever its task state";
    AddDrone(60, 60);
    // The second drone went to the back of the layer, so the walk from the front meets the earlier
    // one first.
    EXPECT_EQ(FindDeviceAnchor(&tasks()), drone) << "the first";
}

TEST_F(DeviceShip, TheDroneIsDrawnByHeadingWithItsAfterimagesOnOddFrames) {
    struct Case {
        std::uint32_t playTime;
        int silhouettes;
    };
    // The afterimages depend on the parity of the play time, while the drone itself is drawn on
    // odd and even frames alike.
    for (const Case& c : {Case{1, 16}, Case{2, 0}}) {
        ResetScene();
        PaintCellIdSheet(gs.commonSheet, 1024, 784);
        play().shakeX = play().shakeY = 0;
        play().scroll = play().scrollTarget = 0;
        gs.config.battleReport[BattleReportCounters::PlayTime] = c.playTime;
        DeviceAnchor* drone = AddDrone(80, 70);
        drone->heading = 90.0f;
        drone->frame = 1;
        for (int i = 0; i < DeviceAnchor::kAfterimages; ++i) {
            // Neighbours alternate between two rows 100 apart, which leaves 16 between images of
            // the same row, the width of a cell. No afterimage covers another, and the first can
            // be checked whole at (20 - 8, 20 - 8) = (12, 12).
            drone->afterimages[i] = {20.0f + 8 * i, 20.0f + (i % 2) * 100, 16 * 3, 352};
        }
        // Drawing without a step keeps the heading and the afterimages as set above; an update
        // could overwrite them.
        DrawLayers(DeviceAnchor::kLayer, DeviceAnchor::kLayer);
        EXPECT_TRUE(ScreenShows(gs.commonSheet, 16 * 8, 352, 16, 16, 72, 62)) << "90 degrees: cell 8";
        EXPECT_EQ(ScreenShowsSilhouette(gs.commonSheet, 48, 352, 16, 16, 12, 12, 7), c.silhouettes != 0);
    }
}

}  // namespace
