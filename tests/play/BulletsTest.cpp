// The plain enemy bullets and their fans: the angles and layer order of
// every spawner, the field edges, the bounces, the second speed, the sprite
// table cell by cell, the draw with its birth flash, the hit test and the
// erase with its task limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "play/Bullet.h"
#include "play/BulletEraseEffect.h"
#include "play/BulletFans.h"
#include "play/HomingBullet.h"
#include "play/LightningBullet.h"

namespace {

// Fixture for two styles of test. Spawner, pool and erase tests work on bullets linked into the
// scene's task manager, while movement and draw tests mostly build a loose bullet on the stack and
// call Update or Draw on it directly. A loose bullet belongs to no layer, so Layer14 does not find
// it.
class Bullets : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        UsePatternSheets();
    }
    // The bullets of layer 14 in chain order.
    std::vector<Bullet*> Layer14() const {
        std::vector<Bullet*> out;
        // The chain runs on from one layer into the next, so the loop has to check each task's
        // layer as well as null, or it would carry on past the enemy bullets.
        for (Task* t = gs.tasks.FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && t->layer == TaskLayer::EnemyBullet;
             t = t->next) {
            // The cast lets derived classes such as ReverseBullet and DelayBullet through and
            // drops tasks that are not a Bullet, so the sizes asserted on this list count plain
            // bullets and their subclasses.
            if (auto* b = dynamic_cast<Bullet*>(t)) out.push_back(b);
        }
        return out;
    }
    TaskManager* Tasks() { return &gs.tasks; }
};

// The velocity of a bullet fired at `angle` degrees.
bool FliesAt(const Bullet& b, float angle, float speed) {
    // The comparison is exact, with no tolerance. It works because the expected velocity is worked
    // out by VelocityFromAngle from the very angle the spawner should have used. An equivalent
    // angle a full turn away may round differently, so a table entry must give the angle in the
    // spawner's own range.
    const Velocity v = VelocityFromAngle(angle, speed);
    return b.vx == v.vx && b.vy == v.vy;
}

TEST_F(Bullets, EverySpawnerLaysItsFanSymmetricallyAboutTheCentre) {
    // Selects which subclass the bullets must be. The casts further down check both ways: a Plain
    // case fails if a bullet turns out to be a ReverseBullet or a DelayBullet.
    enum Kind { Plain, Reverse, Delay };
    struct Case {
        const char* what;
        std::function<void(TaskManager*)> fire;
        std::vector<float> angles;  // in the order the bullets were made
        bool front;
        Kind kind = Plain;
        std::uint8_t type = 3;
        std::uint8_t bounces = 0;
        std::int32_t delayFrame = 0;
    };
    constexpr float kSpeed = 2.0f;
    // A fan of n starts at centre - spread * (n - 1) / 2 and steps by the spread. Four bullets
    // about 30 with spread 10 start at 30 - 15 = 15 and go on to 25, 35 and 45; an odd count puts
    // one on the centre. Aimed fans take a target point in place of the centre angle, so from (50,
    // 60) a target at (90, 20) gives 315.
    const Case cases[] = {
        {"one bullet on the centre", [](TaskManager* t) { FireBulletFan(1, t, 50, 60, 30, kSpeed, 10, 7, 3); }, {30},
         false},
        {"two straddle the centre", [](TaskManager* t) { FireBulletFan(2, t, 50, 60, 30, kSpeed, 10, 7, 3); },
         {25, 35}, false},
        {"three put one on the centre", [](TaskManager* t) { FireBulletFan(3, t, 50, 60, 30, kSpeed, 10, 7, 3); },
         {20, 30, 40}, false},
        {"four", [](TaskManager* t) { FireBulletFan(4, t, 50, 60, 30, kSpeed, 10, 7, 3); }, {15, 25, 35, 45},
         false},
        {"a front fan is made in the same order",
         [](TaskManager* t) { FireBulletFanFront(3, t, 50, 60, 30, kSpeed, 10, 7, 3); }, {20, 30, 40}, true},
        {"n 0 makes nothing", [](TaskManager* t) { FireBulletFan(0, t, 50, 60, 30, kSpeed, 10, 7, 3); }, {}, false},
        {"n below 0 makes nothing", [](TaskManager* t) { FireBulletFanFront(-3, t, 50, 60, 30, kSpeed, 10, 7, 3); },
         {}, true},
        {"a null manager makes nothing",
         [](TaskManager*) {
             // The lambda ignores the manager it is given and passes null to three spawners in
             // turn. The empty angle list then requires that the older bullet is still alone in
             // the layer.
             FireBulletFan(3, nullptr, 50, 60, 30, kSpeed, 10, 7, 3);
             FireAimedDelayBulletFan(3, nullptr, 50, 60, 0, 0, kSpeed, 1, 10, 7);
             FireDelayBullet(nullptr, 50, 60, 0, kSpeed, 1, 7, 0);
         },
         {}, false},
        {"aimed straight up: the centre is 270, not -90",
         [](TaskManager* t) { FireAimedBulletFan(3, t, 50, 60, 50, 10, kSpeed, 10, 7, 3); }, {260, 270, 280}, false},
        {"aimed up to the right: 315", [](TaskManager* t) { FireAimedBulletFanFront(1, t, 50, 60, 90, 20, kSpeed, 10, 7, 3); },
         {315}, true},
        {"aimed left", [](TaskManager* t) { FireAimedBulletFan(2, t, 50, 60, 10, 60, kSpeed, 20, 7, 3); }, {170, 190},
         false},
        {"aimed right: the fan itself is not wrapped",
         [](TaskManager* t) { FireAimedBulletFan(3, t, 50, 60, 90, 60, kSpeed, 10, 7, 3); }, {-10, 0, 10}, false},
        {"reflecting bullets with their bounces",
         [](TaskManager* t) { FireReverseBulletFan(2, t, 50, 60, 90, kSpeed, 30, 4, 7, 5); }, {75, 105}, false,
         Reverse, 5, 4},
        {"reflecting bullets at the front bounce once",
         [](TaskManager* t) { FireReverseBulletFanFront(3, t, 50, 60, 90, kSpeed, 30, 7, 5); }, {60, 90, 120}, true,
         Reverse, 5, 1},
        {"a two-speed bullet is type 9 at the front",
         [](TaskManager* t) { FireDelayBullet(t, 50, 60, 45, kSpeed, 1, 7, 12); }, {45}, true, Delay, 9, 0, 12},
        {"a delay below 0 counts as 0", [](TaskManager* t) { FireDelayBullet(t, 50, 60, 45, kSpeed, 1, 7, -4); },
         {45}, true, Delay, 9, 0, 0},
        {"a two-speed fan is type 8 with delay 8",
         [](TaskManager* t) { FireDelayBulletFan(2, t, 50, 60, 90, kSpeed, 1, 10, 7); }, {85, 95}, false, Delay, 8, 0,
         8},
        {"an aimed two-speed bullet",
         [](TaskManager* t) { FireAimedDelayBullet(t, 50, 60, 50, 90, kSpeed, 1, 7, 5); }, {90}, true, Delay, 9, 0, 5},
        {"an aimed two-speed fan",
         [](TaskManager* t) { FireAimedDelayBulletFan(3, t, 50, 60, 50, 10, kSpeed, 1, 5, 7); }, {265, 270, 275},
         false, Delay, 8, 0, 8},
        {"a type above 19 is still fired", [](TaskManager* t) { FireBulletFan(1, t, 50, 60, 0, kSpeed, 10, 7, 25); },
         {0}, false, Plain, 25},
    };
    for (const Case& c : cases) {
        ResetScene();
        // An older bullet already in the layer shows where the fan goes.
        Bullet* older = tasks().CreateBack<Bullet>(TaskLayer::EnemyBullet, 1.0f, 1.0f, 0.0f, 0.0f, 99, 0);
        // The older bullet has to be in the layer before this call, since its place afterwards
        // tells whether the fan was put at the front or at the back.
        c.fire(Tasks());
        std::vector<Bullet*> layer = Layer14();
        // The extra one is the older bullet. This is an ASSERT because the loop below indexes
        // c.angles by the bullet's position and would read past its end if too many bullets were
        // made.
        ASSERT_EQ(layer.size(), c.angles.size() + 1) << c.what;
        if (c.front) {
            EXPECT_EQ(layer.back(), older) << c.what << ": ahead of the older bullet";
            layer.pop_back();
            // Each front bullet is put ahead of the one made before it, so angles made as 20, 30,
            // 40 stand in the chain as 40, 30, 20, older. With the older bullet taken off,
            // reversing gives the order of making, which is how the table lists them.
            std::reverse(layer.begin(), layer.end());
        } else {
            EXPECT_EQ(layer.front(), older) << c.what << ": behind the older bullet";
            layer.erase(layer.begin());
        }
        for (std::size_t i = 0; i < layer.size(); ++i) {
            const Bullet& b = *layer[i];
            SCOPED_TRACE(std::string(c.what) + ", bullet " + std::to_string(i));
            EXPECT_TRUE(FliesAt(b, c.angles[i], kSpeed)) << "angle " << c.angles[i] << ": " << b.vx << ", " << b.vy;
            EXPECT_EQ(b.x, 50.0f);
            EXPECT_EQ(b.y, 60.0f);
            EXPECT_EQ(b.type, c.type);
            EXPECT_EQ(b.ownerSerialId, 7);
            EXPECT_EQ(b.frame, 0);
            EXPECT_EQ(b.anim, 0);
            EXPECT_EQ(b.timeScale, 1.0f);
            EXPECT_EQ(b.aimed, 0) << "aiming the fan does not mark the bullets";
            const auto* reverse = dynamic_cast<const ReverseBullet*>(&b);
            const auto* delay = dynamic_cast<const DelayBullet*>(&b);
            // ASSERT keeps the class checks strict before the fields of the subclass are read; a
            // plain bullet skips both blocks below.
            ASSERT_EQ(reverse != nullptr, c.kind == Reverse);
            ASSERT_EQ(delay != nullptr, c.kind == Delay);
            if (reverse != nullptr) {
                EXPECT_EQ(reverse->bounces, c.bounces);
            }
            if (delay != nullptr) {
                EXPECT_EQ(delay->delayFrame, c.delayFrame);
                // Every two-speed case in the table passes 1 as its second speed, so the expected
                // value is written here and not kept in the table.
                EXPECT_EQ(delay->secondSpeed, 1.0f);
            }
        }
    }
}

// Checks the raw chain order, which the table test above turns round before comparing. The bullets
// are made at 80, 90 and 100 degrees, so the last one made comes first.
TEST_F(Bullets, AFrontFanOfThreeStandsAheadOfOlderBulletsInReverseOrder) {
    Bullet* older = tasks().CreateBack<Bullet>(TaskLayer::EnemyBullet, 1.0f, 1.0f, 0.0f, 0.0f, 0, 0);
    FireBulletFanFront(3, Tasks(), 96, 20, 90, 1.0f, 10, 0, 2);
    const std::vector<Bullet*> layer = Layer14();
    ASSERT_EQ(layer.size(), 4u);
    EXPECT_TRUE(FliesAt(*layer[0], 100, 1.0f)) << "centre + 10 first";
    EXPECT_TRUE(FliesAt(*layer[1], 90, 1.0f));
    EXPECT_TRUE(FliesAt(*layer[2], 80, 1.0f));
    EXPECT_EQ(layer[3], older);
}

// A fan that runs out of room keeps its first bullets at the angles planned for the full count.
// Three bullets about 30 are planned at 20, 30 and 40; with room for two, 20 and 30 remain.
// Spreading the two evenly again would have given 25 and 35, which this test rejects.
TEST_F(Bullets, AFullPoolMidFanKeepsTheBulletsItCouldMakeAtTheirOwnAngles) {
    struct Case {
        const char* what;
        int room;
        bool front;
        std::vector<float> layer;  // the fan's bullets in layer order
    };
    const Case cases[] = {
        {"room for two of three, back", 2, false, {20, 30}},
        {"room for two of three, front", 2, true, {30, 20}},
        {"room for one", 1, false, {20}},
        {"no room", 0, true, {}},
    };
    for (const Case& c : cases) {
        ResetScene();
        // Room is measured in objects of Bullet's size, so the numbers in the table hold for plain
        // fans and would not carry over to a larger bullet class.
        LeaveRoomFor(sizeof(Bullet), c.room);
        if (c.front) {
            FireBulletFanFront(3, Tasks(), 50, 50, 30, 1.0f, 10, 0, 0);
        } else {
            FireBulletFan(3, Tasks(), 50, 50, 30, 1.0f, 10, 0, 0);
        }
        const std::vector<Bullet*> layer = Layer14();
        ASSERT_EQ(layer.size(), c.layer.size()) << c.what;
        for (std::size_t i = 0; i < layer.size(); ++i) {
            EXPECT_TRUE(FliesAt(*layer[i], c.layer[i], 1.0f)) << c.what << ", bullet " << i;
        }
        // The framework calls TearDown once more after the test body, so it must stand being run
        // repeatedly, and ResetScene must be able to start from a scene that was just torn down.
        TearDown();
    }
}

// The field is 192 by 144 and its edges count as inside: 191 + 1 = 192 lives, 191 + 1.001 dies.
// The test is made on the position after the move.
TEST_F(Bullets, ABulletLivesOnTheFieldsEdgesAndDiesJustPastThem) {
    struct Case {
        const char* what;
        float x, y, vx, vy;
        bool dies;
    };
    const Case cases[] = {
        {"at x = 192.0 exactly", 191, 72, 1, 0, false},   {"at x = 192.001", 191, 72, 1.001f, 0, true},
        {"at x = 0 exactly", 1, 72, -1, 0, false},        {"at x = -0.001", 1, 72, -1.001f, 0, true},
        {"at y = 144.0 exactly", 96, 143, 0, 1, false},   {"at y = 144.001", 96, 143, 0, 1.001f, true},
        {"at y = 0 exactly", 96, 1, 0, -1, false},        {"at y = -0.001", 96, 1, 0, -1.001f, true},
    };
    for (const Case& c : cases) {
        Bullet b(c.x, c.y, 0.0f, 0.0f, 0, 0);
        // The velocity is set directly because one built from an angle carries the rounding of
        // sine and cosine, which could push a bullet over an edge it should land on exactly.
        b.vx = c.vx;
        b.vy = c.vy;
        b.Update();
        EXPECT_EQ(b.state == TaskState::Dead, c.dies) << c.what;
        EXPECT_EQ(b.x, c.x + c.vx) << c.what << ": the move comes first";
        EXPECT_EQ(b.frame, 1) << c.what << ": the frame counts on the last frame too";
    }
}

// A scale of 0.25 turns the step of 2 into 0.5, and the update then puts the scale back to 1, so
// the next step is the full 2 and x reaches 52.5. Whoever wants a bullet slowed for longer must
// set the scale again before each update. A scale of 0 holds it still for one move.
TEST_F(Bullets, TheTimeScaleLastsOneMove) {
    Bullet b(50, 50, 0.0f, 2.0f, 0, 0);
    b.timeScale = 0.25f;
    b.Update();
    EXPECT_EQ(b.x, 50.5f);
    EXPECT_EQ(b.timeScale, 1.0f);
    b.Update();
    EXPECT_EQ(b.x, 52.5f);
    ReverseBullet r(50, 50, 0.0f, 2.0f, 0, 0, 1);
    r.timeScale = 0.0f;
    r.Update();
    EXPECT_EQ(r.x, 50.0f);
    EXPECT_EQ(r.timeScale, 1.0f);
}

// Each axis looks ahead by the full velocity before the move. If that would leave the field and a
// bounce is left, the velocity is reversed and one bounce is spent: from x = 1 with vx = -2 the
// next x would be -1, so vx becomes 2 and x becomes 3. With no bounce left the bullet still makes
// the move and then dies.
TEST_F(Bullets, AReflectingBulletBouncesWhileItHasBouncesAndDiesAfterItsLastMove) {
    struct Case {
        const char* what;
        float x, y, vx, vy;
        std::uint8_t bounces;
        float timeScale;
        float afterX, afterY, afterVx, afterVy;
        std::uint8_t afterBounces;
        bool dies;
    };
    // The x axis is handled before y, which decides who gets a single bounce in a corner. In the
    // time scale case the look-ahead sees 2 - 3 = -1 and ends the bullet, although the scaled move
    // of -0.75 only takes it to 1.25, still inside the field.
    const Case cases[] = {
        {"no bounce left: it dies after the move", 1, 72, -2, 0, 0, 1, -1, 72, -2, 0, 0, true},
        {"the left edge reverses vx", 1, 72, -2, 0, 1, 1, 3, 72, 2, 0, 0, false},
        {"the right edge", 191, 72, 2, 0, 1, 1, 189, 72, -2, 0, 0, false},
        {"the top edge reverses vy", 50, 1, 0, -2, 1, 1, 50, 3, 0, 2, 0, false},
        {"the bottom edge", 50, 143, 0, 2, 3, 1, 50, 141, 0, -2, 2, false},
        {"a corner takes a bounce on each axis", 1, 1, -2, -2, 2, 1, 3, 3, 2, 2, 0, false},
        {"a corner with one bounce: x takes it, y ends it", 1, 1, -2, -2, 1, 1, 3, -1, 2, -2, 0, true},
        {"landing on the edge is no crossing", 190, 72, 2, 0, 0, 1, 192, 72, 2, 0, 0, false},
        {"the look-ahead ignores the time scale", 2, 72, -3, 0, 0, 0.25f, 1.25f, 72, -3, 0, 0, true},
    };
    for (const Case& c : cases) {
        ReverseBullet b(c.x, c.y, 0.0f, 0.0f, 0, 0, c.bounces);
        b.vx = c.vx;
        b.vy = c.vy;
        b.timeScale = c.timeScale;
        b.Update();
        EXPECT_EQ(b.x, c.afterX) << c.what;
        EXPECT_EQ(b.y, c.afterY) << c.what;
        EXPECT_EQ(b.vx, c.afterVx) << c.what;
        EXPECT_EQ(b.vy, c.afterVy) << c.what;
        EXPECT_EQ(b.bounces, c.afterBounces) << c.what;
        EXPECT_EQ(b.state == TaskState::Dead, c.dies) << c.what;
        EXPECT_EQ(b.frame, 1) << c.what;
    }

    // One bounce at the left edge, then the flight to the right edge, where
    // the next crossing ends it.
    ReverseBullet b(2, 72, 180.0f, 3.0f, 0, 0, 1);
    // The sine of 180 degrees need not come out as exactly 0 in floating point, so vy is cleared
    // to keep the flight level.
    b.vy = 0.0f;
    int updates = 0;
    // The cap of 200 ends the loop if the bullet fails to die; the count checked below would then
    // be wrong and the test fails instead of hanging.
    while (b.state != TaskState::Dead && updates < 200) {
        b.Update();
        ++updates;
        if (updates == 1) {
            EXPECT_EQ(b.vx, 3.0f);
            EXPECT_EQ(b.x, 5.0f);
        }
    }
    // The first update bounces and reaches 5. Another 62 steps of 3 reach 191 at update 63, and
    // update 64 looks ahead to 194, has no bounce left, moves there and dies.
    EXPECT_EQ(updates, 64) << "x runs 5, 8, ... 191, then 194 on its last frame";
    EXPECT_EQ(b.x, 194.0f);
}

// The expected angles are those of a shot at the target's mirror image above the top edge, at (tx,
// -ty). From (96, 50) to a target at (196, 50) that is 100 across and 100 up, hence -45. The
// result stays negative here, unlike the aimed fans, which give 270 for straight up.
TEST_F(Bullets, TheMirrorAimReachesTheTargetAfterOneBounceOffTheTop) {
    EXPECT_EQ(MirrorAimAngle(96, 50, 96, 50), -90.0f) << "straight up at the target's own column";
    EXPECT_EQ(MirrorAimAngle(196, 50, 96, 50), -45.0f);
    struct Case {
        float tx, ty, x, y;
    };
    for (const Case c : {Case{40, 60, 96, 100}, Case{150, 20, 30, 130}, Case{96, 100, 96, 130}}) {
        SCOPED_TRACE(std::to_string(c.tx) + ", " + std::to_string(c.ty));
        // The low speed keeps the error small. The bullet turns before it would cross the top, up
        // to one step short of the edge, so its path comes down slightly off the ideal line; the
        // tolerance of 1.5 on x allows for that.
        ReverseBullet b(c.x, c.y, MirrorAimAngle(c.tx, c.ty, c.x, c.y), 0.5f, 0, 0, 1);
        EXPECT_LT(b.vy, 0.0f) << "fired upward";
        // Down again after the bounce, it crosses the target's row near it.
        float lastY = b.y;
        bool crossed = false;
        for (int i = 0; i < 2000 && b.state != TaskState::Dead && !crossed; ++i) {
            lastY = b.y;
            b.Update();
            // A downward velocity means the bounce has happened. Comparing the rows before and
            // after the update catches the crossing even when no frame lands exactly on the
            // target's row.
            crossed = b.vy > 0.0f && lastY < c.ty && b.y >= c.ty;
        }
        ASSERT_TRUE(crossed);
        EXPECT_EQ(b.bounces, 0);
        EXPECT_NEAR(b.x, c.tx, 1.5f);
    }
}

// The delay is the number of updates made at the first speed: with 4, updates one to four keep it
// and the fifth switches. The switch takes the heading from the current velocity, not from the
// angle the bullet was fired at, which is why a bullet at rest heads right (angle 0) even though
// it was fired at 45.
TEST_F(Bullets, ATwoSpeedBulletTakesItsSecondSpeedAlongItsHeadingAtItsDelayFrame) {
    struct Case {
        const char* what;
        float angle, speed;
        std::int32_t delay;
        int updatesAtFirstSpeed;
        float secondVx, secondVy;  // the velocity it then takes
    };
    // The straight-down case repeats the trip from velocity to angle and back, because the cosine
    // of 90 degrees need not be exactly 0 and vx is compared exactly.
    const Case cases[] = {
        {"delay 0 takes it in the first update", 0, 1, 0, 0, 3, 0},
        {"a delay below 0 counts as 0", 0, 1, -7, 0, 3, 0},
        {"delay 4: four updates at the first speed", 0, 1, 4, 4, 3, 0},
        {"straight down", 90, 1, 1, 1, CosDeg(Atan2Deg(1, CosDeg(90))) * 3, 3},
        {"standing still, it heads right", 45, 0, 2, 2, 3, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        FireDelayBullet(Tasks(), 96, 72, c.angle, c.speed, 3.0f, 0, c.delay);
        const std::vector<Bullet*> layer = Layer14();
        ASSERT_EQ(layer.size(), 1u) << c.what;
        Bullet& b = *layer[0];
        const Velocity first = VelocityFromAngle(c.angle, c.speed);
        for (int i = 0; i < c.updatesAtFirstSpeed; ++i) {
            b.Update();
            EXPECT_EQ(b.vx, first.vx) << c.what << ", update " << i;
            EXPECT_EQ(b.vy, first.vy) << c.what << ", update " << i;
        }
        // Taken just before the switching update, so the check below shows that the new speed
        // already applies to that update's own move.
        const float x = b.x;
        b.Update();
        EXPECT_EQ(b.vx, c.secondVx) << c.what;
        EXPECT_EQ(b.vy, c.secondVy) << c.what;
        EXPECT_EQ(b.x, x + c.secondVx) << c.what << ": it moves at the new speed in that update";
        b.Update();
        EXPECT_EQ(b.vx, c.secondVx) << c.what << ": once";
    }
}

// The sprite table, row by row: the first cell, the size, how the cell moves
// and the animation modulus.
TEST_F(Bullets, TheSpriteTableGivesEveryTypesCellsAndAnimation) {
    // Anim moves one cell to the right per draw and HalfAnim one per two draws. HalfTurn picks the
    // column by heading and does not animate. FullTurn picks the column by heading and the row by
    // the animation, so type 9 with modulus 6 runs down three rows: y = 256, 272, 288.
    enum Step { Anim, HalfAnim, HalfTurn, FullTurn };
    struct Row {
        std::uint8_t type;
        int size, x, y;
        Step step;
        int modulo;  // 0: no animation
    };
    const Row rows[] = {
        {0, 16, 256, 16, Anim, 16},    {1, 16, 0, 16, Anim, 16},      {2, 8, 384, 0, HalfAnim, 8},
        {3, 16, 64, 0, HalfAnim, 8},   {4, 16, 0, 0, HalfAnim, 8},    {5, 16, 128, 0, HalfAnim, 8},
        {6, 16, 192, 0, HalfAnim, 8},  {7, 8, 384, 8, HalfTurn, 0},   {8, 8, 416, 0, HalfAnim, 8},
        {9, 16, 512, 256, FullTurn, 6}, {10, 16, 768, 80, Anim, 16},  {11, 16, 512, 80, Anim, 16},
        {12, 8, 896, 64, HalfAnim, 8}, {13, 16, 576, 64, HalfAnim, 8}, {14, 16, 512, 64, HalfAnim, 8},
        {15, 16, 640, 64, HalfAnim, 8}, {16, 16, 704, 64, HalfAnim, 8}, {17, 8, 896, 72, HalfTurn, 0},
        {18, 8, 928, 64, HalfAnim, 8}, {19, 16, 512, 304, FullTurn, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type));
        Bullet b(96, 72, 0.0f, 0.0f, 0, r.type);
        // The bullet was built with speed 0, so a velocity is set to give the heading types a
        // definite direction. Heading 0 selects their first column, which is what the table lists.
        b.vx = 1.0f;  // heading exactly 0
        b.vy = 0.0f;
        // Frames 0 and 1 show the birth flash and leave the animation alone, so the bullet has to
        // be past them for the table to apply.
        b.frame = 2;
        ClearScreen();
        // Every step of the animation, then back to the start.
        const int steps = r.modulo == 0 ? 3 : r.modulo;
        // Types without animation are drawn three times as well, to show that their counter stays
        // at 0.
        for (int a = 0; a < steps; ++a) {
            const int anim = r.modulo == 0 ? 0 : a;
            ASSERT_EQ(b.anim, anim);
            int x = r.x, y = r.y;
            if (r.step == Anim) x += r.size * anim;
            if (r.step == HalfAnim) x += r.size * (anim / 2);
            if (r.step == FullTurn) y += r.size * (anim / 2);
            // Cell has to be read before Draw, since Draw is what advances the animation counter.
            const std::optional<SheetCell> cell = b.Cell();
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(cell->x, x) << "anim " << anim;
            EXPECT_EQ(cell->y, y) << "anim " << anim;
            EXPECT_EQ(cell->w, r.size);
            EXPECT_EQ(cell->h, r.size);
            b.Draw();
            // The screen x is the field x less the scroll of 16, so the centre at 96 is drawn at
            // 80; half the cell size comes off both axes to reach the corner.
            EXPECT_TRUE(ScreenShows(gs.commonSheet, x, y, r.size, r.size, 80 - r.size / 2, 72 - r.size / 2))
                << "drawn centred, anim " << anim;
        }
        EXPECT_EQ(b.anim, 0) << "the modulus brings it round";
    }
}

// Both layouts have cells 11.25 degrees wide, 16 over 180 or 32 over 360, with cell 0 covering
// about -5.6 to 5.6. So 6 degrees is already cell 1, and -6 wraps to the last cell, 15 or 31. Over
// a half turn opposite headings share a cell, so 174 gives the same cell as -6.
TEST_F(Bullets, TheHeadingTypesPickTheirCellByTheDirectionOfFlight) {
    struct Case {
        std::uint8_t type;
        float vx, vy;
        int cell;  // counted from the type's first cell
    };
    const Case cases[] = {
        // 16 cells over a half turn, centred on their headings.
        {7, 1, 0, 0},
        {7, 0, 1, 8},
        {7, -1, 0, 0},
        {7, 0, -1, 8},
        {7, CosDeg(6.0f), SinDeg(6.0f), 1},
        {7, CosDeg(-6.0f), SinDeg(-6.0f), 15},
        {7, CosDeg(174.0f), SinDeg(174.0f), 15},
        {17, 0, 1, 8},
        // 32 cells over a full turn.
        {9, 1, 0, 0},
        {9, 0, 1, 8},
        {9, -1, 0, 16},
        {9, 0, -1, 24},
        {9, CosDeg(-6.0f), SinDeg(-6.0f), 31},
        {19, -1, 0, 16},
    };
    for (const Case& c : cases) {
        Bullet b(96, 72, 0.0f, 0.0f, 0, c.type);
        b.vx = c.vx;
        b.vy = c.vy;
        const int size = c.type == 7 || c.type == 17 ? 8 : 16;
        const int firstX = c.type == 7 ? 384 : c.type == 17 ? 896 : 512;
        // Only the column is compared; types 9 and 19 start at the same x and differ by row, which
        // the sprite table test covers.
        EXPECT_EQ(b.Cell()->x, firstX + size * c.cell) << "type " << int(c.type) << " heading " << c.vx << ", " << c.vy;
    }
}

// The flag changes the type that is shown, 3 to 13, and leaves the bullet's own type alone. Both
// pictures share one animation counter that advances on each draw, so after draws at anim 0, 1 and
// 2 the bullet returns to type 3's cells at anim 3, column 64 + 16 = 80.
TEST_F(Bullets, AnAimedBulletIsDrawnFromTheAssistCellsWhileTheFlagLasts) {
    Bullet b(100.5f, 60.7f, 0.0f, 0.0f, 0, 3);
    b.frame = 2;
    const int left = 76;  // trunc(100.5 - 16 - 8)
    const int top = 52;   // trunc(60.7 - 8)
    b.Draw();
    EXPECT_TRUE(ScreenShows(gs.commonSheet, 64, 0, 16, 16, left, top)) << "type 3";
    b.aimed = 1;
    EXPECT_EQ(b.ShownType(), 13);
    b.Draw();
    EXPECT_TRUE(ScreenShows(gs.commonSheet, 576, 0 + 64, 16, 16, left, top)) << "type 13's cell, anim 1";
    b.Draw();
    EXPECT_TRUE(ScreenShows(gs.commonSheet, 592, 64, 16, 16, left, top)) << "type 13's second cell at anim 2";
    b.aimed = 0;
    b.Draw();
    EXPECT_TRUE(ScreenShows(gs.commonSheet, 80, 0, 16, 16, left, top)) << "type 3 again, anim 3";
    Bullet assist(100.5f, 60.7f, 0.0f, 0.0f, 0, 15);
    assist.aimed = 1;
    EXPECT_EQ(assist.ShownType(), 15) << "only types below 10 turn";
    // The shake and the scroll move the picture.
    play().scroll = 10.0f;
    play().shakeX = 1.5f;
    play().shakeY = -2.25f;
    ClearScreen();
    // Back to the first cell, so that only the position differs from the first draw of this test.
    b.anim = 0;
    b.Draw();
    EXPECT_TRUE(ScreenShows(gs.commonSheet, 64, 0, 16, 16, 81, 54)) << "trunc(100.5 - 11.5 - 8), trunc(60.7 + 2.25 - 8)";
}

TEST_F(Bullets, TheFirstTwoFramesShowTheBirthFlashAndTypesAbove19ShowNothing) {
    Bullet b(96, 72, 90.0f, 1.0f, 0, 0);
    for (int frame = 0; frame < 2; ++frame) {
        ClearScreen();
        b.frame = frame;
        b.Draw();
        // Heading 90: cell 8 of the strip at (0, 64), on one of its three rows.
        bool flash = false;
        for (int row = 0; row < 3; ++row) {
            flash = flash || ScreenShows(gs.commonSheet, 128, 64 + 16 * row, 16, 16, 72, 64);
        }
        EXPECT_TRUE(flash) << "frame " << frame;
        EXPECT_EQ(b.anim, 0) << "the animation waits for the sprite";
    }
    // Such a bullet is still fired, as the fan table shows with type 25; it just has no cell,
    // draws nothing and does not animate.
    Bullet hidden(96, 72, 0.0f, 1.0f, 0, 20);
    hidden.frame = 2;
    ClearScreen();
    hidden.Draw();
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_EQ(hidden.anim, 0);
    EXPECT_FALSE(hidden.Cell().has_value());
}

TEST_F(Bullets, EachBulletKindHitsTheShipByItsOwnTest) {
    CollisionRects<float, 1> ship;
    // The box is relative to the ship's position, so with the ship at (100, 100) it spans 96 to
    // 104 on both axes. For point bullets the left and top edges belong to it and the right and
    // bottom ones do not.
    ship.rects[0] = {-4.0f, -4.0f, 4.0f, 4.0f};
    struct Case {
        const char* what;
        std::function<BulletBase*(TaskManager&)> make;
        bool hits;
    };
    const auto plain = [](float x, float y) {
        return [x, y](TaskManager& t) { return t.CreateBack<Bullet>(14, x, y, 0.0f, 0.0f, 0, 0); };
    };
    // The lightning box reaches 2 units from the bullet's centre here: at x = 106 its left side is
    // at 104 and merely touches, while at 105.9 it reaches 103.9 and overlaps.
    const auto lightning = [](float x, float y) {
        return [x, y](TaskManager& t) { return t.CreateBack<LightningBullet>(14, x, y, 0.0f, 0.0f, 0); };
    };
    const Case cases[] = {
        {"a point on the left edge is in", plain(96, 100), true},
        {"a point on the top edge is in", plain(100, 96), true},
        {"a point on the right edge is out", plain(104, 100), false},
        {"a point just inside the bottom", plain(100, 103.99f), true},
        {"a lightning box that only touches", lightning(106, 100), false},
        {"a lightning box that overlaps", lightning(105.9f, 100), true},
        {"a lightning box touching from above", lightning(100, 94), false},
        {"a homing bullet is a point",
         [](TaskManager& t) { return t.CreateBack<HomingBullet>(14, 103.5f, 100.0f, 0.0f, 0.0f, 0, 0, 0); }, true},
    };
    for (const Case& c : cases) {
        ResetScene();
        BulletBase* b = c.make(tasks());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->HitTest(100.0f, 100.0f, &ship), c.hits) << c.what;
    }
}

// Plain and lightning bullets skip the sparks at 640 tasks but still leave the flash. Homing
// bullets make both regardless, and the power version makes a pair for each of its ten points.
TEST_F(Bullets, AnErasedBulletLeavesItsFlashAndSparksWhileTheTaskCountAllows) {
    struct Case {
        const char* what;
        std::function<BulletBase*(TaskManager&)> make;
        bool busy;  // 640 tasks alive
        int flashes, sparks;
        float heading;  // the sparks' direction
    };
    const auto plain = [](TaskManager& t) { return t.CreateBack<Bullet>(14, 60.0f, 40.0f, 90.0f, 2.0f, 0, 4); };
    const auto lightning = [](TaskManager& t) {
        LightningBullet* b = t.CreateBack<LightningBullet>(14, 60.0f, 40.0f, 90.0f, 2.0f, 0);
        // The velocity points to 90 and the stored heading to 30, so the direction of the sparks
        // shows which of the two Erase used.
        b->heading = 30.0f;  // the stored heading, not the velocity's
        return b;
    };
    const auto homing = [](TaskManager& t) {
        HomingBullet* b = t.CreateBack<HomingBullet>(14, 60.0f, 40.0f, 90.0f, 2.0f, 5, 5, 0);
        b->heading = 30.0f;
        return b;
    };
    const auto power = [](TaskManager& t) {
        return t.CreateBack<HomingBulletPower>(14, 60.0f, 40.0f, 30.0f, 2.0f, 5, 5, 0);
    };
    // Worked out from the velocity in the same way as a plain bullet's heading, so rounding in the
    // trip through sine and cosine does not count against it.
    const float down = Atan2Deg(VelocityFromAngle(90.0f, 2.0f).vy, VelocityFromAngle(90.0f, 2.0f).vx);
    const Case cases[] = {
        {"a plain bullet", plain, false, 1, 1, down},
        {"a plain bullet at 640 tasks keeps only its flash", plain, true, 1, 0, down},
        {"a lightning bullet", lightning, false, 1, 1, 30.0f},
        {"a lightning bullet at 640 tasks", lightning, true, 1, 0, 30.0f},
        {"a homing bullet ignores the task count", homing, true, 1, 1, 30.0f},
        {"a homing tail leaves one of each per point", power, true, 10, 10, 30.0f},
    };
    for (const Case& c : cases) {
        ResetScene();
        BulletBase* b = c.make(tasks());
        // Filled after the bullet is made, so the 640 tasks include the bullet being erased.
        if (c.busy) FillTasksTo(640);
        b->Erase();
        EXPECT_EQ(b->state, TaskState::Dead) << c.what;
        EXPECT_EQ(CountOf<BulletEraseEffect>(TaskLayer::Effect), c.flashes) << c.what;
        EXPECT_EQ(CountOf<BulletEraseParticle>(TaskLayer::Effect), c.sparks) << c.what;
        const auto* flash = FirstOf<BulletEraseEffect>(TaskLayer::Effect);
        ASSERT_NE(flash, nullptr) << c.what;
        EXPECT_EQ(flash->x, 60.0f) << c.what;
        EXPECT_EQ(flash->y, 40.0f) << c.what;
        EXPECT_EQ(flash->vx, b->vx) << c.what;
        EXPECT_EQ(flash->vy, b->vy) << c.what;
        if (c.sparks > 0) {
            const auto* sparks = dynamic_cast<BulletEraseParticle*>(tasks().FirstInLayer(TaskLayer::Effect));
            ASSERT_NE(sparks, nullptr) << c.what << ": the sparks are made last, in front";
            for (const Particle& p : sparks->sparks) {
                EXPECT_EQ(p.x, 60.0f);
                const float a = Atan2Deg(p.vy, p.vx);
                float off = a - c.heading;
                // Brings the difference into -180 to 180. With heading 30, a spark at -170 gives
                // -200, which becomes 160; without this, directions on either side of the half
                // turn would look further apart than they are.
                off = off > 180.0f ? off - 360.0f : off < -180.0f ? off + 360.0f : off;
                EXPECT_LE(std::fabs(off), 30.001f) << c.what << ": within 30 degrees of the heading";
                EXPECT_LE(std::hypot(p.vx, p.vy), 8.0001f);
                // The sparks start at different ages below 17, so they do not all run out
                // together.
                EXPECT_LT(p.frame, 17);
            }
        }
    }
    // Erasing an unlinked bullet makes nothing but still ends it.
    Bullet loose(10, 10, 0.0f, 1.0f, 0, 0);
    loose.Erase();
    EXPECT_EQ(loose.state, TaskState::Dead);
}

TEST_F(Bullets, TheEraseFlashDriftsThroughItsEightCellsAndTheSparksFadeOut) {
    BulletEraseEffect* flash = tasks().CreateBack<BulletEraseEffect>(TaskLayer::Effect, 96.0f, 72.0f, 2.0f, 0.0f);
    float x = 96.0f, vx = 2.0f;
    for (int update = 1; update <= 24; ++update) {
        DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
        const int frame = update - 1;
        // Eight cells of three frames each make the 24 updates: frames 0 to 2 show the first cell
        // and 21 to 23 the last. The position is truncated after the scroll and half a cell are
        // taken off.
        EXPECT_TRUE(ScreenShows(gs.commonSheet, 256 + 16 * (frame / 3), 0, 16, 16, static_cast<int>(x - 16 - 8), 64))
            << "frame " << frame;
        EXPECT_EQ(flash->state, TaskState::Running);
        flash->Update();
        // The order matters for the exact comparison: the flash moves by the current velocity
        // first and is slowed by 0.95 afterwards.
        x += vx;
        vx *= 0.95f;
        EXPECT_EQ(flash->x, x);
    }
    EXPECT_EQ(flash->state, TaskState::Dead) << "after 24 updates";

    BulletEraseParticle sparks(96.0f, 72.0f, 0.0f);
    // The constructor gives the sparks differing start ages, so they are set to 0 to make the
    // lifetime a fixed number.
    for (Particle& p : sparks.sparks) p.frame = 0;
    // One spark starts far ahead and is past 32 after the first update. The effect must still last
    // until the others get there, and this spark goes on counting to 31 + 32 = 63.
    sparks.sparks[3].frame = 31;
    for (int update = 1; update <= 32; ++update) {
        ClearScreen();
        sparks.Draw();
        const std::vector<int> colours = ColourCounts();
        // The two counts together fill the whole 160 by 144 screen, so no pixel has another
        // colour. The sum also holds on frames where few sparks or none are lit.
        EXPECT_EQ(colours[0] + colours[1], 160 * 144) << "colour 1 only";
        ASSERT_EQ(sparks.state, TaskState::Running) << update;
        sparks.Update();
    }
    EXPECT_EQ(sparks.state, TaskState::Dead) << "after 32 updates";
    EXPECT_EQ(sparks.sparks[3].frame, 63);
}

}  // namespace
