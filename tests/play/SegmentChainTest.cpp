// Jointed limbs: the joints from the base, bending at a joint, and the
// reaching step of an arm of five.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "play/SegmentChain.h"

namespace {

struct Joint {
    float x, y;
};

template <std::int32_t N>
std::vector<Joint> JointsOf(const SegmentChain<N>& chain) {
    std::vector<Joint> out;
    for (const ChainSegment& s : chain.segments) out.push_back({s.x, s.y});
    return out;
}

template <std::int32_t N>
std::vector<float> AnglesOf(const SegmentChain<N>& chain) {
    std::vector<float> out;
    for (const ChainSegment& s : chain.segments) out.push_back(s.angle);
    return out;
}

// An arm of five from its segments' angles and a length of 10 each.
SegmentChain<5> Arm(std::vector<float> angles) {
    SegmentChain<5> arm;
    for (int k = 0; k < 5; ++k) {
        arm.segments[k].angle = angles[k];
        arm.segments[k].length = 10.0f;
    }
    return arm;
}

TEST(SegmentChain, TheJointsFollowFromTheBaseByAbsoluteAngles) {
    SegmentChain<3> chain;
    EXPECT_EQ(chain.segments[1].length, 0.0f) << "a new segment is all zeros";
    chain.segments[0] = {0, 0, 0.0f, 10.0f};
    chain.segments[1] = {0, 0, 90.0f, 20.0f};
    chain.segments[2] = {0, 0, 45.0f, 99.0f};  // the tip's angle and length play no part
    chain.UpdateJoints(50, 50);
    const std::vector<Joint> joints = JointsOf(chain);
    EXPECT_EQ(joints[0].x, 50.0f);
    EXPECT_EQ(joints[0].y, 50.0f);
    EXPECT_EQ(joints[1].x, 60.0f);
    EXPECT_EQ(joints[1].y, 50.0f);
    EXPECT_EQ(joints[2].x, 60.0f);
    EXPECT_EQ(joints[2].y, 70.0f);

    // Absolute, not relative: the second segment's direction alone places
    // the tip, whatever the first does.
    chain.segments[0].angle = 180.0f;
    chain.UpdateJoints(50, 50);
    EXPECT_EQ(chain.segments[2].x, 40.0f);
    EXPECT_EQ(chain.segments[2].y, 70.0f);
}

TEST(SegmentChain, BendingAtAJointTurnsEverySegmentFromThereOut) {
    struct Case {
        const char* what;
        std::int32_t i;
        bool done;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {"from joint 1", 1, true, {10, 50, 60}},
        {"from the base", 0, true, {40, 50, 60}},
        {"the tip alone", 2, true, {10, 20, 60}},
        {"past the end changes nothing", 3, false, {10, 20, 30}},
        {"far past the end", 1000, false, {10, 20, 30}},
        {"before the start changes nothing", -1, false, {10, 20, 30}},
        {"far before the start", -2147483647 - 1, false, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SegmentChain<3> chain;
        chain.segments[0].angle = 10;
        chain.segments[1].angle = 20;
        chain.segments[2].angle = 30;
        EXPECT_EQ(chain.AddAngleFrom(c.i, 30.0f), c.done) << c.what;
        EXPECT_EQ(AnglesOf(chain), c.angles) << c.what;
    }
    SegmentChain<11> tentacle;
    EXPECT_TRUE(tentacle.AddAngleFrom(10, 1.0f));
    EXPECT_FALSE(tentacle.AddAngleFrom(11, 1.0f));
    EXPECT_EQ(tentacle.segments[10].angle, 1.0f);
    SegmentChain<4> shortTentacle;
    EXPECT_FALSE(shortTentacle.AddAngleFrom(4, 1.0f));
}

TEST(SegmentChain, BendingMovesTheOuterLimbRigidly) {
    SegmentChain<4> limb;
    for (ChainSegment& s : limb.segments) s.length = 10.0f;
    limb.UpdateJoints(0, 0);
    ASSERT_TRUE(limb.AddAngleFrom(1, 90.0f));
    limb.UpdateJoints(0, 0);
    EXPECT_EQ(limb.segments[1].x, 10.0f) << "the joint itself stays";
    EXPECT_NEAR(limb.segments[3].x, 10.0f, 1e-5f);
    EXPECT_NEAR(limb.segments[3].y, 20.0f, 1e-5f) << "the rest points down";
}

TEST(UpdateArm, ReachesFromTheOutermostSegmentInwardUntilOnePointsAtTheTarget) {
    // The angles after one step, worked out by hand. A segment that turns
    // carries every segment outside it by the same difference of its
    // angle, so the outer angles may leave [0, 360).
    struct Case {
        const char* what;
        std::vector<float> angles;
        float tx, ty, maxTurn;
        std::vector<float> after;  // segments 0 to 3
        float tolerance;
    };
    const Case cases[] = {
        // The outer segment already points at the target: the pass stops
        // there, though the inner ones point elsewhere.
        {"a straight target turns nothing", {90, 0, 90, 0, 0}, 100, 20, 5, {90, 0, 90, 0}, 0},
        {"the outer segment reaches it within its turn", {90, 0, 90, 20, 0}, 100, 20, 30, {90, 0, 90, 0}, 0},
        // 20 turns to 15 and 90 to 85, both still off; segment 1 turns 5 of
        // the 5.7 degrees it needs, carries the others back and ends it.
        {"out of the outer segment's reach, the inner ones turn too", {90, 0, 90, 20, 0}, 100, 20, 5,
         {90, 5, 90, 15}, 0},
        // A target above gives a negative direction, which the plain
        // difference never brings within a degree of an angle in [0, 360):
        // every segment turns to 355 and carries the outer ones by 355.
        {"a target above turns all four", {0, 0, 0, 0, 0}, 100, -60, 5, {355, 710, 1065, 1420}, 0},
        // The outer segment points at it (319.4 = -40.6) and still the pass
        // goes on: 323.13, 326.31 and 329.04 at the inner joints.
        {"even when the outer one reaches it", {0, 0, 0, 350, 0}, 100, -60, 90,
         {329.036f, 655.346f, 978.476f, 1297.875f}, 0.01f},
        {"maxTurn 0 turns nothing", {0, 0, 0, 0, 0}, 100, -60, 0, {0, 0, 0, 0}, 0},
        {"maxTurn 0 on a bent arm", {90, 0, 90, 20, 0}, 100, 20, 0, {90, 0, 90, 20}, 0},
    };
    for (const Case& c : cases) {
        SegmentChain<5> arm = Arm(c.angles);
        arm.UpdateJoints(0, 0);
        SegmentChain<5> joints = arm;
        UpdateArm(arm, 0, 0, c.tx, c.ty, c.maxTurn);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(arm.segments[k].angle, c.after[k], c.tolerance) << c.what << ", segment " << k;
        }
        EXPECT_EQ(arm.segments[4].angle, c.angles[4]) << c.what << ": the tip's own angle is no segment's";
        if (c.maxTurn == 0) {
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(arm.segments[k].x, joints.segments[k].x) << c.what << ", joint " << k;
                EXPECT_EQ(arm.segments[k].y, joints.segments[k].y) << c.what << ", joint " << k;
            }
        }
    }
}

TEST(UpdateArm, TurningASegmentSwingsTheOuterOnesAboutItsStart) {
    SegmentChain<5> arm = Arm({0, 0, 0, 0, 0});
    // 6.5 degrees below the outer segment: it turns 5 and misses by more
    // than a degree; segment 2 needs 5.7, turns 5, carries it and stops.
    UpdateArm(arm, 0, 0, 100, 8, 5);
    const std::vector<float> angles = AnglesOf(arm);
    EXPECT_EQ(angles[0], 0.0f);
    EXPECT_EQ(angles[1], 0.0f);
    EXPECT_EQ(angles[2], 5.0f);
    EXPECT_EQ(angles[3], 10.0f) << "its own turn and segment 2's";
    EXPECT_EQ(arm.segments[3].x, 20.0f + CosDeg(5.0f) * 10.0f) << "joint 3 moved with segment 2";
    EXPECT_EQ(arm.segments[3].y, 0.0f + SinDeg(5.0f) * 10.0f);
    EXPECT_EQ(arm.segments[4].x, 40.0f) << "the tip keeps the joints computed first";
    EXPECT_EQ(arm.segments[4].y, 0.0f);
}

TEST(UpdateArm, RepeatedStepsLeaveTheOuterSegmentPointingAtTheTarget) {
    SegmentChain<5> arm = Arm({0, 0, 0, 0, 0});
    for (int frame = 0; frame < 200; ++frame) {
        UpdateArm(arm, 10, 10, 30, 45, 3);
    }
    arm.UpdateJoints(10, 10);
    const ChainSegment& outer = arm.segments[3];
    const float toTarget = Atan2Deg(45 - outer.y, 30 - outer.x);
    EXPECT_GT(toTarget, 0.0f);
    EXPECT_LT(std::fabs(NormalizeDegrees(outer.angle) - toTarget), 1.0f);
}

}  // namespace
