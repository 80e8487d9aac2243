// The enemies' side of the hit tests: one update pass over 800 test enemies
// of 1 to 8 rectangles and 200 standing shots on layers 7 and 9, with every
// hit test, every damaging hit and its score item, and every grid mark.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchScatter.h"
#include "engine/core/GameState.h"
#include "support/play/PlayScene.h"

namespace {

constexpr int kEnemies = 800;
constexpr int kShots = 200;

using Scatter = BenchScatter;

template <std::uint32_t N>
void AddEnemy(TaskManager& tasks, Scatter& at) {
    const float x = at.Next(192.0f);
    const float y = at.Next(144.0f);
    // Rectangles of 4 to 12 pixels a side, spread round the enemy.
    SceneEnemy<N>* enemy = playscene::AddStillEnemy<N>(tasks, x, y, 1 << 30);
    if (enemy == nullptr) return;
    for (Rect& r : enemy->shape.rects) {
        const float dx = at.Next(16.0f) - 8.0f, dy = at.Next(16.0f) - 8.0f;
        const float w = 4.0f + at.Next(8.0f), h = 4.0f + at.Next(8.0f);
        r = {dx - w / 2, dy - h / 2, dx + w / 2, dy + h / 2};
    }
}

void BuildScene(TaskManager& tasks) {
    tasks.KillAll();
    tasks.UpdateAll();
    Scatter at{0xC0A5};
    using Adder = void (*)(TaskManager&, Scatter&);
    constexpr Adder kBySize[] = {AddEnemy<1>, AddEnemy<2>, AddEnemy<3>, AddEnemy<4>,
                                 AddEnemy<5>, AddEnemy<6>, AddEnemy<7>, AddEnemy<8>};
    for (int i = 0; i < kEnemies; ++i) {
        kBySize[i % 8](tasks, at);
    }
    for (int i = 0; i < kShots; ++i) {
        const int layer = i % 2 == 0 ? TaskLayer::Shot : TaskLayer::AnchoredShot;
        tasks.CreateBack<SceneShot>(layer, at.Next(192.0f), at.Next(144.0f), 0.0f, 0.0f, 90);
    }
}

void BM_EnemyUpdatePass(benchmark::State& state) {
    GameState& game = GameState::Instance();
    BuildScene(game.tasks);
    game.tasks.UpdateAll();  // the first pass makes the first score items
    std::uint64_t hitTests = 0;
    std::uint64_t hits = 0;
    for (auto _ : state) {
        const std::uint64_t testsBefore = SceneShot::hitTests;
        const std::uint32_t scoreBefore = game.play.current.score;
        game.occupancy.Clear();
        game.tasks.UpdateAll();
        hitTests += SceneShot::hitTests - testsBefore;
        hits += (game.play.current.score - scoreBefore) / 10;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["hit_tests_per_frame"] = static_cast<double>(hitTests) / frames;
    state.counters["hits_per_frame"] = static_cast<double>(hits) / frames;
    state.counters["time_per_hit_test"] =
        benchmark::Counter(static_cast<double>(hitTests), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    game.tasks.KillAll();
    game.tasks.UpdateAll();
}
BENCHMARK(BM_EnemyUpdatePass)->Unit(benchmark::kMicrosecond);

}  // namespace
