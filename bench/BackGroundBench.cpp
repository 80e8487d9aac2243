// The pseudo-3D background: the view's step and its drawing with 500 and
// 2,000 objects of every kind in turn, and a frame of a comet beside a black
// hole (their pushes, the view's step and the drawing of the 290 sprites
// they make), on the cell image of the tests.
#include <benchmark/benchmark.h>

#include "engine/core/GameState.h"
#include "stage/BackGroundUpdater.h"
#include "stage/BackGroundView.h"
#include "stage/BackObjectBlackHole.h"
#include "stage/BackObjectComet.h"
#include "support/play/BackGroundScene.h"

namespace {

GameState& FreshBackGround() {
    GameState& game = GameState::Instance();
    game.tasks.KillAll();
    game.tasks.UpdateAll();
    backscene::PaintCellImage(game.backImage);
    backscene::ResetView(game.backGround);
    game.backGround.SetCellAnimation(4, 4, 2);
    game.backGround.flare = {0, 0, 16, 16};
    game.backGround.camera.LookAt(0, -40, 30, 0, 60, 0, 1.5f);
    return game;
}

void BM_ViewUpdateAndDraw(benchmark::State& state) {
    GameState& game = FreshBackGround();
    backscene::AddMixedObjects(game.backGround, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game.backGround.Update();
        game.backGround.Draw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewUpdateAndDraw)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_CometAndBlackHoleFrame(benchmark::State& state) {
    GameState& game = FreshBackGround();
    TaskManager& tasks = game.tasks;
    tasks.CreateFront<BackGroundUpdater>(BackGroundUpdater::kLayer);
    tasks.CreateFront<BackObjectComet>(TaskLayer::BackGround, -40.0f, 60.0f, 20.0f, 0.25f, 0.0f, -0.1f);
    tasks.CreateFront<BackObjectBlackHole>(TaskLayer::BackGround, 20.0f, 50.0f, 0.0f, 1 << 30);
    for (int i = 0; i < 120; ++i) {
        tasks.UpdateAll();  // the trail fills up
    }
    for (auto _ : state) {
        tasks.UpdateAll();
        tasks.DrawRange(TaskLayer::BackGround, TaskLayer::BackGround);
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = static_cast<double>(game.backGround.objects.size());
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CometAndBlackHoleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
