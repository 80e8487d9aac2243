/*
 * Drives the script events that move the frame clock or write script flags, and the key checker
 * that event 2009 creates, one pass at a time. The tests write a short script, load it, start the
 * runner, put the play state, the input counter or a layer into the wanted condition and step,
 * then read the clock, the flags or the tasks. Loading and starting run no frame, so a condition
 * set before the first step already holds at frame 0. The play state outlives a single case, so
 * the loops over cases reset it first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "StageScriptFixture.h"
#include "stage/InputKeyChecker.h"

namespace {

using Frames = std::vector<std::int32_t>;

class FlowEventsTest : public StageScriptFixture {
public:
    // Loads a one-event script at frame 0 and runs that frame: the frame the
    // next pass runs, 1 unless the event moved the clock.
    std::int32_t RunOne(std::int32_t id, std::int32_t p0, std::int32_t p1) {
        StageScriptWriter script;
        script.Add(0, id).SetI32(0, p0).SetI32(1, p1);
        EXPECT_TRUE(Load(script));
        StartRunner();
        Step();
        return control().currentFrame;
    }
};

// Does nothing in a pass, so a wait on layer 2 can depend only on its being linked there and on
// its state.
struct StandIn : public Task {
    void Update() override {}
    void Draw() override {}
};

TEST_F(FlowEventsTest, ConditionalJumpsCompareTheirCountsAsSigned) {
    struct Case {
        const char* what;
        std::int32_t id, p0;
        std::function<void(PlayState&)> set;
        bool jumps;
    };
    // The value is captured by copy, because the returned setter runs later, in the loop over the
    // cases.
    auto medals = [](std::uint32_t n) { return [n](PlayState& p) { p.current.medal = n; }; };
    auto secrets = [](std::uint8_t boxes, std::uint8_t rings) {
        return [=](PlayState& p) {
            p.current.secretBoxes = boxes;
            p.current.secretRings = rings;
        };
    };
    auto flag = [](int index, std::uint8_t value) {
        return [=](PlayState& p) { p.scriptFlags[index] = value; };
    };
    auto allFlags = [](PlayState& p) {
        for (std::uint8_t& f : p.scriptFlags) f = 1;
    };
    // The counts are compared after narrowing: 100 + 100 = 200 is -56 as a signed byte and falls
    // short of 0, while 255 + 5 = 260 keeps its low byte 4 and reaches 4. The medal count keeps
    // all 32 bits, so 0x80000000 turns into the lowest negative number.
    const Case cases[] = {
        {"medals reach the count", 2003, 5, medals(5), true},
        {"medals below the count", 2003, 5, medals(4), false},
        {"medals past 2^31 read negative", 2003, 0, medals(0x80000000u), false},
        {"all medals read -1", 2003, -1, medals(0xFFFFFFFFu), true},
        {"secrets sum reaches", 2004, 7, secrets(3, 4), true},
        {"secrets sum below", 2004, 8, secrets(3, 4), false},
        {"200 secrets are -56 as a byte", 2004, 0, secrets(100, 100), false},
        {"-56 reaches -56", 2004, -56, secrets(100, 100), true},
        {"sum wraps as a byte", 2004, 4, secrets(255, 5), true},
        {"boxes reach the count", 2005, 3, secrets(3, 0), true},
        {"rings are no boxes", 2005, 1, secrets(0, 5), false},
        {"200 boxes are -56", 2005, 0, secrets(200, 0), false},
        {"200 boxes reach -100", 2005, -100, secrets(200, 0), true},
        {"set flag 3", 2006, 3, flag(3, 1), true},
        {"any nonzero flag value", 2006, 3, flag(3, 2), true},
        {"clear flag 3 with others set", 2006, 3, [](PlayState& p) {
             // With the other seven flags set, a jump here would mean that a wrong index was read.
             for (std::uint8_t& f : p.scriptFlags) f = 1;
             p.scriptFlags[3] = 0;
         }, false},
        {"flag 7 is the last", 2006, 7, flag(7, 1), true},
        {"flag -1 is outside", 2006, -1, allFlags, false},
        {"flag 8 is outside", 2006, 8, allFlags, false},
        {"flag INT_MIN is outside", 2006, INT_MIN, allFlags, false},
    };
    for (const Case& c : cases) {
        // Reset comes before the setter and the setter before RunOne, since the event reads the
        // state in the pass that RunOne steps.
        play().Reset();
        c.set(play());
        EXPECT_EQ(RunOne(c.id, c.p0, 40), c.jumps ? 40 : 1) << c.what;
    }
}

TEST_F(FlowEventsTest, SetFlagStoresOneOrZeroForIndicesZeroToSeven) {
    struct Case {
        const char* what;
        std::int32_t value, index;
        int changed;          // the flag index expected to change, or -1
        std::uint8_t result;  // its value afterwards
    };
    const Case cases[] = {
        {"7 sets the flag to 1", 7, 3, 3, 1},
        {"-1 sets it too", -1, 0, 0, 1},
        {"0 clears it", 0, 5, 5, 0},
        {"index 7", 1, 7, 7, 1},
        {"index -1 is ignored", 1, -1, -1, 0},
        {"index 8 is ignored", 0, 8, -1, 0},
    };
    for (const Case& c : cases) {
        play().Reset();
        std::uint8_t before[8];
        // Nonzero values 1 and 9 alternate, so a stray 0 shows at any index and a stray 1 shows at
        // the odd ones. Setting flag 3 must turn 9 into exactly 1.
        for (int i = 0; i < 8; ++i) {
            play().scriptFlags[i] = before[i] = static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 9);
        }
        EXPECT_EQ(RunOne(2010, c.value, c.index), 1) << c.what;
        // All eight flags are compared, so a write to a neighbour fails too. With changed at -1 no
        // index matches and every flag must keep its old value.
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t expected = i == c.changed ? c.result : before[i];
            EXPECT_EQ(play().scriptFlags[i], expected) << c.what << ", flag " << i;
        }
    }
}

// Frame 0 waits with 2002 until layer 2 is empty, then goes to frame 50.
class EnemyWaitTest : public FlowEventsTest {
public:
    // While the wait holds, frame 0 falls through to frame 1, whose 2001 jumps back to 0. The
    // frames run therefore alternate 0, 1 until the layer is empty at a frame 0, which then leads
    // to 50.
    void SetUp() override {
        FlowEventsTest::SetUp();
        StageScriptWriter script;
        script.Add(0, 2002).SetI32(0, 50);
        script.Add(1, 2001).SetI32(0, 0);
        ASSERT_TRUE(Load(script));
        StartRunner();
    }
};

TEST_F(EnemyWaitTest, JumpsAtOnceWhenLayerTwoIsEmpty) {
    tasks().CreateBack<StandIn>(TaskLayer::ScoreText);  // other layers don't count
    tasks().CreateBack<StandIn>(TaskLayer::Effect);
    EXPECT_EQ(FramesRun(2), (Frames{0, 50}));
}

TEST_F(EnemyWaitTest, DeadEnemyStillLinkedHoldsTheWaitForOneFrame) {
    StandIn* enemy = tasks().CreateBack<StandIn>(TaskLayer::Enemy);
    ASSERT_NE(enemy, nullptr);
    enemy->state = TaskState::Dead;
    // Pass 1: the runner sees the dead enemy still counted; the same pass
    // unlinks it, so the jump comes in the next run of frame 0.
    EXPECT_EQ(FramesRun(4), (Frames{0, 1, 0, 50}));
}

TEST_F(EnemyWaitTest, LiveTaskOnLayerTwoHoldsTheWaitUntilItIsGone) {
    // A secret box lives on layer 2 like the enemies.
    StandIn* box = tasks().CreateBack<StandIn>(TaskLayer::Enemy);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(FramesRun(6), (Frames{0, 1, 0, 1, 0, 1}));
    // The six passes ended on frame 1, so the clock is back at 0. The dead box is still linked
    // when the runner looks in the next pass, which costs one more round of 0, 1 before the jump.
    box->state = TaskState::Dead;
    EXPECT_EQ(FramesRun(4), (Frames{0, 1, 0, 50}));
}

// --- InputKeyChecker ---------------------------------------------------------

// The test's side of the one place the checker reads the input filter.
void SetButton1HoldCounter(std::uint32_t value) { GameState::Instance().playInput.counters[InputCounter::Button1] = value; }

class InputKeyCheckerTest : public FlowEventsTest {
public:
    // Frame 0 starts a checker for 60 frames with target 500.
    void Start(std::int32_t frames) {
        // The probes on frames 500 and 501 record the pass, the frame and their own number, so a
        // test can tell in which pass the target frame ran.
        StageScriptWriter script;
        script.Add(0, 2009).SetI32(0, 500).SetI32(1, frames);
        AddProbe(script, 500, 1);
        AddProbe(script, 501, 2);
        ASSERT_TRUE(Load(script));
        StartRunner();
        Step();  // creates it at the front of layer 0
        checker = FindTaskOfClass<InputKeyChecker>(tasks());
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(tasks().FirstInLayer(0), checker);
        EXPECT_EQ(checker->targetFrame, 500);
    }
    // Two tasks on layer 0 are the runner and the checker. The count is tested first, so the state
    // is not read once the checker has left the layer.
    bool CheckerAlive() const {
        return tasks().CountInLayer(0) == 2 && checker->state != TaskState::Dead;
    }
    InputKeyChecker* checker = nullptr;
};

TEST_F(InputKeyCheckerTest, PressOnTenthUpdateRunsTheTargetFrameInThatGameFrame) {
    Start(60);
    SetButton1HoldCounter(2);  // a held button is no fresh press
    // The checker was created during pass 1 and first updates in pass 2. Passes 2 to 10 are nine
    // updates, which take its frames from 60 to 51.
    Step(9);
    EXPECT_EQ(checker->frames, 51);
    EXPECT_EQ(control().currentFrame, 10);
    SetButton1HoldCounter(1);
    // The checker stands before the runner on layer 0, so its jump to 500 is in place when the
    // runner's turn comes. The runner executes 500 in the same pass and leaves the clock at 501.
    Step();  // pass 11, the checker's 10th update
    EXPECT_EQ(checker->state, TaskState::Dead);
    EXPECT_EQ(control().currentFrame, 501);
    EXPECT_EQ(Hits(), (std::vector<ProbeHit>{{11, 500, 1}}));
    Step();
    EXPECT_EQ(tasks().CountInLayer(0), 1u);
    EXPECT_EQ(Hits().back(), (ProbeHit{12, 501, 2}));
}

TEST_F(InputKeyCheckerTest, WithoutPressItDiesAfterItsLastFrameAndTheScriptRunsOn) {
    Start(60);
    SetButton1HoldCounter(0);
    // Passes 2 to 60 give 59 updates, one short of the limit. With no jump the clock equals the
    // number of passes, hence 61 after the last update.
    Step(59);
    EXPECT_TRUE(CheckerAlive());
    Step();  // its 60th update
    EXPECT_EQ(checker->state, TaskState::Dead);
    EXPECT_EQ(control().currentFrame, 61);
    Step();
    EXPECT_EQ(tasks().CountInLayer(0), 1u);
    // A press after its end changes nothing.
    SetButton1HoldCounter(1);
    Step();
    EXPECT_EQ(control().currentFrame, 63);
    EXPECT_TRUE(Hits().empty());
}

TEST_F(InputKeyCheckerTest, NoFramesLeftLooksForThePressOnce) {
    for (std::int32_t frames : {1, 0, -5, INT_MIN}) {
        // Kills the runner and checker of the previous round and runs a pass before Start makes a
        // new pair. The clock then reads 2: one pass to create the checker and one for its single
        // look.
        tasks().KillAll();
        Step();
        Start(frames);
        SetButton1HoldCounter(0);
        Step();
        EXPECT_EQ(checker->state, TaskState::Dead) << frames;
        EXPECT_EQ(control().currentFrame, 2) << frames;
    }
}

}  // namespace
