/*
 * Runs stage scripts written in memory through the loader and the runner, and checks which events
 * ran, in which pass, and what clock and loop mark they left. A test adds records to a
 * StageScriptWriter, loads them, starts the runner and steps it one script frame per update pass.
 * Probe events log a triple of pass, frame and first parameter. Passes count from 1 and the clock
 * from 0, so without jumps frame f runs in pass f + 1. Loading resets the clock and loop mark, so
 * tests that want other values set them after the load.
 */
#include "stage/StageControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "StageScriptFixture.h"
#include "engine/files/ByteStream.h"

namespace {

using HitList = std::vector<ProbeHit>;
using Frames = std::vector<std::int32_t>;

class StageControlTest : public StageScriptFixture {};

// --- Loading ---------------------------------------------------------------

TEST_F(StageControlTest, EqualFramesRunInFileOrderAndEarlierFramesLaterInTheFile) {
    StageScriptWriter script;
    AddProbe(script, 5, 1);
    AddProbe(script, 2, 2);
    AddProbe(script, 5, 3);
    AddProbe(script, 2, 4);
    AddProbe(script, 0, 5);
    AddProbe(script, 5, 6);
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step(7);
    // The map sorts by frame only, so 2 and 4 stay in file order on frame 2, and 1, 3 and 6 on
    // frame 5. Seven passes cover frames 0 to 6.
    EXPECT_EQ(Hits(), (HitList{{1, 0, 5}, {3, 2, 2}, {3, 2, 4}, {6, 5, 1}, {6, 5, 3}, {6, 5, 6}}));
}

TEST_F(StageControlTest, ShortTrailingFragmentIsAZeroFilledRecord) {
    // Two records and five more bytes: the frame 3 and the low byte of the
    // id, which is 0 here, so the fragment is a probe at frame 3 with zero
    // parameters.
    StageScriptWriter script;
    AddProbe(script, 1, 11);
    // This second record leaves a trace in script flag 4, which shows that it is still read as a
    // whole record when a fragment follows it.
    script.Add(2, 2010).SetI32(0, 1).SetI32(1, 4);
    std::vector<std::uint8_t> bytes = script.Bytes();
    for (std::uint8_t b : {0x03, 0x00, 0x00, 0x00, 0x00}) {
        bytes.push_back(b);
    }
    // A record takes 40 bytes: frame, id and eight parameters of 4 bytes each. Two records and the
    // fragment give 2 * 40 + 5 = 85.
    ASSERT_EQ(bytes.size(), 85u);
    ASSERT_TRUE(LoadBytes(bytes));

    ASSERT_EQ(control().events.size(), 3u);
    const StageEvent& fragment = control().events.find(3)->second;
    EXPECT_EQ(fragment.frame, 3);
    EXPECT_EQ(fragment.id, 0);
    for (std::uint8_t byte : fragment.params) {
        EXPECT_EQ(byte, 0);
    }

    StartRunner();
    Step(4);
    EXPECT_EQ(Hits(), (HitList{{2, 1, 11}, {4, 3, 0}}));
    EXPECT_EQ(play().scriptFlags[4], 1);
}

TEST_F(StageControlTest, LongScriptLoadsEveryRecordAcrossReadChunks) {
    // More records than one read takes, ending in a fragment of 7 bytes:
    // frame 7 and three of the four bytes of id 2002.
    StageScriptWriter script;
    // Frames fall as the file goes on, two records to a frame: i = 0 and 1 share frame 2500, i =
    // 2498 and 2499 share frame 1251. The map therefore has to reverse the frames yet keep each
    // pair in order. The records alone take 100000 bytes.
    for (std::int32_t i = 0; i < 2500; ++i) {
        script.Add(2500 - i / 2, 1000 + i % 29).SetI32(0, i).SetF32(7, static_cast<float>(i));
    }
    std::vector<std::uint8_t> bytes = script.Bytes();
    // Little-endian, D2 07 00 with a zero-filled fourth byte gives 0x7D2 = 2002.
    for (std::uint8_t b : {0x07, 0x00, 0x00, 0x00, 0xD2, 0x07, 0x00}) {
        bytes.push_back(b);
    }
    ASSERT_TRUE(LoadBytes(bytes));
    ASSERT_EQ(control().events.size(), 2501u);

    // Map order is by frame, file order within a frame.
    std::vector<StageEvent> expected = script.Events();
    StageEvent fragment;
    fragment.frame = 7;
    fragment.id = 2002;
    expected.push_back(fragment);
    // The sort must be stable: with an unstable one the two records of a frame could swap, and the
    // comparison by position would fail. The fragment, appended last, moves to the front because 7
    // is the lowest frame.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const StageEvent& a, const StageEvent& b) { return a.frame < b.frame; });
    std::size_t i = 0;
    for (const auto& [frame, event] : control().events) {
        ASSERT_EQ(frame, event.frame);
        EXPECT_EQ(event.id, expected[i].id) << i;
        EXPECT_EQ(event.I32(0), expected[i].I32(0)) << i;
        EXPECT_EQ(event.F32(7), expected[i].F32(7)) << i;
        ++i;
    }
}

TEST_F(StageControlTest, EmptyEntryGivesAnEmptyScriptAndRestartsTheClock) {
    StageScriptWriter script;
    AddProbe(script, 0, 1);
    ASSERT_TRUE(Load(script, u"old.bin"));
    // Values other than zero, so that the zeros expected below can only come from the second load.
    control().currentFrame = 50;
    control().loopMark = 9;
    ASSERT_TRUE(Load(StageScriptWriter{}, u"empty.bin"));
    EXPECT_TRUE(control().events.empty());
    EXPECT_EQ(control().currentFrame, 0);
    EXPECT_EQ(control().loopMark, 0);
}

TEST_F(StageControlTest, MissingEntryLeavesTheRunningScriptUntouched) {
    StageScriptWriter script;
    AddProbe(script, 0, 1);
    AddProbe(script, 10, 2);
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step(3);
    // 41 is a value no event of this script sets; a failed load that reset the mark would show.
    control().loopMark = 41;

    EXPECT_FALSE(control().LoadEvents(&reader, u"missing.bin"));
    EXPECT_FALSE(control().LoadEvents(nullptr, u"test.bin"));
    // A reader that was never opened on a pack; the load has to fail here even though the entry
    // name is a valid one.
    PackFileReader closed;
    EXPECT_FALSE(control().LoadEvents(&closed, u"test.bin"));

    EXPECT_EQ(control().events.size(), 2u);
    EXPECT_EQ(control().currentFrame, 3);
    EXPECT_EQ(control().loopMark, 41);
    // The clock goes on from 3, so these eight passes run frames 3 to 10, and the second probe is
    // hit in pass 11.
    Step(8);
    EXPECT_EQ(Hits(), (HitList{{1, 0, 1}, {11, 10, 2}}));
}

TEST_F(StageControlTest, AnEntryLargerThan16MiBIsRefusedWithAMessage) {
    StageScriptWriter script;
    AddProbe(script, 0, 1);
    ASSERT_TRUE(Load(script, u"good.bin"));
    struct Case {
        const char* what;
        std::size_t bytes;
        bool loads;
    };
    const Case cases[] = {
        {"17 MiB", 17u << 20, false},
        {"one byte over", StageControl::kMaxScriptBytes + 1u, false},
        {"exactly 16 MiB", StageControl::kMaxScriptBytes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from a script of one event, because a load that succeeds replaces
        // it and the refused cases check that this one event is still there.
        ASSERT_TRUE(Load(script, u"good.bin"));
        control().currentFrame = 5;
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadBytes(std::vector<std::uint8_t>(c.bytes, 0), u"huge.bin"), c.loads);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.loads) {
            EXPECT_EQ(said, "");
            // 16777216 bytes are 419430 whole records of 40 bytes and 16 bytes over, which make
            // one more, zero-filled record; hence the + 1.
            EXPECT_EQ(control().events.size(), c.bytes / StageEvent::kBytes + 1);
        } else {
            EXPECT_NE(said.find("the stage script \"huge.bin\" is " + std::to_string(c.bytes) +
                                " bytes, more than the 16777216 a script may have; it is not loaded"),
                      std::string::npos)
                << said;
            EXPECT_EQ(control().events.size(), 1u) << "the running script stays";
            EXPECT_EQ(control().currentFrame, 5);
        }
    }
}

TEST_F(StageControlTest, LoadingWhileTheRunnerLivesRestartsAtFrameZero) {
    StageScriptWriter first;
    AddProbe(first, 0, 1);
    // Event 2007 stores its parameter less one as the loop mark, here 29.
    first.Add(1, 2007).SetI32(0, 30);
    StageScriptWriter second;
    AddProbe(second, 0, 2);
    ASSERT_TRUE(Load(first, u"first.bin"));
    StartRunner();
    Step(5);
    ASSERT_EQ(control().loopMark, 29);

    ASSERT_TRUE(Load(second, u"second.bin"));
    EXPECT_EQ(control().currentFrame, 0);
    EXPECT_EQ(control().loopMark, 0);
    Step();
    // The pass count runs on while the clock restarts: frames 0 to 4 took passes 1 to 5, so frame
    // 0 of the second script is hit in pass 6.
    EXPECT_EQ(Hits(), (HitList{{1, 0, 1}, {6, 0, 2}}));
}

// --- Dispatch --------------------------------------------------------------

TEST_F(StageControlTest, IdsOutsideTheEventRangesDoNothingAndTheClockStillAdvances) {
    // The neighbours of the ranges 0 to 76, 1000 to 1028 and 2000 to 2030, some far values, and
    // 2015 to 2017, which lie inside the last range but have no handler.
    const std::int32_t ids[] = {77,   999,  1029, 1999,    2031,    -1,
                                2015, 2016, 2017, INT_MIN, INT_MAX, 3000};
    StageScriptWriter script;
    std::int32_t frame = 0;
    for (std::int32_t id : ids) {
        // The parameters are chosen so that a wrongly dispatched id shows. Taken as a jump in
        // frame 0, for example, p0 = 3 would skip frames and the closing probe would run in an
        // earlier pass.
        script.Add(frame, id).SetI32(0, 1).SetI32(1, 0).SetI32(2, 1);
        script.Add(frame, id).SetI32(0, 3).SetI32(1, 3);
        ++frame;
    }
    AddProbe(script, frame, 99);
    ASSERT_TRUE(Load(script));
    StartRunner();
    // Counted once the runner exists, so that any difference afterwards is a task created by an
    // event.
    const std::uint32_t before = tasks().TotalCount();
    Step(frame + 1);

    EXPECT_EQ(Hits(), (HitList{{frame + 1, frame, 99}}));
    EXPECT_EQ(control().currentFrame, frame + 1);
    EXPECT_EQ(control().loopMark, 0);
    EXPECT_EQ(tasks().TotalCount(), before);
    for (std::uint8_t flag : play().scriptFlags) {
        EXPECT_EQ(flag, 0);
    }
    for (std::int32_t id : ids) {
        const bool inFlowRange = id >= 2015 && id <= 2017;
        // Set reports whether the table has a slot for the id, which separates an id without a
        // handler from one outside the ranges.
        EXPECT_EQ(StageEventTable::Global().Set(id, nullptr), inFlowRange) << id;
    }
}

struct Received {
    std::int32_t id;
    std::int32_t p0;
    float p1;
    TaskManager* tasks;
    BackGroundView* backGround;
    StageControl* control;
};
std::vector<Received> g_received;

TEST_F(StageControlTest, EveryIdRangeReachesItsHandlerWithTheEventAndTheTaskManager) {
    // Both ends of each range and a value within it. All records sit on frame 4, so the handlers
    // run in one pass and in the order of this array.
    const std::int32_t ids[] = {0, 76, 1000, 1013, 1028, 2000, 2001, 2030};
    auto record = [](const StageEvent& event, StageEventContext& context) {
        g_received.push_back({event.id, event.I32(0), event.F32(1), context.tasks,
                              context.backGround, &context.control});
    };
    StageScriptWriter script;
    for (std::int32_t id : ids) {
        ASSERT_TRUE(StageEventTable::Global().Set(id, record)) << id;
        script.Add(4, id).SetI32(0, id * 3).SetF32(1, 0.25f);
    }
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step(5);

    ASSERT_EQ(g_received.size(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(g_received[i].id, ids[i]);
        EXPECT_EQ(g_received[i].p0, ids[i] * 3);
        EXPECT_EQ(g_received[i].p1, 0.25f);
        EXPECT_EQ(g_received[i].tasks, &tasks());
        EXPECT_EQ(g_received[i].backGround, &GameState::Instance().backGround);
        EXPECT_EQ(g_received[i].control, &control());
    }
}

// A task an event creates on layer 1 or above is updated in the same pass;
// one put at the front of layer 0 stands before the runner and waits for the
// next pass.
std::vector<std::string> g_updates;
class Marker : public Task {
public:
    explicit Marker(std::string name) : name_(std::move(name)) {}
    // Logs name and pass, so the list shows both the order of updates and the pass in which a new
    // task is first updated.
    void Update() override { g_updates.push_back(name_ + "@" + std::to_string(StageScriptFixture::Pass())); }
    void Draw() override {}

private:
    std::string name_;
};

TEST_F(StageControlTest, TasksFromEventsAboveLayerZeroUpdateInTheSameFrame) {
    StageEventTable::Global().Set(1, [](const StageEvent&, StageEventContext& context) {
        context.tasks->CreateBack<Marker>(TaskLayer::Enemy, "enemy");
        context.tasks->CreateFront<Marker>(TaskLayer::System, "system");
    });
    StageScriptWriter script;
    script.Add(2, 1);
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step(4);
    // Frame 2 runs in pass 3, where only the enemy layer is still to come. In pass 4 the system
    // task is logged first because layer 0 is updated before the enemy layer.
    EXPECT_EQ(g_updates, (std::vector<std::string>{"enemy@3", "system@4", "enemy@4"}));
}


// --- The clock, jumps and loops --------------------------------------------

TEST_F(StageControlTest, JumpRunsTheRestOfItsFrameAndTheTargetNext) {
    StageScriptWriter script;
    // A jump stores its target less one, here 9, and the advance at the end of the frame makes it
    // 10. That is why the rest of frame 3 still runs.
    script.Add(3, 2001).SetI32(0, 10);
    AddProbe(script, 3, 1);
    AddProbe(script, 4, 2);  // jumped over
    AddProbe(script, 10, 3);
    ASSERT_TRUE(Load(script));
    StartRunner();
    EXPECT_EQ(FramesRun(6), (Frames{0, 1, 2, 3, 10, 11}));
    EXPECT_EQ(Hits(), (HitList{{4, 3, 1}, {5, 10, 3}}));
}

TEST_F(StageControlTest, LastOfSeveralJumpsInOneFrameWins) {
    StageScriptWriter script;
    script.Add(2, 2001).SetI32(0, 10);
    script.Add(2, 2001).SetI32(0, 20);
    script.Add(2, 2001).SetI32(0, 7);
    AddProbe(script, 7, 1);
    AddProbe(script, 10, 2);
    AddProbe(script, 20, 3);
    ASSERT_TRUE(Load(script));
    StartRunner();
    // Each jump only overwrites the clock, so file order decides and not the size of the target: 7
    // beats 10 and 20.
    EXPECT_EQ(FramesRun(5), (Frames{0, 1, 2, 7, 8}));
    EXPECT_EQ(Hits(), (HitList{{4, 7, 1}}));
}

TEST_F(StageControlTest, JumpToTheRunningFrameRepeatsItWhileTaken) {
    // Frame 5 waits on script flag 0; its probe runs again on every repeat,
    // so the frame's events are still there each time it comes back.
    StageScriptWriter script;
    AddProbe(script, 5, 1);
    // Jumps to frame p1 while the script flag p0 is not zero.
    script.Add(5, 2006).SetI32(0, 0).SetI32(1, 5);
    AddProbe(script, 5, 2);
    AddProbe(script, 6, 3);
    ASSERT_TRUE(Load(script));
    play().scriptFlags[0] = 1;
    StartRunner();
    EXPECT_EQ(FramesRun(9), (Frames{0, 1, 2, 3, 4, 5, 5, 5, 5}));
    play().scriptFlags[0] = 0;
    // Frame 5 runs once more in pass 10, since the flag is tested only when its event runs; then
    // the clock moves on to 6. With passes 6 to 9 that makes five runs.
    EXPECT_EQ(FramesRun(2), (Frames{5, 6}));
    HitList expected;
    for (int pass = 6; pass <= 10; ++pass) {
        expected.push_back({pass, 5, 1});
        expected.push_back({pass, 5, 2});
    }
    expected.push_back({11, 6, 3});
    EXPECT_EQ(Hits(), expected);
}

TEST_F(StageControlTest, LoopRunsTheFrameBeforeTheMarkOnEveryRepetition) {
    StageScriptWriter script;
    script.Add(0, 2007).SetI32(0, 100);
    script.Add(102, 2008);
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step(100);
    EXPECT_EQ(control().loopMark, 99);
    // The mark is 100 - 1 = 99, and event 2008 makes the mark itself run next, so the loop body is
    // the four frames 99 to 102.
    EXPECT_EQ(FramesRun(12), (Frames{100, 101, 102, 99, 100, 101, 102, 99, 100, 101, 102, 99}));
}

TEST_F(StageControlTest, ClockJumpsAndLoopMarkWrapAroundTheI32Range) {
    StageScriptWriter script;
    AddProbe(script, INT_MAX, 1);
    AddProbe(script, INT_MIN, 2);
    script.Add(INT_MIN, 2001).SetI32(0, INT_MIN);  // stores INT_MAX, runs INT_MIN again
    script.Add(INT_MIN + 1, 2007).SetI32(0, INT_MIN);
    // Has to follow the 2007 of the same frame: run before it, the loop would use the mark 0 left
    // by the load.
    script.Add(INT_MIN + 1, 2008);
    ASSERT_TRUE(Load(script));
    control().currentFrame = INT_MAX;
    StartRunner();
    EXPECT_EQ(FramesRun(3), (Frames{INT_MAX, INT_MIN, INT_MIN}));

    // Appended behind the earlier jump of frame INT_MIN, so it wins, and the clock moves on to the
    // frame with the mark and the loop. The runner started above is still alive and runs the
    // reloaded script.
    script.Add(INT_MIN, 2001).SetI32(0, INT_MIN + 1);
    ASSERT_TRUE(Load(script));
    control().currentFrame = INT_MIN;
    // Loop mark INT_MIN - 1 = INT_MAX, which the loop runs next; after it
    // the clock wraps to INT_MIN.
    EXPECT_EQ(FramesRun(4), (Frames{INT_MIN, INT_MIN + 1, INT_MAX, INT_MIN}));
    EXPECT_EQ(control().loopMark, INT_MAX);
}

// --- Handlers that change the script while their frame runs -----------------

TEST_F(StageControlTest, HandlerReplacingTheScriptDoesNotDisturbTheRunningFrame) {
    // The handler captures nothing, so it reaches the pack and the reader of the running test
    // through this static pointer.
    static StageControlTest* self;
    self = this;
    StageEventTable::Global().Set(1, [](const StageEvent&, StageEventContext& context) {
        StageScriptWriter other;
        for (std::int32_t frame = 0; frame < 64; ++frame) {
            AddProbe(other, frame, 100 + frame);
        }
        self->pack.Add(u"other.bin", other.Bytes());
        ASSERT_TRUE(self->pack.Open(self->reader));
        // This load sets the clock to 0 in the middle of the frame. The old frame's jump runs
        // after it and stores 2, which the advance turns into 3, so pass 2 hits the new script's
        // probe 103.
        ASSERT_TRUE(context.control.LoadEvents(&self->reader, u"other.bin"));
    });
    StageScriptWriter script;
    AddProbe(script, 0, 1);
    script.Add(0, 1);
    AddProbe(script, 0, 2);
    script.Add(0, 2001).SetI32(0, 3);
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step(2);
    // The whole old frame ran, its jump included, then the new script.
    EXPECT_EQ(Hits(), (HitList{{1, 0, 1}, {1, 0, 2}, {2, 3, 103}}));
}

TEST_F(StageControlTest, HandlerEditingItsOwnFrameChangesOnlyItsLaterRuns) {
    // The handler erases the events of the frame being walked and puts a new
    // probe there: the rest of this run is unchanged, the next run of the
    // frame sees the edit.
    StageEventTable::Global().Set(1, [](const StageEvent& event, StageEventContext& context) {
        // Erasing by key removes every event of the frame, this handler's own record included, so
        // the edit happens only once. The event is still read afterwards, so it must not refer to
        // the record in the map.
        context.control.events.erase(event.frame);
        StageEvent added;
        added.frame = event.frame;
        added.id = StageScriptFixture::kProbe;
        added.SetI32(0, 50);
        context.control.events.emplace(added.frame, added);
    });
    StageScriptWriter script;
    script.Add(1, 1);
    AddProbe(script, 1, 2);
    // Leads back to frame 1 so that the edited frame runs again, in passes 4 and 6.
    script.Add(2, 2001).SetI32(0, 1);
    ASSERT_TRUE(Load(script));
    StartRunner();
    EXPECT_EQ(FramesRun(6), (Frames{0, 1, 2, 1, 2, 1}));
    EXPECT_EQ(Hits(), (HitList{{2, 1, 2}, {4, 1, 50}, {6, 1, 50}}));
}

}  // namespace
