// The spawn events' cost in the frame that runs them, on the spawn factory's
// recording doubles (each double also logs its arguments): Boss2 with its
// 100 ring parts (event 32), Boss3 with its 57 parts (event 33), and 300
// single enemies of every single-object form in one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameState.h"
#include "stage/SpawnFactory.h"
#include "stage/StageControl.h"
#include "stage/StageScriptWriter.h"
#include "support/TempPack.h"
#include "support/play/SpawnDoubles.h"

namespace {

// Ids that make one object each: forms A, B, C and S, the own layouts, and
// front and back.
constexpr std::int32_t kSingleIds[] = {0, 1, 2, 18, 19, 27, 47, 49, 50, 54, 61, 66, 67, 70, 72, 76};

StageScriptWriter OneFrame(const std::vector<std::int32_t>& ids) {
    StageScriptWriter script;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const float x = static_cast<float>(16 + i % 160);
        script.Add(0, ids[i]).SetF32(0, x).SetF32(1, 16.0f).SetF32(2, 90.0f).SetF32(3, 1.0f).SetI32(4, 30).SetI32(
            5, 2);
    }
    return script;
}

// Runs frame 0 of the script once per iteration; what it made is released
// outside the timing.
void RunSpawnFrame(benchmark::State& state, const std::vector<std::int32_t>& ids) {
    TempPack pack;
    PackFileReader reader;
    pack.Add(u"bench.bin", OneFrame(ids).Bytes());
    GameState& game = GameState::Instance();
    if (!pack.Open(reader) || !game.stageControl.LoadEvents(&reader, u"bench.bin")) {
        state.SkipWithError("cannot load the script");
        return;
    }
    SpawnDoubles::Install(SpawnFactory::Global());
    game.play.level = 3;
    std::size_t made = 0;
    for (auto _ : state) {
        game.stageControl.currentFrame = 0;
        game.stageControl.RunEvents(&game.tasks);
        state.PauseTiming();
        made = SpawnDoubles::Log().size();
        SpawnDoubles::Reset();
        game.tasks.KillAll();
        game.tasks.UpdateAll();
        state.ResumeTiming();
    }
    if (made == 0) {
        state.SkipWithError("nothing was made");
        return;
    }
    state.counters["objects"] = static_cast<double>(made);
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * made),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Boss2WithRings(benchmark::State& state) { RunSpawnFrame(state, {32}); }
BENCHMARK(BM_Boss2WithRings)->Unit(benchmark::kMicrosecond);

void BM_Boss3WithParts(benchmark::State& state) { RunSpawnFrame(state, {33}); }
BENCHMARK(BM_Boss3WithParts)->Unit(benchmark::kMicrosecond);

void BM_300SingleSpawns(benchmark::State& state) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 300; ++i) {
        ids.push_back(kSingleIds[i % std::size(kSingleIds)]);
    }
    RunSpawnFrame(state, ids);
}
BENCHMARK(BM_300SingleSpawns)->Unit(benchmark::kMicrosecond);

}  // namespace
