// Each weapon at work: the weapon scene's ship holding fire for 600 frames
// over its 40 targets, which come back as they are shot down, among 300
// drifting bullets; update and draw (all three passes) of every frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchSheets.h"
#include "engine/core/GameState.h"
#include "engine/image/DIB.h"
#include "play/Player1.h"
#include "support/TestPlatform.h"
#include "support/play/WeaponScene.h"
#include "weapons/ShootManager.h"
#include "weapons/WeaponId.h"

namespace {

// Used both as the length of the replay input and as the bound of the frame loop, so each frame
// run has an entry.
constexpr int kFrames = 600;

// A kill followed by an update pass, the same order in which the other benches clear their tasks.
// GameState is a shared instance, so tasks left there would carry over into the next scene.
void ClearTasks(GameState& game) {
    game.tasks.KillAll();
    game.tasks.UpdateAll();
}

void BM_WeaponFrames(benchmark::State& state) {
    const auto weapon = static_cast<std::int32_t>(state.range(0));
    TestPlatform();
    GameState& game = GameState::Instance();
    PaintStripedSheets(game);
    DIBSection backBuffer;
    std::uint64_t shots = 0, tasks = 0;
    for (auto _ : state) {
        // Timing stops while the scene is rebuilt, so only the frames themselves are measured.
        state.PauseTiming();
        ClearTasks(game);
        ShootManager::RestoreStartStateForTests();
        game.play.Reset();
        game.replayMode = ReplayMode::Play;
        game.replayInput.assign(kFrames, InputBits::Button1);
        // The replay position goes back to 0, so every iteration reads the held button from the
        // first entry.
        game.replayPlayer = ReplayPlayer{};
        game.playInput = InputEx{};
        if (Player1* ship = game.tasks.CreateBack<Player1>(TaskLayer::Player)) {
            playscene::BuildWeaponScene(game.tasks, *ship, weapon);
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            game.UpdateFrame();
            game.DrawFrame(backBuffer);
            // Both sums run over every frame of every iteration and become averages below: 9000
            // shots over 3 iterations are 9000 / 1800 = 5 shots per frame.
            shots += game.tasks.CountInLayer(TaskLayer::Shot);
            tasks += game.tasks.TotalCount();
        }
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["shots_per_frame"] = static_cast<double>(shots) / frames;
    state.counters["tasks_per_frame"] = static_cast<double>(tasks) / frames;
    // The names are ASCII.
    std::string name;
    // A null name leaves the label empty. Narrowing each char16_t to char loses nothing as long as
    // the names stay ASCII.
    for (const char16_t* c = GetWeaponName(weapon); c != nullptr && *c != 0; ++c) name += static_cast<char>(*c);
    state.SetLabel(name);
    ClearTasks(game);
}

// Every weapon built so far, by its WeaponId.
BENCHMARK(BM_WeaponFrames)
    ->ArgName("weapon")
    ->Arg(WeaponId::Normal)
    ->Arg(WeaponId::ThroughShot)
    ->Arg(WeaponId::Weak)
    ->Arg(WeaponId::Near)
    ->Arg(WeaponId::Wide)
    ->Arg(WeaponId::Strong)
    ->Arg(WeaponId::Straight)
    ->Arg(WeaponId::Trace)
    ->Arg(WeaponId::HomingShot)
    ->Arg(WeaponId::HomingLaser)
    ->Arg(WeaponId::LongLaser)
    ->Arg(WeaponId::Missile)
    ->Arg(WeaponId::HomingPlasma)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
