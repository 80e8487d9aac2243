// The anchors of the Bomb, Circle and Device ships at their heaviest, each
// measured as the game runs it (every frame updated and drawn, all three
// passes): a dropped bomb chaining through a field of 800 bullets, wave
// after wave of chained bombs, until the last bomb is gone; the Circle
// ship's open ring turning 800 bullets every frame; and the drone's search
// for the nearest of 400 enemies, alone and in the frame of a launch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "BenchScatter.h"
#include "engine/core/GameState.h"
#include "engine/image/DIB.h"
#include "play/Bomb.h"
#include "play/Bullet.h"
#include "play/DeviceAnchor.h"
#include "play/Player3.h"
#include "play/Player4.h"
#include "support/TestPlatform.h"
#include "support/play/PlayScene.h"

namespace {

constexpr std::uint32_t kBullets = 800;
constexpr std::uint32_t kEnemies = 400;

void PaintSheet(DIB4& sheet, int w, int h) {
    sheet.Create(w, h);
    for (int y = 0; y < h; y += 4) {
        DIB4::FillRect(&sheet, 0, y, w, 2, static_cast<std::uint8_t>(1 + y / 4 % 15));
    }
}

class Scene {
public:
    Scene() : game(GameState::Instance()) {
        TestPlatform();
        PaintSheet(game.commonSheet, 1024, 784);
        PaintSheet(game.enemySheet, 1024, 512);
    }
    ~Scene() { Clear(); }
    void Clear() {
        game.tasks.KillAll();
        game.tasks.UpdateAll();
        game.play.Reset();
        game.play.level = 1;
        game.play.current.stage = 0;
        game.play.current.energy = 512;
    }
    void Frame() {
        game.UpdateFrame();
        game.DrawFrame(backBuffer);
    }

    GameState& game;
    DIBSection backBuffer;
};

// 32 x 25 still bullets 5.5 apart over the field, so that every chained
// bomb reaches its neighbours, and the bomb the ship drops in the middle.
void BuildBombField(TaskManager& tasks) {
    for (std::uint32_t i = 0; i < kBullets; ++i) {
        const float x = 10.0f + 5.5f * static_cast<float>(i % 32);
        const float y = 4.0f + 5.5f * static_cast<float>(i / 32);
        tasks.CreateBack<Bullet>(TaskLayer::EnemyBullet, x, y, 0.0f, 0.0f, 0, static_cast<std::uint8_t>(i % 10));
    }
    tasks.CreateFront<Bomb>(Bomb::kLayer, 96.0f, 72.0f, 1u, std::uint8_t{1}, std::uint8_t{1});
}

void BM_DroppedBombChainsThrough800Bullets(benchmark::State& state) {
    Scene scene;
    std::uint64_t frames = 0, taken = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Clear();
        BuildBombField(scene.game.tasks);
        state.ResumeTiming();
        while (scene.game.tasks.CountInLayer(Bomb::kLayer) != 0) {
            scene.Frame();
            ++frames;
        }
        state.PauseTiming();
        taken += kBullets - scene.game.tasks.CountInLayer(TaskLayer::EnemyBullet);
        peak = std::max<std::uint64_t>(peak, scene.game.tasks.PeakCount());
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / iterations;
    state.counters["bullets_taken"] = static_cast<double>(taken) / iterations;
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_tasks"] = static_cast<double>(peak);
}
BENCHMARK(BM_DroppedBombChainsThrough800Bullets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The Circle ship at (96, 110) with its ring open and energy to spare; the
// bullets round it are kept at 800, half of them turned before, so that
// every ring anchor turns those and whatever comes inside.
void BM_CircleRingTurns800Bullets(benchmark::State& state) {
    Scene scene;
    scene.Clear();
    TaskManager& tasks = scene.game.tasks;
    Player3* ship = tasks.CreateBack<Player3>(TaskLayer::Player);
    ship->x = 96.0f;
    ship->y = 110.0f;
    ship->state = PlayerState::Normal;
    ship->stateTimer = 0;
    ship->invincible = 1;
    ship->ringRadius = 40.0f;
    BenchScatter at{0xC1C1E};
    std::uint64_t turned = 0;
    std::uint32_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.game.play.current.energy = 512;
        while (tasks.CountInLayer(TaskLayer::EnemyBullet) < kBullets) {
            float x, y;
            do {
                x = 8.0f + at.Next(176.0f);
                y = 8.0f + at.Next(128.0f);
            } while (std::abs(x - ship->x) < 12.0f && std::abs(y - ship->y) < 12.0f);
            Bullet* bullet = tasks.CreateBack<Bullet>(TaskLayer::EnemyBullet, x, y, at.Next(360.0f), 0.8f, 0,
                                                      static_cast<std::uint8_t>(made % 10));
            bullet->deflected = static_cast<std::uint8_t>(++made % 2);
        }
        state.ResumeTiming();
        scene.Frame();
        state.PauseTiming();
        for (Task* t = tasks.FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && t->layer == TaskLayer::EnemyBullet;
             t = t->next) {
            turned += static_cast<BulletBase*>(t)->deflected;
        }
        state.ResumeTiming();
    }
    state.counters["turned_bullets"] = static_cast<double>(turned) / static_cast<double>(state.iterations());
    if (!ship->RingOpen()) {
        state.SkipWithError("the ring closed");
    }
}
BENCHMARK(BM_CircleRingTurns800Bullets)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// 400 still enemies over the field, none anchorable but the farthest.
DeviceAnchor* BuildHunt(TaskManager& tasks) {
    BenchScatter at{0xD3F1CE};
    for (std::uint32_t i = 0; i < kEnemies; ++i) {
        SceneEnemy<1>* enemy = playscene::AddStillEnemy<1>(tasks, 8.0f + at.Next(176.0f), 8.0f + at.Next(80.0f),
                                                           1000000);
        enemy->hurtsPlayer = 0;
        enemy->anchorable = static_cast<std::uint8_t>(i % 2);
    }
    DeviceAnchor* drone = tasks.CreateBack<DeviceAnchor>(DeviceAnchor::kLayer, 96.0f, 130.0f, 0.0f);
    return drone;
}

void BM_DroneFindTargetAmong400Enemies(benchmark::State& state) {
    Scene scene;
    scene.Clear();
    DeviceAnchor* drone = BuildHunt(scene.game.tasks);
    for (auto _ : state) {
        benchmark::DoNotOptimize(drone->FindTarget());
    }
}
BENCHMARK(BM_DroneFindTargetAmong400Enemies)->Unit(benchmark::kMicrosecond);

// The frame of a launch among them: the Device ship's drone searches, and
// the 400 enemies test it, every frame.
void BM_DeviceLaunchFrameAmong400Enemies(benchmark::State& state) {
    Scene scene;
    scene.Clear();
    TaskManager& tasks = scene.game.tasks;
    DeviceAnchor* drone = BuildHunt(tasks);
    Player4* ship = tasks.CreateBack<Player4>(TaskLayer::Player);
    ship->x = 96.0f;
    ship->y = 130.0f;
    ship->state = PlayerState::Normal;
    ship->stateTimer = 0;
    for (auto _ : state) {
        drone->x = 96.0f;
        drone->y = 130.0f;
        drone->mode = DeviceAnchor::Hunting;
        drone->targetId = -1;
        drone->frame = 0;
        scene.Frame();
    }
    if (!ship->anchors.Empty()) {
        state.SkipWithError("the drone caught an enemy");
    }
}
BENCHMARK(BM_DeviceLaunchFrameAmong400Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
