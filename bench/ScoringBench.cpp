// The heaviest scoring moment: an anchored enemy dies with 800 enemy bullets
// on screen, every one of them turning into a score popup and a flash, and
// over the 70 frames after the popups pay, drift, leave their 800 score
// items and those fall and home in on the ship. Both measured as the game
// runs them: each frame updated and drawn (all three passes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "BenchScatter.h"
#include "engine/core/GameState.h"
#include "engine/image/DIB.h"
#include "play/Bullet.h"
#include "play/Player1.h"
#include "support/TestPlatform.h"
#include "support/play/PlayScene.h"

namespace {

constexpr std::uint32_t kBullets = 800;
constexpr int kAfterFrames = 70;

void PaintSheet(DIB4& sheet, int w, int h) {
    sheet.Create(w, h);
    for (int y = 0; y < h; y += 4) {
        DIB4::FillRect(&sheet, 0, y, w, 2, static_cast<std::uint8_t>(1 + y / 4 % 15));
    }
}

// The ship holding an enemy that dies in the next frame, and the bullets
// standing over the upper field, away from the ship.
void BuildScene(GameState& game) {
    game.tasks.KillAll();
    game.tasks.UpdateAll();
    game.play.Reset();
    game.play.level = 1;
    game.play.mode = 0;
    game.play.current.stage = 0;
    game.play.current.energy = 512;
    Player1* ship = game.tasks.CreateBack<Player1>(TaskLayer::Player);
    ship->x = 96.0f;
    ship->y = 130.0f;
    ship->state = PlayerState::Normal;
    ship->stateTimer = 0;
    SceneEnemy<1>* enemy = playscene::AddStillEnemy<1>(game.tasks, 96.0f, 30.0f, 1);
    enemy->killPoints = 500;
    enemy->dropCount = 4;
    enemy->hurtsPlayer = 0;
    enemy->timeOutFrame = 0;
    ship->AttachAnchor(enemy);
    BenchScatter at{0x5C0BE};
    for (std::uint32_t i = 0; i < kBullets; ++i) {
        game.tasks.CreateBack<Bullet>(TaskLayer::EnemyBullet, 8.0f + at.Next(176.0f), 8.0f + at.Next(96.0f),
                                      at.Next(360.0f), 0.05f, 0, static_cast<std::uint8_t>(i % Bullet::kTypes));
    }
}

class ScoringScene {
public:
    ScoringScene() : game(GameState::Instance()) {
        TestPlatform();
        PaintSheet(game.commonSheet, 1024, 784);
        PaintSheet(game.enemySheet, 1024, 512);
    }
    ~ScoringScene() {
        game.tasks.KillAll();
        game.tasks.UpdateAll();
    }
    void Frame() {
        game.UpdateFrame();
        game.DrawFrame(backBuffer);
    }

    GameState& game;
    DIBSection backBuffer;
};

void BM_AnchoredKillWith800Bullets(benchmark::State& state) {
    ScoringScene scene;
    std::uint64_t popups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildScene(scene.game);
        state.ResumeTiming();
        scene.Frame();
        state.PauseTiming();
        popups += scene.game.tasks.CountInLayer(TaskLayer::ScoreText);
        state.ResumeTiming();
    }
    state.counters["popups"] = static_cast<double>(popups) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnchoredKillWith800Bullets)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SeventyFramesAfterTheKill(benchmark::State& state) {
    ScoringScene scene;
    std::uint64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildScene(scene.game);
        scene.Frame();
        state.ResumeTiming();
        for (int f = 0; f < kAfterFrames; ++f) {
            scene.Frame();
        }
        state.PauseTiming();
        peak = std::max<std::uint64_t>(peak, scene.game.tasks.PeakCount());
        state.ResumeTiming();
    }
    state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kAfterFrames,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_tasks"] = static_cast<double>(peak);
}
BENCHMARK(BM_SeventyFramesAfterTheKill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
