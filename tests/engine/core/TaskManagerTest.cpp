/*
 * Checks the scheduler that keeps tasks in one doubly linked list, sorted by layer between two
 * sentinels, and takes their memory from the global pool. Killing a task just marks it; an update
 * pass unlinks and destroys it when the walk reaches it, so most tests mark, run UpdateAll, then
 * look. Logging tasks write updates, draws and destructions into one shared log, and the tests
 * compare that log with an exact sequence. The fixture's manager installs the global pool, so used
 * units can be compared before and after to show that memory came back.
 */
#include "engine/core/TaskManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every test task writes what happens to it into one shared log.
std::vector<std::string> g_log;

// Log entries are a letter and the name: U for Update, D for Draw, ~ for destruction. The optional
// callback runs inside Update, after the entry is written, and lets a test create or kill tasks in
// the middle of a pass.
class LogTask : public Task {
public:
    // FindTaskOfClass searches this layer, whatever layer a task was really added to.
    static constexpr int kLayer = 5;
    explicit LogTask(std::string name, std::function<void(LogTask&)> onUpdate = {})
        : name_(std::move(name)), onUpdate_(std::move(onUpdate)) {}
    ~LogTask() override { g_log.push_back("~" + name_); }
    void Update() override {
        g_log.push_back("U" + name_);
        if (onUpdate_) onUpdate_(*this);
    }
    void Draw() override { g_log.push_back("D" + name_); }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::function<void(LogTask&)> onUpdate_;
};

// Inherits the constructors and kLayer, so it can show that a search for the base class also finds
// derived objects.
class DerivedLogTask : public LogTask {
public:
    using LogTask::LogTask;
};

// Shares layer 5 with LogTask without being one, so a search by class has something to skip.
class OtherTask : public Task {
public:
    static constexpr int kLayer = 5;
    void Update() override {}
    void Draw() override {}
};

// Members are public because the case tables call Add through a TaskManagerTest reference, which
// protected access would refuse inside the derived test classes.
class TaskManagerTest : public ::testing::Test {
public:
    // The log is global and outlives the fixture, so entries from an earlier test must go first.
    void SetUp() override { g_log.clear(); }

    // Names of the tasks between the sentinels, with their layers.
    std::vector<std::string> Chain() const {
        std::vector<std::string> out;
        for (Task* t = tasks.Head()->next; t != tasks.Tail(); t = t->next) {
            auto* named = dynamic_cast<LogTask*>(t);
            out.push_back((named ? named->Name() : "?") + "@" + std::to_string(t->layer));
            // Walking forward alone would not notice a broken back link, so the successor of each
            // task must point back to it.
            EXPECT_EQ(t->next->prev, t);
        }
        return out;
    }
    LogTask* Add(const std::string& name, int layer, bool front = false,
                 std::function<void(LogTask&)> onUpdate = {}) {
        return front ? tasks.CreateFront<LogTask>(layer, name, std::move(onUpdate))
                     : tasks.CreateBack<LogTask>(layer, name, std::move(onUpdate));
    }

    TaskManager tasks;
};

using Names = std::vector<std::string>;

TEST_F(TaskManagerTest, FreshManagerIsEmptyWithFullPool) {
    EXPECT_EQ(tasks.Head()->next, tasks.Tail());
    EXPECT_EQ(tasks.Head()->layer, -128);
    EXPECT_EQ(tasks.Tail()->layer, 127);
    EXPECT_EQ(tasks.Head()->state, TaskState::System);
    EXPECT_EQ(tasks.TotalCount(), 0u);
    EXPECT_EQ(tasks.FirstTaskFrom(0), nullptr);
    ASSERT_NE(MemoryPool::Instance(), nullptr);
    // With 8-byte pointers the pool has 1638400 bytes: 1638400 / 8 + 10 = 204810 units.
    EXPECT_EQ(MemoryPool::Instance()->UnitCount(), sizeof(void*) >= 8 ? 204810u : 102410u);
    // Only the two sentinels are allocated.
    EXPECT_EQ(MemoryPool::Instance()->UsedUnits(), 2 * MemoryPool::UnitsFor(sizeof(Task)));
}

TEST_F(TaskManagerTest, LinkingOrderWithinAndBetweenLayers) {
    struct Case {
        const char* what;
        std::function<void(TaskManagerTest&)> build;
        Names chain;
        // Name of the task expected as the first of layer 5 once the list is built.
        const char* first5;
    };
    const Case cases[] = {
        {"front between layers 3 and 7",
         [](TaskManagerTest& t) { t.Add("a", 3); t.Add("c", 7); t.Add("b", 5, true); },
         {"a@3", "b@5", "c@7"}, "b"},
        {"back between layers 3 and 7",
         [](TaskManagerTest& t) { t.Add("a", 3); t.Add("c", 7); t.Add("b", 5); },
         {"a@3", "b@5", "c@7"}, "b"},
        {"front before the existing one",
         [](TaskManagerTest& t) { t.Add("old", 5); t.Add("new", 5, true); },
         {"new@5", "old@5"}, "new"},
        {"back after the existing one",
         [](TaskManagerTest& t) { t.Add("old", 5); t.Add("new", 5); },
         {"old@5", "new@5"}, "old"},
        {"back on layer 63 goes before the tail",
         [](TaskManagerTest& t) { t.Add("a", 5); t.Add("z", 63); },
         {"a@5", "z@63"}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskManagerTest& self = *this;
        // KillAll marks the tasks of the previous case and the pass destroys them. Their
        // destructors write to the log, so it is cleared last.
        tasks.KillAll();
        tasks.UpdateAll();
        g_log.clear();
        c.build(self);
        EXPECT_EQ(Chain(), c.chain);
        auto* first = dynamic_cast<LogTask*>(tasks.FirstInLayer(5));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Name(), c.first5);
    }
}

TEST_F(TaskManagerTest, CountsPerLayer) {
    Add("a", 3);
    Add("b", 5);
    Add("c", 5, true);
    EXPECT_EQ(tasks.CountInLayer(5), 2u);
    EXPECT_EQ(tasks.CountInLayer(3), 1u);
    EXPECT_EQ(tasks.CountInLayer(-1), 0u);
    EXPECT_EQ(tasks.CountInLayer(64), 0u);
    EXPECT_EQ(tasks.TotalCount(), 3u);
}

TEST_F(TaskManagerTest, LayerOutsideRangeReleasesTheTask) {
    const std::uint32_t used = MemoryPool::Instance()->UsedUnits();
    // -1 and 64 lie just outside the valid layers 0 to 63. The task is constructed before the
    // layer is refused, hence the destructor entry and the unit count that returns to its old
    // value.
    for (int layer : {-1, 64}) {
        g_log.clear();
        EXPECT_EQ(Add("x", layer), nullptr);
        EXPECT_EQ(g_log, Names{"~x"});
        EXPECT_EQ(MemoryPool::Instance()->UsedUnits(), used);
    }
    EXPECT_EQ(tasks.TotalCount(), 0u);
}

TEST_F(TaskManagerTest, InsertAfterTakesTheLayerAndKeepsFirst) {
    LogTask* a = Add("a", 5);
    Add("c", 5);
    auto* b = tasks.CreateAfter<LogTask>(a, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Chain(), (Names{"a@5", "b@5", "c@5"}));
    EXPECT_EQ(tasks.FirstInLayer(5), a);
    EXPECT_EQ(tasks.CountInLayer(5), 3u);
    // Without a task to follow there is no layer to take, so the new task is destroyed and null
    // comes back.
    EXPECT_EQ(tasks.CreateAfter<LogTask>(nullptr, "lost"), nullptr);
    EXPECT_EQ(g_log.back(), "~lost");
}

TEST_F(TaskManagerTest, UpdateAndDrawFollowTheStates) {
    LogTask* run = Add("run", 2);
    LogTask* upd = Add("upd", 3);
    LogTask* sus = Add("sus", 4);
    LogTask* dead = Add("dead", 5);
    upd->state = TaskState::UpdateOnly;
    sus->state = TaskState::Suspended;
    dead->state = TaskState::Dead;
    (void)run;
    tasks.UpdateAll();
    tasks.DrawRange(0, 63);
    // An update-only task is not drawn, and a suspended one is drawn but not updated. The dead one
    // is destroyed during the update pass, in its place in the list order.
    EXPECT_EQ(g_log, (Names{"Urun", "Uupd", "~dead", "Drun", "Dsus"}));
}

TEST_F(TaskManagerTest, DrawRangeBounds) {
    Add("a", 1);
    Add("b", 2);
    Add("c", 16);
    Add("d", 17);
    tasks.DrawRange(2, 16);
    EXPECT_EQ(g_log, (Names{"Db", "Dc"}));
    g_log.clear();
    // A bound outside 0 to 63 refuses the whole call instead of being cut to fit: 3 to 64 would
    // otherwise draw c and d.
    tasks.DrawRange(-1, 16);
    tasks.DrawRange(3, 64);
    tasks.DrawRange(64, 64);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TaskManagerTest, TasksCreatedDuringThePassBehindTheCursorRunInTheSamePass) {
    Add("early", 2);
    bool spawned = false;
    Add("spawner", 5, false, [this, &spawned](LogTask&) {
        // The task lives on into the second pass, so the flag keeps it from creating the four
        // tasks again.
        if (spawned) return;
        spawned = true;
        Add("backSame", 5);     // behind: same pass
        Add("frontLater", 6, true);  // behind: same pass
        Add("frontSame", 5, true);   // before the cursor: next pass
        Add("earlier", 2);           // before the cursor: next pass
    });
    tasks.UpdateAll();
    EXPECT_EQ(g_log, (Names{"Uearly", "Uspawner", "UbackSame", "UfrontLater"}));
    g_log.clear();
    tasks.UpdateAll();
    EXPECT_EQ(g_log, (Names{"Uearly", "Uearlier", "UfrontSame", "Uspawner", "UbackSame",
                            "UfrontLater"}));
}

TEST_F(TaskManagerTest, KillsWithinAPass) {
    LogTask* victimBehind = nullptr;
    LogTask* victimAhead = Add("victimAhead", 3);
    bool struck = false;
    // The callback captures by reference, because victimBehind gets its value after the killer is
    // added; list order here comes from the layers.
    Add("killer", 4, false, [&](LogTask&) {
        // In the second pass victimAhead is destroyed before the killer runs. Without this guard
        // the callback would write through a dangling pointer.
        if (struck) return;
        struck = true;
        victimBehind->state = TaskState::Dead;  // not yet reached: removed unupdated
        victimAhead->state = TaskState::Dead;   // already updated: stays linked
    });
    victimBehind = Add("victimBehind", 5);
    tasks.UpdateAll();
    EXPECT_EQ(g_log, (Names{"UvictimAhead", "Ukiller", "~victimBehind"}));
    // The killer and victimAhead remain; the latter was marked after the walk had passed it.
    EXPECT_EQ(tasks.TotalCount(), 2u);
    g_log.clear();
    tasks.UpdateAll();
    EXPECT_EQ(g_log, (Names{"~victimAhead", "Ukiller"}));
}

TEST_F(TaskManagerTest, SelfKilledTaskIsCountedAndFoundUntilTheNextPass) {
    Add("self", 5, false, [](LogTask& t) { t.state = TaskState::Dead; });
    tasks.UpdateAll();
    g_log.clear();
    tasks.DrawRange(1, 16);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(tasks.TotalCount(), 1u);
    // Searches and counts still include a dead task, so a non-null result does not mean the task
    // is alive.
    EXPECT_NE(FindTaskOfClass<LogTask>(tasks), nullptr);
    tasks.UpdateAll();
    EXPECT_EQ(g_log, Names{"~self"});
    EXPECT_EQ(FindTaskOfClass<LogTask>(tasks), nullptr);
    EXPECT_EQ(tasks.FirstInLayer(5), nullptr);
}

TEST_F(TaskManagerTest, KillAllThenOnePassEmptiesEverything) {
    const std::uint32_t used = MemoryPool::Instance()->UsedUnits();
    for (int layer : {0, 1, 2, 15, 16, 63}) {
        Add("t" + std::to_string(layer), layer);
    }
    tasks.KillAll();
    tasks.UpdateAll();
    // An entry without ~ would mean that a killed task was still updated or drawn.
    for (const std::string& entry : g_log) {
        EXPECT_EQ(entry[0], '~') << entry;
    }
    EXPECT_EQ(g_log.size(), 6u);
    EXPECT_EQ(tasks.TotalCount(), 0u);
    for (int layer = 0; layer < 64; ++layer) {
        EXPECT_EQ(tasks.FirstInLayer(layer), nullptr);
    }
    EXPECT_EQ(tasks.Head()->next, tasks.Tail());
    EXPECT_EQ(MemoryPool::Instance()->UsedUnits(), used);
}

TEST_F(TaskManagerTest, RangeOperations) {
    LogTask* t[6];
    for (int i = 0; i < 6; ++i) {
        t[i] = Add("t" + std::to_string(i), i * 2);  // layers 0, 2, 4, 6, 8, 10
    }
    t[2]->state = TaskState::Dead;

    // Both ends belong to the range: layers 2 and 6 change, while layers 0 and 8 keep Running.
    tasks.SetStateRange(2, 6, TaskState::UpdateOnly);
    EXPECT_EQ(t[0]->state, TaskState::Running);
    EXPECT_EQ(t[1]->state, TaskState::UpdateOnly);
    EXPECT_EQ(t[2]->state, TaskState::Dead);  // dead stays dead
    EXPECT_EQ(t[3]->state, TaskState::UpdateOnly);
    EXPECT_EQ(t[4]->state, TaskState::Running);

    tasks.SetStateRange(0, 64, TaskState::Suspended);  // to above 63: nothing
    tasks.SetStateRange(-1, 10, TaskState::Suspended);
    EXPECT_EQ(t[0]->state, TaskState::Running);

    tasks.KillRange(64, 70);  // from outside: nothing
    tasks.KillRange(-1, 70);
    EXPECT_EQ(t[5]->state, TaskState::Running);
    // Unlike SetStateRange, KillRange accepts an upper bound above 63. The tail's layer 127 falls
    // within 8 to 200, yet its System state must survive, as the last check shows.
    tasks.KillRange(8, 200);
    EXPECT_EQ(t[4]->state, TaskState::Dead);
    EXPECT_EQ(t[5]->state, TaskState::Dead);
    EXPECT_EQ(t[3]->state, TaskState::UpdateOnly);
    EXPECT_EQ(tasks.Tail()->state, TaskState::System);
}

TEST_F(TaskManagerTest, SuspendAndResumeLeaveDeadTasksDead) {
    LogTask* live = Add("live", 2);
    LogTask* dead = Add("dead", 3);
    dead->state = TaskState::Dead;
    tasks.SuspendAll();
    EXPECT_EQ(live->state, TaskState::Suspended);
    EXPECT_EQ(dead->state, TaskState::Dead);
    tasks.DrawRange(1, 16);
    // Suspended tasks are still drawn, so the picture stays while updates rest.
    EXPECT_EQ(g_log, Names{"Dlive"});
    tasks.ResumeAll();
    EXPECT_EQ(live->state, TaskState::Running);
    EXPECT_EQ(dead->state, TaskState::Dead);
    // The dead task is removed by the first update pass after the pause.
    g_log.clear();
    tasks.UpdateAll();
    EXPECT_EQ(g_log, (Names{"Ulive", "~dead"}));
}

TEST_F(TaskManagerTest, FindTaskOfClassLooksAtItsLayerOnly) {
    EXPECT_EQ(FindTaskOfClass<LogTask>(tasks), nullptr);
    Add("elsewhere", 4);
    Add("beyond", 6);
    // Both LogTasks sit on layers 4 and 6, next to the searched layer 5, so neither counts.
    EXPECT_EQ(FindTaskOfClass<LogTask>(tasks), nullptr);
    tasks.CreateBack<OtherTask>(5);
    auto* derived = tasks.CreateBack<DerivedLogTask>(5, "derived");
    EXPECT_EQ(FindTaskOfClass<LogTask>(tasks), derived);
    derived->state = TaskState::Dead;
    EXPECT_EQ(FindTaskOfClass<LogTask>(tasks), derived);
    EXPECT_NE(FindTaskOfClass<OtherTask>(tasks), nullptr);
}

TEST_F(TaskManagerTest, CreationIsSkippedWhenThePoolIsFull) {
    MemoryPool& pool = *MemoryPool::Instance();
    std::vector<void*> hog;
    while (void* block = pool.Allocate(4096)) {
        hog.push_back(block);
    }
    // Large blocks fill the pool quickly, then 3-unit blocks use up the rest. What remains is too
    // small for a task.
    while (void* block = pool.Allocate(8)) {
        hog.push_back(block);
    }
    EXPECT_EQ(Add("nope", 5), nullptr);
    EXPECT_TRUE(g_log.empty());  // no constructor, no destructor
    EXPECT_EQ(tasks.TotalCount(), 0u);
    for (void* block : hog) {
        pool.FreeBlock(block);
    }
    // The freed blocks lie side by side and are merged when the allocation needs them, so creation
    // works again.
    EXPECT_NE(Add("yes", 5), nullptr);
}

TEST_F(TaskManagerTest, PeaksOutlastTheTasks) {
    const std::uint32_t sentinels = MemoryPool::Instance()->UsedUnits();
    LogTask* a = Add("a", 3);
    Add("b", 4);
    tasks.CreateAfter<LogTask>(a, "c");
    // Three tasks existed at once here. Removing a leaves two, so adding d brings the count to 3
    // without raising the peak; e then lifts it to 4.
    a->state = TaskState::Dead;
    tasks.UpdateAll();
    Add("d", 5);
    EXPECT_EQ(tasks.TotalCount(), 3u);
    EXPECT_EQ(tasks.PeakCount(), 3u);
    a = Add("e", 5);
    EXPECT_EQ(tasks.PeakCount(), 4u);
    tasks.KillAll();
    tasks.UpdateAll();
    EXPECT_EQ(tasks.TotalCount(), 0u);
    EXPECT_EQ(tasks.PeakCount(), 4u);
    EXPECT_EQ(MemoryPool::Instance()->UsedUnits(), sentinels);
    // The unit peak has the same high point: the sentinels plus four tasks alive together.
    EXPECT_EQ(MemoryPool::Instance()->PeakUsedUnits(), sentinels + 4 * MemoryPool::UnitsFor(sizeof(LogTask)));
}

// A task of the 32-bit game is its fields at 4-byte alignment. Here the
// virtual table and every pointer are twice as large and nothing else grows,
// so a task of b bytes there takes at most 2b bytes here, at 8-byte alignment.
TEST(TaskPool, HoldsAtLeastAsManyTasksOfEachSizeAsThe32BitGamesPool) {
    constexpr std::size_t k32BitPoolBytes = 819200;
    static_assert(TaskManager::kTaskPoolBytes == (sizeof(void*) >= 8 ? 1638400 : 819200));
    // Counts how many blocks of one size fit before the pool refuses, using a fresh pool so that
    // earlier sizes leave no trace.
    const auto capacity = [](std::size_t poolBytes, std::size_t taskBytes) {
        MemoryPool pool(poolBytes);
        std::uint32_t n = 0;
        while (pool.Allocate(taskBytes) != nullptr) ++n;
        return n;
    };
    for (std::size_t bytes32 = 20; bytes32 <= 1024; bytes32 += 4) {
        const std::size_t bytes = (2 * bytes32 + 7) / 8 * 8;
        // With 8-byte pointers, 20 bytes become 40: 7 units each, so 204810 / 7 gives 29258
        // blocks, against 102410 / 4 = 25602 in the smaller pool.
        EXPECT_GE(capacity(TaskManager::kTaskPoolBytes, bytes), capacity(k32BitPoolBytes, bytes32))
            << "a task of " << bytes32 << " bytes in the 32-bit game, " << bytes << " here";
    }

    // The bare task, 20 bytes there: the game's own manager holds more of them
    // than the 25,600 that the 32-bit pool holds next to its two sentinels.
    static_assert(sizeof(OtherTask) <= 2 * 20);
    TaskManager tasks;
    std::uint32_t bare = 0;
    while (tasks.CreateBack<OtherTask>(0) != nullptr) ++bare;
    // (102410 - 8) / 4 rounds down to 25600: a 20-byte task takes 4 units, and the two sentinels
    // take 8 together.
    EXPECT_GE(bare, (MemoryPool(k32BitPoolBytes).UnitCount() - 2 * 4) / 4);
    EXPECT_EQ(bare, tasks.TotalCount());
}

TEST_F(TaskManagerTest, ShutdownReleasesEverythingWithoutUpdating) {
    Add("a", 0);
    Add("b", 15);
    tasks.Shutdown();
    // No U entry appears: the tasks go straight to their destructors, in list order.
    EXPECT_EQ(g_log, (Names{"~a", "~b"}));
    EXPECT_EQ(MemoryPool::Instance(), nullptr);
    tasks.Shutdown();  // a second call has nothing left to do
}

}  // namespace
