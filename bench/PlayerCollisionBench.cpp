// The ship's side of the hit tests: one collision step of the Anchor ship
// against 800 enemy bullets, 100 enemies and 100 items, none touching it,
// with four enemies anchored: every bullet tested against both boxes,
// every enemy's body and anchor entry, every item; with the assist marking
// every bullet (argument 1) and without it (0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "BenchScatter.h"
#include "engine/core/GameState.h"
#include "play/Bullet.h"
#include "play/ScoreItem.h"
#include "play/Player1.h"
#include "support/play/PlayScene.h"

namespace {

constexpr int kBullets = 800;
constexpr int kEnemies = 100;
constexpr int kItems = 100;
constexpr int kAnchored = 4;
constexpr float kShipX = 96.0f;
constexpr float kShipY = 120.0f;

// A point of the field clear of the ship by more than `clearance`.
void ClearPoint(BenchScatter& at, float clearance, float& x, float& y) {
    do {
        x = at.Next(192.0f);
        y = at.Next(144.0f);
    } while (std::fabs(x - kShipX) <= clearance && std::fabs(y - kShipY) <= clearance);
}

Player1* BuildScene(TaskManager& tasks) {
    tasks.KillAll();
    tasks.UpdateAll();
    BenchScatter at{0x5417};
    Player1* ship = tasks.CreateBack<Player1>(Player1::kLayer);
    ship->x = kShipX;
    ship->y = kShipY;
    ship->state = PlayerState::Normal;
    ship->stateTimer = 0;
    for (int i = 0; i < kEnemies; ++i) {
        float x, y;
        ClearPoint(at, 12.0f, x, y);
        SceneEnemy<1>* enemy = playscene::AddStillEnemy<1>(tasks, x, y, 1000);
        if (i < kAnchored) ship->anchors.Add(enemy->serialId, x, y, i);
    }
    for (int i = 0; i < kItems; ++i) {
        float x, y;
        ClearPoint(at, 8.0f, x, y);
        tasks.CreateBack<ScoreItem>(ScoreItem::kLayer, x, y);
    }
    for (int i = 0; i < kBullets; ++i) {
        float x, y;
        ClearPoint(at, 10.0f, x, y);
        tasks.CreateBack<Bullet>(TaskLayer::EnemyBullet, x, y, at.Next(360.0f), 1.0f, 0, std::uint8_t{0});
    }
    return ship;
}

void BM_ShipCollisionStep(benchmark::State& state) {
    GameState& game = GameState::Instance();
    Player1* ship = BuildScene(game.tasks);
    ship->assist = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        ship->CheckCollisions();
        benchmark::DoNotOptimize(ship->anchors.entries[0].x);
    }
    state.counters["bullets"] = kBullets;
    state.counters["enemies"] = kEnemies;
    state.counters["items"] = kItems;
    if (ship->state != PlayerState::Normal || ship->anchors.LastIndex() != kAnchored - 1) {
        state.SkipWithError("the ship was touched");
    }
    game.tasks.KillAll();
    game.tasks.UpdateAll();
}
BENCHMARK(BM_ShipCollisionStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
