// The four stock courses of the small enemies, frame by frame through the
// game's update.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"

namespace {

// Plays small enemies through whole game frames and compares their recorded motion with the same
// arithmetic redone in the test. Fly steps the game and stores a Sample after each step, so sample
// 0 already includes one update and the starting velocity has to be read before Fly is called.
// TurnFrames reduces the samples to the frames on which the velocity changed, and Range writes the
// expected frames. Much of the comparison is exact float equality, so the expected values must be
// computed in the same order of operations as the game uses.
struct Sample {
    std::int32_t state, count;
    float x, y, vx, vy, angle;
};

class Steering : public PlaySceneFixture {
protected:
    // The enemy after each of the next frames.
    std::vector<Sample> Fly(SceneEnemyBase* e, int frames) {
        std::vector<Sample> samples;
        for (int i = 0; i < frames; ++i) {
            Step();
            samples.push_back({e->state, e->count, e->x, e->y, e->vx, e->vy, e->angle});
        }
        return samples;
    }
    static float Speed(const Sample& s) { return std::sqrt(s.vx * s.vx + s.vy * s.vy); }
    // The frames (from 0) on which the velocity changed.
    static std::vector<int> TurnFrames(const std::vector<Sample>& samples, float vx0, float vy0) {
        std::vector<int> frames;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The first sample has no predecessor, so it is compared with the velocity the caller
            // read before flying. Any difference in either component counts, however small.
            const float px = i == 0 ? vx0 : samples[i - 1].vx;
            const float py = i == 0 ? vy0 : samples[i - 1].vy;
            if (samples[i].vx != px || samples[i].vy != py) frames.push_back(static_cast<int>(i));
        }
        return frames;
    }
    // Both ends are included: Range(10, 13) gives 10, 11, 12, 13, the four turning frames of a
    // curve with delay 10 and count 4.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
};

TEST_F(Steering, TheCurveTurnsFromItsDelayForCountFramesAtItsSpeedThenFliesStraight) {
    struct Case {
        const char* what;
        float angle, speed;
        std::int32_t delay, count;
        float turn;
        std::vector<int> turning;
        float endAngle;
    };
    // The end angle is the start angle plus count times turn: 90 + 4 * -2.5 = 80, and 180 + 20 *
    // -4.5 = 90. These steps are exact in binary, so the angle can be compared for equality. Delay
    // plus count must stay within the 60 frames flown.
    const Case cases[] = {
        {"count 0 flies straight for ever", 30, 2, 0, 0, 5, {}, 30},
        {"turn 3 for 30 frames ends 90 degrees round", 0, 1.5f, 0, 30, 3, Range(0, 29), 90},
        {"the delay holds the turn until frame 10", 90, 1, 10, 4, -2.5f, Range(10, 13), 80},
        {"a negative turn", 180, 1, 0, 20, -4.5f, Range(0, 19), 90},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneEnemyBase* e = playscene::AddCurveEnemy(tasks(), 96, 72, c.angle, c.speed, c.delay, c.count, c.turn, 100);
        // Read before the flight, because with delay 0 the first step already turns the enemy.
        const float vx0 = e->vx, vy0 = e->vy;
        float x = e->x, y = e->y;
        const std::vector<Sample> s = Fly(e, 60);
        EXPECT_EQ(TurnFrames(s, vx0, vy0), c.turning) << c.what;
        EXPECT_EQ(s.back().angle, c.endAngle) << c.what;
        EXPECT_EQ(s.back().state, EnemyBrainSmall::Curve) << c.what;
        EXPECT_EQ(s.back().count, 0) << c.what;
        EXPECT_NEAR(Speed(s.back()), c.speed, 1e-5f) << c.what;
        EXPECT_NEAR(std::atan2(s.back().vy, s.back().vx), std::atan2(SinDeg(c.endAngle), CosDeg(c.endAngle)), 1e-5)
            << c.what;
        // Adding up the recorded velocities in frame order repeats the game's own rounding. It
        // matches only if a frame sets its velocity first and then moves by the new value.
        for (const Sample& each : s) {
            x += each.vx;
            y += each.vy;
        }
        EXPECT_EQ(s.back().x, x) << c.what << ": every frame steps by that frame's velocity";
        EXPECT_EQ(s.back().y, y) << c.what;
    }
}

TEST_F(Steering, BrakeAndClimbBrakesForCountFramesThenClimbsToFourPixelsAFrame) {
    SceneEnemyBase* e = playscene::AddBrakingEnemy(tasks(), 96, 40, 90, 3, 20, false, 100);
    std::vector<Sample> s = Fly(e, 40);
    // Twenty separate multiplications, not one power, so that the rounding agrees with the enemy's
    // braking bit for bit.
    float braked = 3.0f;
    for (int i = 0; i < 20; ++i) braked *= 0.95f;
    EXPECT_EQ(s[19].vy, braked) << "0.95^20 of the start";
    EXPECT_NEAR(braked / 3.0f, 0.358f, 0.001f);
    EXPECT_EQ(s[19].count, 0);
    for (int i = 20; i < 40; ++i) {
        EXPECT_EQ(s[i].vy, s[i - 1].vy - 0.0125f) << "climbing, frame " << i;
        EXPECT_EQ(s[i].vx, s[19].vx) << i;
    }
    // The climb takes hundreds of frames; start it near its end, low in the
    // field, to see it reach -4 and hold there.
    e->y = 170;
    e->vy = -3.95f;
    s = Fly(e, 12);
    float previous = -3.95f;
    for (int i = 0; i < 12; ++i) {
        // Four steps of 0.0125 bring -3.95 to about -4, so rounding decides whether a fifth is
        // needed. Testing the previous value in float follows either outcome.
        const float expected = previous > -4.0f ? previous - 0.0125f : previous;
        EXPECT_EQ(s[i].vy, expected) << "frame " << i;
        previous = s[i].vy;
    }
    EXPECT_LE(s.back().vy, -4.0f);
    EXPECT_GT(s.back().vy, -4.0125f) << "held at its first value past -4";
    EXPECT_EQ(s.back().vy, s[6].vy);
    EXPECT_EQ(s.back().state, EnemyBrainSmall::BrakeAndClimb) << "it never leaves the state";
}

TEST_F(Steering, BrakeThenHomeBrakesElevenFramesAimsOnTheEleventhThenSteersEightyTwo) {
    SceneShip* ship = AddShip(150, 130);
    SceneEnemyBase* e = playscene::AddBrakingEnemy(tasks(), 40, 20, 0, 3, 20, true, 100);
    const float vx0 = e->vx, vy0 = e->vy;
    const std::vector<Sample> s = Fly(e, 100);
    // Ten frames at two a frame take the count from 20 to 0. Reaching 0 does not change the state
    // yet; that happens on the next frame.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s[i].state, EnemyBrainSmall::BrakeThenHome) << i;
        EXPECT_EQ(s[i].count, 18 - 2 * i) << "two a frame, " << i;
    }
    // The 11th frame: aimed at the ship, with one more braking step.
    EXPECT_EQ(s[10].state, EnemyBrainSmall::Home);
    EXPECT_EQ(s[10].count, -2);
    // The aim is taken before the frame's move, hence the enemy position of sample 9. The ship's
    // position is read after the whole flight, so this relies on the ship standing still.
    EXPECT_EQ(s[10].angle, Atan2Deg(ship->y - s[9].y, ship->x - s[9].x));
    EXPECT_EQ(s[10].vx, s[9].vx * 0.95f);
    // Homing from count -2 to 79: 82 steering frames, then straight on.
    // Homing from count -2 to 79: 82 steering frames of at most 3 degrees
    // toward the ship, then straight on.
    for (int i = 11; i <= 92; ++i) {
        // The expected heading and velocity start from the recorded previous frame, not from a
        // running expectation, so a mismatch is reported on the frame where it arises.
        const Sample& before = s[i - 1];
        const float heading = ApproachAngle(Atan2Deg(ship->y - before.y, ship->x - before.x), before.angle, 3.0f);
        EXPECT_EQ(s[i].angle, heading) << "frame " << i;
        EXPECT_EQ(s[i].vx, (before.vx + CosDeg(heading)) * 0.65f) << "frame " << i;
        EXPECT_EQ(s[i].vy, (before.vy + SinDeg(heading)) * 0.65f) << "frame " << i;
        EXPECT_EQ(s[i].count, i - 12);
    }
    for (int i = 93; i < 100; ++i) {
        EXPECT_EQ(s[i].vx, s[92].vx) << "frame " << i;
        EXPECT_EQ(s[i].vy, s[92].vy) << "frame " << i;
        EXPECT_EQ(s[i].angle, s[92].angle) << "frame " << i;
    }
    EXPECT_EQ(TurnFrames(std::vector<Sample>(s.begin(), s.begin() + 11), vx0, vy0), Range(0, 10)) << "braking";
    EXPECT_EQ(s[92].count, 80);
    EXPECT_EQ(s[99].count, 87) << "the count goes on rising";
    // Adding a unit heading and scaling by 0.65 has its fixed point at v = (v + 1) * 0.65, which
    // is 0.65 / 0.35, about 1.857 pixels a frame.
    EXPECT_NEAR(Speed(s[92]), 0.65f / 0.35f, 0.05f) << "the homing speed settles";
}

TEST_F(Steering, AnOddBrakingCountClimbsOnTheFrameBeforeItAims) {
    AddShip(96, 130);
    SceneEnemyBase* e = playscene::AddBrakingEnemy(tasks(), 96, 20, 0, 3, 21, true, 100);
    const std::vector<Sample> s = Fly(e, 13);
    // At two a frame, 21 is down to 1 after ten frames. The eleventh frame therefore stops at 0
    // instead of passing it: it climbs without braking, and the aim waits for frame 11.
    EXPECT_EQ(s[10].count, 0);
    EXPECT_EQ(s[10].state, EnemyBrainSmall::BrakeThenHome);
    EXPECT_EQ(s[10].vx, s[9].vx) << "no braking";
    EXPECT_EQ(s[10].vy, s[9].vy - 0.0125f) << "a climbing frame";
    EXPECT_EQ(s[11].state, EnemyBrainSmall::Home);
    EXPECT_EQ(s[11].count, -2);
}

TEST_F(Steering, WithoutAPlayerTheHomingEnemyKeepsItsVelocityButCountsOn) {
    SceneEnemyBase* e = playscene::AddBrakingEnemy(tasks(), 96, 20, 45, 1, 0, true, 100);
    const std::vector<Sample> s = Fly(e, 30);
    EXPECT_EQ(s[0].state, EnemyBrainSmall::Home);
    EXPECT_EQ(s[0].angle, 45.0f) << "nothing to aim at";
    // The first frame brakes once (count 0 -> -1 -> -2 with the step of the
    // braking state); from then on nothing changes the velocity.
    EXPECT_EQ(TurnFrames(s, CosDeg(45) * 1.0f, SinDeg(45) * 1.0f), std::vector<int>{0});
    // The count is -2 after frame 0 and rises by one on the 29 frames that follow, to 27. That is
    // still below 80, so the constant velocity comes from the absent player and not from the end
    // of homing.
    EXPECT_EQ(s[29].count, -2 + 29);
}

TEST_F(Steering, AnEnemyMoreThan32PixelsOutLeavesAtOnceWithoutReward) {
    struct Case {
        const char* what;
        float x;
        bool leaves;
    };
    for (const Case c : {Case{"x -32", -32.0f, false}, Case{"x -32.5", -32.5f, true},
                         Case{"x 224", 224.0f, false}, Case{"x 224.5", 224.5f, true}}) {
        ResetScene();
        // Speed 0 keeps the enemy exactly on the x under test. The right-hand limit of 224 is 32
        // pixels past a field 192 wide, and standing exactly on either limit does not count as
        // out.
        SceneEnemyBase* e = playscene::AddCurveEnemy(tasks(), c.x, 72, 0, 0, 0, 0, 0, 100);
        const std::uint32_t score = play().current.score;
        Step();
        // The qualifier is needed because the enemy has its own state member, the course it flies,
        // which hides the life state of the task.
        EXPECT_EQ(e->Task::state == TaskState::Dead, c.leaves) << c.what;
        EXPECT_EQ(e->destroyedCalls, 0) << c.what;
        EXPECT_EQ(e->acts, 1) << c.what << ": the move comes first, then the attack";
        EXPECT_EQ(play().current.score, score) << c.what;
    }
}

}  // namespace
