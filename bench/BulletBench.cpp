// Enemy fire at its heaviest: one frame's update and draw (all three passes)
// of 800 mixed bullets kept alive on layer 14, eight of them cancelled
// every frame with their erase effects, a ship that the homing bullets
// steer at, and the burst of explosions of one enemy's death every frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchScatter.h"
#include "BenchSheets.h"
#include "engine/core/GameState.h"
#include "engine/image/DIB.h"
#include "play/Bullet.h"
#include "play/BulletFans.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/ExplosionSpawners.h"
#include "play/HomingBullet.h"
#include "play/LightningBullet.h"
#include "support/TestPlatform.h"
#include "support/play/PlayScene.h"

namespace {

constexpr std::uint32_t kBullets = 800;
constexpr int kErasedPerFrame = 8;

using Scatter = BenchScatter;

// One more bullet of the mix at a scattered point, slow enough to stay a
// while: plain bullets of all 20 types, and every sixteenth of each special
// kind.
void AddBullet(TaskManager& tasks, Scatter& at, std::uint32_t n) {
    const float x = 8.0f + at.Next(176.0f), y = 8.0f + at.Next(128.0f);
    const float angle = at.Next(360.0f), speed = 0.2f + at.Next(0.6f);
    switch (n % 16) {
        case 0:
            tasks.CreateBack<ReverseBullet>(TaskLayer::EnemyBullet, x, y, angle, speed, 0, std::uint8_t{4},
                                            std::uint8_t{255});
            break;
        case 1:
            tasks.CreateBack<DelayBullet>(TaskLayer::EnemyBullet, x, y, angle, speed, 0, std::uint8_t{9}, 30,
                                          speed * 2.0f);
            break;
        case 2:
            tasks.CreateBack<HomingBullet>(TaskLayer::EnemyBullet, x, y, angle, speed, 20, 120, 0);
            break;
        case 3:
            tasks.CreateBack<HomingBulletPower>(TaskLayer::EnemyBullet, x, y, angle, speed, 20, 120, 0);
            break;
        case 4:
            tasks.CreateFront<LightningBullet>(TaskLayer::EnemyBullet, x, y, angle, speed, 0);
            break;
        default:
            tasks.CreateBack<Bullet>(TaskLayer::EnemyBullet, x, y, angle, speed, 0,
                                     static_cast<std::uint8_t>(n % Bullet::kTypes));
            break;
    }
}

void BM_EnemyFireFrame(benchmark::State& state) {
    TestPlatform();
    GameState& game = GameState::Instance();
    game.tasks.KillAll();
    game.tasks.UpdateAll();
    PaintStripedSheets(game);
    game.tasks.CreateBack<SceneShip>(TaskLayer::Player);
    DIBSection backBuffer;
    Scatter at{0xB011E7};
    std::uint32_t made = 0;
    std::uint64_t erased = 0, tasks = 0;
    for (auto _ : state) {
        while (game.tasks.CountInLayer(TaskLayer::EnemyBullet) < kBullets) {
            AddBullet(game.tasks, at, made++);
        }
        int cancel = kErasedPerFrame;
        for (Task* t = game.tasks.FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && cancel > 0; t = t->next) {
            if (auto* b = dynamic_cast<BulletBase*>(t); b != nullptr && b->state != TaskState::Dead) {
                b->Erase();
                --cancel;
                ++erased;
            }
        }
        // One enemy's death: the standard mix of explosions.
        const float x = at.Next(192.0f), y = at.Next(144.0f);
        game.tasks.CreateFront<VuruvozExplosion>(TaskLayer::Effect, x, y);
        game.tasks.CreateFront<ExplosionSet>(TaskLayer::Effect, x, y);
        game.tasks.CreateFront<BrokenPieces>(TaskLayer::Effect, 5, x, y);
        game.tasks.CreateFront<ExplosionParticle>(TaskLayer::Effect, x, y);
        game.tasks.CreateFront<BrokenPiecesParticle>(TaskLayer::Effect, x, y);
        game.tasks.CreateFront<LargeExplosionEffect>(TaskLayer::Effect, x, y, 270.0f, 0.5f);

        game.UpdateFrame();
        game.DrawFrame(backBuffer);
        tasks += game.tasks.TotalCount();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["tasks_per_frame"] = static_cast<double>(tasks) / frames;
    state.counters["erased_per_frame"] = static_cast<double>(erased) / frames;
    game.tasks.KillAll();
    game.tasks.UpdateAll();
}
BENCHMARK(BM_EnemyFireFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
