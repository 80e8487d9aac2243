// Pool and task manager costs: a frame's worth of small tasks created, linked
// and updated, and the steady churn of short-lived effects.
#include <benchmark/benchmark.h>

#include "engine/core/TaskManager.h"

namespace {

class SmallTask : public Task {
public:
    explicit SmallTask(int life) : life_(life) {}
    void Update() override {
        x_ += 1.5f;
        if (--life_ == 0) {
            state = TaskState::Dead;
        }
    }
    void Draw() override {}

private:
    int life_;
    float x_ = 0.0f;
};

void BM_Create800AndUpdate(benchmark::State& state) {
    TaskManager tasks;
    for (auto _ : state) {
        for (int i = 0; i < 800; ++i) {
            tasks.CreateBack<SmallTask>(2 + i % 13, 1000);
        }
        tasks.UpdateAll();
        state.PauseTiming();
        tasks.KillAll();
        tasks.UpdateAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 800);
}
BENCHMARK(BM_Create800AndUpdate);

void BM_UpdatePass800(benchmark::State& state) {
    TaskManager tasks;
    for (int i = 0; i < 800; ++i) {
        tasks.CreateBack<SmallTask>(2 + i % 13, 1 << 30);
    }
    for (auto _ : state) {
        tasks.UpdateAll();
    }
    state.SetItemsProcessed(state.iterations() * 800);
}
BENCHMARK(BM_UpdatePass800);

// 40 new tasks a frame, each living 20 frames: 800 alive, with the pool's
// blocks recycled behind the cursor.
void BM_Churn(benchmark::State& state) {
    TaskManager tasks;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            tasks.CreateBack<SmallTask>(5 + i % 3, 20);
        }
        tasks.UpdateAll();
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Churn);

void BM_PoolAllocateFree(benchmark::State& state) {
    MemoryPool pool(819200);
    void* blocks[64];
    for (auto _ : state) {
        for (void*& b : blocks) b = pool.Allocate(64);
        for (void* b : blocks) pool.FreeBlock(b);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PoolAllocateFree);

}  // namespace
