// Stage script costs: loading a script of 100,000 events from a pack, and the
// per-frame dispatch of its events while it runs through its frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/GameState.h"
#include "stage/StageControl.h"
#include "stage/StageControlUpdater.h"
#include "stage/StageScriptWriter.h"
#include "tests/support/TempPack.h"

namespace {

constexpr std::int32_t kEvents = 100000;
constexpr std::int32_t kFrames = 20000;  // five events a frame on average

// A stage-like mix: most events spawn or drive the background (spawns of
// classes not registered here and background ids without a handler, so the
// dispatcher's own cost is measured), the rest are flow events that run but
// do not jump.
StageScriptWriter MakeScript(bool shuffled) {
    StageScriptWriter script;
    std::mt19937 rng(12345);
    for (std::int32_t i = 0; i < kEvents; ++i) {
        const std::int32_t frame = static_cast<std::int32_t>(std::int64_t{i} * kFrames / kEvents);
        switch (i % 10) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            script.Add(frame, i % 77).SetF32(0, 80.0f).SetF32(1, -16.0f).SetF32(2, 90.0f);
            break;
        case 6: case 7:
            script.Add(frame, 1000 + i % 29).SetF32(0, 1.0f);
            break;
        case 8:
            script.Add(frame, 2010).SetI32(0, 1).SetI32(1, i % 8);
            break;
        default:
            script.Add(frame, 2005).SetI32(0, 127).SetI32(1, 0);
            break;
        }
    }
    if (shuffled) {
        // Rebuild in a random file order with the same events.
        std::vector<StageEvent> events = script.Events();
        std::shuffle(events.begin(), events.end(), rng);
        StageScriptWriter mixed;
        for (const StageEvent& e : events) {
            mixed.Add(e.frame, e.id) = e;
        }
        return mixed;
    }
    return script;
}

struct ScriptPack {
    explicit ScriptPack(bool shuffled) {
        pack.Add(u"bench.bin", MakeScript(shuffled).Bytes());
        ok = pack.Open(reader);
    }
    TempPack pack;
    PackFileReader reader;
    bool ok = false;
};

// Loads the script into GameState's StageControl; false, with the benchmark
// marked failed, when that cannot be done.
bool LoadIntoGame(ScriptPack& script, benchmark::State& state) {
    if (!script.ok || !GameState::Instance().stageControl.LoadEvents(&script.reader, u"bench.bin")) {
        state.SkipWithError("cannot load the script");
        return false;
    }
    return true;
}

void BM_LoadEvents100k(benchmark::State& state) {
    ScriptPack script(state.range(0) != 0);
    StageControl control;
    if (!script.ok) {
        state.SkipWithError("cannot write the pack");
        return;
    }
    for (auto _ : state) {
        control.LoadEvents(&script.reader, u"bench.bin");
        benchmark::DoNotOptimize(control.events.size());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.SetLabel(state.range(0) != 0 ? "shuffled file order" : "frame order");
}
BENCHMARK(BM_LoadEvents100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One iteration runs the whole script, frame 0 to its last frame.
void BM_RunAllFrames(benchmark::State& state) {
    ScriptPack script(false);
    GameState& game = GameState::Instance();
    if (!LoadIntoGame(script, state)) {
        return;
    }
    for (auto _ : state) {
        game.stageControl.currentFrame = 0;
        for (std::int32_t f = 0; f < kFrames; ++f) {
            game.stageControl.RunEvents(&game.tasks);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunAllFrames)->Unit(benchmark::kMillisecond);

// One game frame as the game runs it: the update pass with the runner task.
void BM_UpdatePassWithRunner(benchmark::State& state) {
    ScriptPack script(false);
    GameState& game = GameState::Instance();
    if (!LoadIntoGame(script, state)) {
        return;
    }
    if (game.tasks.CreateBack<StageControlUpdater>(StageControlUpdater::kLayer) == nullptr) {
        state.SkipWithError("cannot create the runner");
        return;
    }
    for (auto _ : state) {
        if (game.stageControl.currentFrame >= kFrames) {
            game.stageControl.currentFrame = 0;
        }
        game.tasks.UpdateAll();
    }
    state.SetItemsProcessed(state.iterations());
    game.tasks.KillAll();
    game.tasks.UpdateAll();
}
BENCHMARK(BM_UpdatePassWithRunner);

// A frame past the script's last event: only the lookup and the clock.
void BM_RunEmptyFrame(benchmark::State& state) {
    ScriptPack script(false);
    GameState& game = GameState::Instance();
    if (!LoadIntoGame(script, state)) {
        return;
    }
    game.stageControl.currentFrame = kFrames + 1;
    for (auto _ : state) {
        game.stageControl.RunEvents(&game.tasks);
        if (game.stageControl.currentFrame == INT_MAX) {
            game.stageControl.currentFrame = kFrames + 1;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunEmptyFrame);

}  // namespace
