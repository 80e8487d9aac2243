// The enemy base: its construction over memory the pool leaves as it was,
// the serial counter, the field test, the stronger-pattern test and the boss
// gauge.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "play/EnemyBase.h"
#include "play/ShieldFrame.h"

namespace {

// Builds an enemy in memory filled with a pattern, as a reused pool block
// would hold, and hands it to the check.
template <class Check>
void InPoisonedMemory(std::uint8_t poison, Check check, bool braking, bool withVelocity) {
    // Raw storage has to be aligned for the class before an object may be built in it with
    // placement new.
    alignas(SceneEnemy<1>) unsigned char block[sizeof(SceneEnemy<1>)];
    // A field that the constructor forgets keeps this byte, which is how the check finds it.
    std::memset(block, poison, sizeof block);
    SceneEnemy<1>* e = nullptr;
    // Two constructors are covered: the braking form has no delay or turn argument, while the
    // curve form takes both after the speed.
    if (braking) {
        e = ::new (block) SceneEnemy<1>(10.0f, 20.0f, 0.0f, 2.0f, 30, std::uint8_t{1}, 500, std::uint8_t{7});
    } else if (withVelocity) {
        e = ::new (block) SceneEnemy<1>(10.0f, 20.0f, 90.0f, 2.0f, 5, 30, 1.5f, 500, std::uint8_t{7});
    } else {
        e = ::new (block) SceneEnemy<1>(10.0f, 20.0f, 0.0f, 0.0f, 5, 30, 1.5f, 500, std::uint8_t{7});
    }
    check(*e);
    // Placement new has no matching delete, so the destructor is called by hand. The storage
    // itself goes with the function.
    e->~SceneEnemy<1>();
}

TEST(EnemyConstruction, BothFormsWriteEveryFieldWhateverTheMemoryHeld) {
    struct Case {
        const char* what;
        bool braking, withVelocity;
    };
    for (const Case c : {Case{"curve, standing", false, false}, Case{"curve, moving", false, true},
                         Case{"braking", true, false}}) {
        // A forgotten field that should be 0 would pass over zeroed memory, so the other two
        // patterns are needed to expose it.
        for (std::uint8_t poison : {std::uint8_t{0x00}, std::uint8_t{0xA5}, std::uint8_t{0xFF}}) {
            // Reset for each pattern, so that every enemy gets id 41 and leaves the counter at 42.
            EnemySerialCounter = 41;
            InPoisonedMemory(poison, [&](const SceneEnemy<1>& e) {
                SCOPED_TRACE(c.what);
                SCOPED_TRACE(static_cast<int>(poison));
                EXPECT_EQ(e.owner, nullptr);
                EXPECT_EQ(e.prev, nullptr);
                EXPECT_EQ(e.next, nullptr);
                // No task manager took this enemy, so its links are null and its layer is still
                // the initial -128.
                EXPECT_EQ(e.layer, -128);
                // The enemy has a state of its own that hides the task's. The qualified name reads
                // the running or dead state; plain e.state further down is the movement state.
                EXPECT_EQ(e.Task::state, TaskState::Running);
                EXPECT_EQ(e.x, 10.0f);
                EXPECT_EQ(e.y, 20.0f);
                EXPECT_EQ(e.frame, 0);
                EXPECT_EQ(e.hp, 500);
                EXPECT_EQ(e.serialId, 41);
                EXPECT_EQ(e.killType, KillType::None);
                EXPECT_EQ(e.level, 7);
                EXPECT_EQ(e.flash, 0);
                EXPECT_EQ(e.armorNormal, 0);
                EXPECT_EQ(e.armorAnchored, 0);
                EXPECT_EQ(e.hurtsPlayer, 1);
                EXPECT_EQ(e.hitByNormal, 1);
                EXPECT_EQ(e.hitByAnchored, 1);
                EXPECT_EQ(e.anchorable, 1);
                EXPECT_EQ(e.count, 30);
                if (c.braking) {
                    EXPECT_EQ(e.vx, 2.0f);
                    EXPECT_EQ(e.vy, 0.0f);
                    // This form is not given a delay or a turn, so it has to clear both itself.
                    EXPECT_EQ(e.delay, 0);
                    EXPECT_EQ(e.turn, 0.0f);
                    EXPECT_EQ(e.state, EnemyBrainSmall::BrakeThenHome);
                } else {
                    // The cosine of 90 degrees may not come out as exactly 0 in floats, so the
                    // expected value is calculated in the same way instead of being written as 0.
                    EXPECT_EQ(e.vx, c.withVelocity ? CosDeg(90.0f) * 2.0f : 0.0f);
                    EXPECT_EQ(e.vy, c.withVelocity ? 2.0f : 0.0f);
                    EXPECT_EQ(e.delay, 5);
                    EXPECT_EQ(e.turn, 1.5f);
                    EXPECT_EQ(e.state, EnemyBrainSmall::Curve);
                }
            }, c.braking, c.withVelocity);
            EXPECT_EQ(EnemySerialCounter, 42) << "each construction takes one id";
        }
    }
}

TEST(EnemyConstruction, TheSerialCounterWrapsAtTheEndOfItsRange) {
    EnemySerialCounter = INT_MAX;
    // The id is taken before the counter moves on, so the largest value is still handed out and
    // the next enemy gets the smallest.
    SceneEnemy<1> last(0, 0, 0, 0, 0, 0, 0, 1, 0);
    SceneEnemy<1> wrapped(0, 0, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(last.serialId, INT_MAX);
    EXPECT_EQ(wrapped.serialId, INT_MIN);
    EXPECT_EQ(EnemySerialCounter, INT_MIN + 1);
}

TEST(EnemyConstruction, IsOutOfFieldIsStrictlyBeyondTheMarginOnEachSide) {
    struct Case {
        const char* what;
        float x, y, margin;
        bool out;
    };
    // The field is 192 x 144, so margin 32 allows x from -32 to 224 and y from -32 to 176, limits
    // included. Margin -16 moves the left limit in to 16, which puts x = 10 outside.
    const Case cases[] = {
        {"x at -32", -32.0f, 72, 32, false},
        {"x at -32.001", -32.001f, 72, 32, true},
        {"x at 224", 224.0f, 72, 32, false},
        {"x at 224.001", 224.001f, 72, 32, true},
        {"y at -32", 96, -32.0f, 32, false},
        {"y at -32.001", 96, -32.001f, 32, true},
        {"y at 176", 96, 176.0f, 32, false},
        {"y at 176.001", 96, 176.001f, 32, true},
        {"margin 0 at the corner", 192, 144, 0, false},
        {"margin 0 just past the corner", 192.001f, 144, 0, true},
        {"a negative margin shrinks the field", 10, 72, -16, true},
    };
    for (const Case& c : cases) {
        SceneEnemy<1> e(c.x, c.y, 0, 0, 0, 0, 0, 1, 0);
        EXPECT_EQ(e.IsOutOfField(c.margin), c.out) << c.what;
    }
}

// Adds nothing to the scene fixture; it gives these tests a suite name of their own.
class EnemyServices : public PlaySceneFixture {};

TEST_F(EnemyServices, AnchoredAndDrainedNeedsAPlayerAndThenTheExOptionOrSpentEnergyWhileAnchored) {
    struct Case {
        const char* what;
        bool player, ex, anchored;
        std::uint16_t energy;
        bool stronger;
    };
    // The energy is stored unsigned but judged as a signed 16-bit number, so 0xFFFF counts as -1
    // and therefore as spent. The Ex option decides alone even at energy 300, though not without a
    // player.
    const Case cases[] = {
        {"Ex option without a player", false, true, false, 0, false},
        {"Ex option", true, true, false, 300, true},
        {"anchored, energy 0", true, false, true, 0, true},
        {"anchored, energy 1", true, false, true, 1, false},
        {"anchored, energy read as signed: -1", true, false, true, 0xFFFF, true},
        {"not anchored, energy 0", true, false, false, 0, false},
        {"anchored, energy 0, no player", false, false, true, 0, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneEnemy<1>* enemy = AddEnemy(50, 50, 100);
        AddEnemy(60, 50, 100);  // another enemy, anchored in every case
        if (c.player) {
            SceneShip* ship = AddShip(96, 120);
            // This anchor is there whenever there is a ship. If the test merely asked whether the
            // list has entries, the case "not anchored, energy 0" would come out true.
            ship->anchors.Add(1, 60, 50, 0);
            if (c.anchored) ship->anchors.Add(enemy->serialId, 50, 50, 0);
        }
        play().exFlag = c.ex ? 1 : 0;
        play().current.energy = c.energy;
        EXPECT_EQ(enemy->AnchoredAndDrained(), c.stronger) << c.what;
    }
}

// A boss reports to the gauge from its Move: it makes one on frame 0,
// refreshes it below the time limit and empties it at the limit if its hit
// points went below 0. The gauge's own update (layer 15) follows in the same
// frame: one slide, one frame off its timer.
class ShieldGauge : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // 900 hit points against a maximum of 1000 keep the two values apart in the checks.
        boss = AddEnemy(96, 30, 900);
        boss->shieldMaxHp = 1000;
        boss->shieldTimeLimit = 5;
        boss->dyingFrames = 100;
    }
    // Searches the tasks on every call and gives null while there is no gauge.
    ShieldFrame* Gauge() { return FindTaskOfClass<ShieldFrame>(tasks()); }
    SceneEnemy<1>* boss = nullptr;
};

TEST_F(ShieldGauge, FrameZeroMakesItBelowTheLimitRefreshesItAndLaterFramesLeaveIt) {
    Step();
    ShieldFrame* gauge = Gauge();
    ASSERT_NE(gauge, nullptr) << "made on frame 0";
    EXPECT_EQ(tasks().FirstInLayer(ShieldFrame::kLayer), gauge);
    // The new gauge starts at 1 of 1. The boss's own 900 and 1000 are not passed on until the
    // refresh of the next frame.
    EXPECT_EQ(gauge->value, 1);
    EXPECT_EQ(gauge->max, 1);
    // One slide covers an eighth of the 14 pixels between -4 and 10, which puts it at -2.25.
    EXPECT_EQ(gauge->y, -4.0f + 14.0f * 0.125f);
    EXPECT_EQ(gauge->timer, 119);

    // The timer is lowered first, so that 119 afterwards can only come from a refresh to 120
    // followed by the gauge's own countdown.
    gauge->timer = 3;
    boss->hp = 640;
    Step();  // frame 1
    EXPECT_EQ(gauge->value, 640);
    EXPECT_EQ(gauge->max, 1000);
    EXPECT_EQ(gauge->timer, 119);
    Step(3);  // frames 2 to 4: still below the limit
    EXPECT_EQ(tasks().CountInLayer(ShieldFrame::kLayer), 1u) << "refreshed, never made again";

    // From the limit on, a boss with hit points left no longer refreshes the gauge, so the timer
    // just counts down from 7 to 6 and 5.
    gauge->timer = 7;
    Step();  // frame 5, the limit, with hp above 0
    EXPECT_EQ(gauge->value, 640);
    EXPECT_EQ(gauge->timer, 6);
    Step();  // frame 6
    EXPECT_EQ(gauge->timer, 5);
}

TEST_F(ShieldGauge, AtTheLimitANegativeHpEmptiesTheGaugeAndWithoutAGaugeNothingHappens) {
    Step(5);  // frames 0 to 4
    ShieldFrame* gauge = Gauge();
    ASSERT_NE(gauge, nullptr);
    boss->hp = -50;
    gauge->timer = 9;
    // The maximum is spoilt too, to show that emptying the gauge writes value, maximum and timer
    // together. The value becomes 0, not the -50 of the boss.
    gauge->max = 3;
    Step();  // frame 5: the limit
    EXPECT_EQ(gauge->value, 0);
    EXPECT_EQ(gauge->max, 1000);
    EXPECT_EQ(gauge->timer, 119);

    ResetScene();
    // The boss is added anew after the reset, and the limit given in the set-up has to be set
    // again on the new one.
    boss = AddEnemy(96, 30, 900);
    boss->shieldTimeLimit = 5;
    boss->frame = 1;  // past the frame that makes the gauge
    // Frames 1 and 2 are below the limit of 5, so a refresh is due but finds no gauge, and it must
    // not make one.
    Step(2);
    EXPECT_EQ(Gauge(), nullptr);
    EXPECT_EQ(tasks().CountInLayer(ShieldFrame::kLayer), 0u);
}

}  // namespace
