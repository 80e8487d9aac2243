/*
 * Plays a repeatable bullet battle. BuildBulletScene fills a task manager with a director, a
 * shake, a ship that fires by itself and a shield. The director sends in emitters at a fixed
 * period and surrounds the ship with effects; each emitter fires the rows of one shared table as
 * its own frame count reaches them, and the shield erases bullets that touch the ship. The tasks
 * hold no pointers to each other: they find the ship and the bullets through the manager on each
 * update.
 */
#include "support/play/BulletScene.h"

#include <iterator>

#include "engine/core/GameState.h"
#include "engine/image/DIB4Draw.h"
#include "play/BulletFans.h"
#include "play/BulletBase.h"
#include "play/BurnerEffect.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/ExplosionSpawners.h"
#include "play/HomingBullet.h"
#include "play/LightningBullet.h"
#include "play/LineEffects.h"
#include "play/ObjectLookups.h"
#include "play/PhysicalBullet.h"
#include "play/PlayerBase.h"
#include "play/PlayerEventEffects.h"
#include "play/ScreenEffects.h"
#include "play/ScreenPosition.h"
#include "play/ShotEraseEffect.h"
#include "play/SpriteDraws.h"
#include "support/play/PlayScene.h"

// Which columns count depends on the volley. Aimed ones ignore the angle, single delayed bullets
// ignore n and step, and type reaches only the plain, aimed and reverse fans. The rows need not be
// sorted, since Act looks at every one.
const SceneVolleyRow kSceneVolleys[] = {
    // frame volley                    n  angle   speed step  type
    {10, SceneVolley::Fan, 5, 90.0f, 1.5f, 12.0f, 0},
    {20, SceneVolley::FanFront, 4, 90.0f, 1.2f, 15.0f, 1},
    {30, SceneVolley::AimedFan, 3, 0.0f, 1.8f, 10.0f, 2},
    {40, SceneVolley::AimedFanFront, 2, 0.0f, 1.6f, 20.0f, 3},
    {50, SceneVolley::ReverseFan, 6, 60.0f, 1.4f, 12.0f, 4},
    {60, SceneVolley::ReverseFanFront, 3, 120.0f, 1.4f, 15.0f, 5},
    {70, SceneVolley::DelayBullet, 1, 90.0f, 0.5f, 0.0f, 9},
    {80, SceneVolley::DelayFan, 7, 90.0f, 0.4f, 20.0f, 8},
    {90, SceneVolley::AimedDelayBullet, 1, 0.0f, 0.3f, 0.0f, 9},
    {100, SceneVolley::AimedDelayFan, 3, 0.0f, 0.3f, 15.0f, 8},
    {110, SceneVolley::Homing, 2, 70.0f, 1.5f, 40.0f, 0},
    {120, SceneVolley::HomingPower, 1, 90.0f, 1.2f, 0.0f, 0},
    {130, SceneVolley::Lightning, 3, 90.0f, 2.0f, 25.0f, 0},
    {140, SceneVolley::Physical, 2, 90.0f, 1.0f, 30.0f, 0},
    {150, SceneVolley::Fan, 9, 90.0f, 1.0f, 8.0f, 6},
    {160, SceneVolley::AimedFan, 1, 0.0f, 2.5f, 0.0f, 7},
};
const int kSceneVolleyCount = static_cast<int>(std::size(kSceneVolleys));

namespace {

// Half of kEmitterCell, so the hit box covers the same 16 x 16 square that Draw centres on the
// position.
constexpr float kHalf = 8.0f;
constexpr float kExitMargin = 24.0f;
constexpr std::int32_t kHomingStart = 30;
constexpr std::int32_t kHomingFrames = 60;
// Goes only to the two single delayed bullets; the delayed fans are called without it.
constexpr std::int32_t kDelayFrames = 40;
constexpr float kSecondSpeed = 2.0f;
constexpr int kEmitterCell = 16;
constexpr int kEmitterCellX = 0;
constexpr int kEmitterCellY = 32;

// Where the aimed volleys aim: the ship, or straight down without one.
struct Target {
    float x, y;
};
// Without a ship the point keeps the caller's x, so the course is vertical and aimed volleys still
// fire in a scene that has no player.
Target AimPoint(TaskManager* tasks, float x, float y) {
    if (const PlayerBase* ship = FindPlayer(tasks)) {
        return {ship->x, ship->y};
    }
    return {x, y + 100.0f};
}

}  // namespace

SceneEmitter::SceneEmitter(float x, float y, float vy, std::int32_t hp) : EnemyBase(hp, x, y, 0.0f, vy, 1) {
    shape.rects[0] = {-kHalf, -kHalf, kHalf, kHalf};
}

void SceneEmitter::Move() {
    x += vx;
    y += vy;
    if (IsOutOfField(kExitMargin)) {
        // The emitter is only marked here, not deleted, because its own method is still running.
        Task::state = TaskState::Dead;
    }
}

void SceneEmitter::Act() {
    for (const SceneVolleyRow& row : kSceneVolleys) {
        // The match is exact, so a frame on which Act does not run loses its volley. Rows that
        // share a frame would all fire.
        if (row.frame == frame) {
            Fire(row);
        }
    }
}

void SceneEmitter::Fire(const SceneVolleyRow& row) {
    TaskManager* tasks = owner;
    if (tasks == nullptr) {
        return;
    }
    // Taken once per volley, so all its bullets aim at the same point.
    const Target aim = AimPoint(tasks, x, y);
    switch (row.volley) {
        case SceneVolley::Fan:
            FireBulletFan(row.n, tasks, x, y, row.angle, row.speed, row.step, serialId, row.type);
            break;
        case SceneVolley::FanFront:
            FireBulletFanFront(row.n, tasks, x, y, row.angle, row.speed, row.step, serialId, row.type);
            break;
        case SceneVolley::AimedFan:
            FireAimedBulletFan(row.n, tasks, x, y, aim.x, aim.y, row.speed, row.step, serialId, row.type);
            break;
        case SceneVolley::AimedFanFront:
            FireAimedBulletFanFront(row.n, tasks, x, y, aim.x, aim.y, row.speed, row.step, serialId, row.type);
            break;
        case SceneVolley::ReverseFan:
            FireReverseBulletFan(row.n, tasks, x, y, row.angle, row.speed, row.step, 2, serialId, row.type);
            break;
        case SceneVolley::ReverseFanFront:
            FireReverseBulletFanFront(row.n, tasks, x, y, row.angle, row.speed, row.step, serialId, row.type);
            break;
        case SceneVolley::DelayBullet:
            FireDelayBullet(tasks, x, y, row.angle, row.speed, kSecondSpeed, serialId, kDelayFrames);
            break;
        case SceneVolley::DelayFan:
            FireDelayBulletFan(row.n, tasks, x, y, row.angle, row.speed, kSecondSpeed, row.step, serialId);
            break;
        case SceneVolley::AimedDelayBullet:
            FireAimedDelayBullet(tasks, x, y, aim.x, aim.y, row.speed, kSecondSpeed, serialId, kDelayFrames);
            break;
        case SceneVolley::AimedDelayFan:
            FireAimedDelayBulletFan(row.n, tasks, x, y, aim.x, aim.y, row.speed, kSecondSpeed, row.step, serialId);
            break;
        case SceneVolley::Homing:
        case SceneVolley::HomingPower:
        case SceneVolley::Lightning:
        case SceneVolley::Physical:
            for (std::int32_t i = 0; i < row.n; ++i) {
                // Spreads n bullets evenly about the row's angle. Three at 90 with step 25 leave
                // at 65, 90 and 115, two at 70 with step 40 at 50 and 90, and a single one keeps
                // the angle whatever the step.
                const float angle = row.angle + (static_cast<float>(i) - static_cast<float>(row.n - 1) / 2.0f) * row.step;
                if (row.volley == SceneVolley::Homing) {
                    tasks->CreateBack<HomingBullet>(TaskLayer::EnemyBullet, x, y, angle, row.speed, kHomingStart,
                                                    kHomingFrames, serialId);
                } else if (row.volley == SceneVolley::HomingPower) {
                    tasks->CreateBack<HomingBulletPower>(TaskLayer::EnemyBullet, x, y, angle, row.speed,
                                                         kHomingStart, kHomingFrames, serialId);
                } else if (row.volley == SceneVolley::Lightning) {
                    tasks->CreateFront<LightningBullet>(TaskLayer::EnemyBullet, x, y, angle, row.speed, serialId);
                    tasks->CreateFront<LightningBulletShootParticle>(TaskLayer::Effect, x, y);
                } else {
                    // This one joins the Enemy layer instead of EnemyBullet, so SceneShield, which
                    // walks only the bullet layer, does not erase it.
                    tasks->CreateBack<PhysicalBullet>(TaskLayer::Enemy, x, y, angle, row.speed);
                }
            }
            break;
    }
}

void SceneEmitter::OnDestroyed() {
    TaskManager* tasks = owner;
    if (tasks != nullptr) {
        tasks->CreateFront<VuruvozExplosion>(TaskLayer::Effect, x, y);
        tasks->CreateFront<ExplosionSet>(TaskLayer::Effect, x, y);
        tasks->CreateFront<LargeExplosionEffect>(TaskLayer::Effect, x, y, 270.0f, 0.5f);
        tasks->CreateFront<BrokenPieces>(TaskLayer::Effect, 5, x, y);
        // Leaves out the particles when the manager is already crowded. The count is read once for
        // both, so at 639 both are still made.
        if (tasks->TotalCount() < 640) {
            tasks->CreateFront<ExplosionParticle>(TaskLayer::Effect, x, y);
            tasks->CreateFront<BrokenPiecesParticle>(TaskLayer::Effect, x, y);
        }
        tasks->CreateBack<SmokeEffect>(TaskLayer::Effect, x, y, 270.0f, 0.3f);
        tasks->CreateBack<Vibration>(TaskLayer::System, 12);
        tasks->CreateBack<FlashEffect>(TaskLayer::System, 16);
    }
    // Stands outside the owner check, so the emitter dies even when there is no manager to take
    // its explosions.
    Task::state = TaskState::Dead;
}

void SceneEmitter::Draw() {
    GameState& gs = GameState::Instance();
    const int left = ScreenX(x) - kEmitterCell / 2;
    const int top = ScreenY(y) - kEmitterCell / 2;
    if (flash != 0) {
        // BlitSilhouette gets no colour argument; the fill colour is shared state and has to be
        // set before the call.
        BlitFillColour = 0xFFFFFFFFu;
        BlitSilhouette(&gs.enemySheet, &gs.screen, left, top, kEmitterCell, kEmitterCell, kEmitterCellX,
                       kEmitterCellY);
    } else {
        DIB4::Blit(&gs.enemySheet, &gs.screen, left, top, kEmitterCell, kEmitterCell, kEmitterCellX, kEmitterCellY);
    }
    DrawJetFlame(x, y - kHalf - 2.0f);
    // The size steps through 4, 5, 6 and 7 with the frame count, which makes the spark flicker.
    DrawSpark(x, y + kHalf, 4.0f + static_cast<float>(frame % 4));
}

void SceneShield::Update() {
    TaskManager* tasks = owner;
    PlayerBase* ship = FindPlayer(tasks);
    if (ship == nullptr) {
        return;
    }
    CollisionRects<float, 1> shape;
    shape.rects[0] = {-6.0f, -6.0f, 6.0f, 6.0f};
    // Tasks of a layer are neighbours in the list, so the walk ends at the first task of another
    // layer. The next pointer is read after Erase, so Erase must leave the bullet linked.
    for (Task* t = tasks->FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && t->layer == TaskLayer::EnemyBullet;
         t = t->next) {
        auto* bullet = dynamic_cast<BulletBase*>(t);
        // Dead bullets can still be in the list; skipping them keeps one bullet from being counted
        // twice in erased.
        if (bullet != nullptr && bullet->state != TaskState::Dead && bullet->HitTest(ship->x, ship->y, &shape)) {
            bullet->Erase();
            ++erased;
        }
    }
}

// Frame 0 already sends an emitter and draws a ring, because the counter goes up only at the end.
// Without an owner the method returns before that and the schedule stands still.
void SceneFireDirector::Update() {
    TaskManager* tasks = owner;
    if (tasks == nullptr) {
        return;
    }
    if (frame % kPeriod == 0) {
        // Across the top in steps, so that the courses cover the field.
        const float x = 32.0f + static_cast<float>(sent * 53 % 128);
        tasks->CreateBack<SceneEmitter>(TaskLayer::Enemy, x, 12.0f, 0.4f, kEmitterHp);
        ++sent;
    }
    const PlayerBase* ship = FindPlayer(tasks);
    // Without a ship the effects gather around the fixed point (96, 120), so they keep being
    // exercised.
    const float sx = ship != nullptr ? ship->x : 96.0f;
    const float sy = ship != nullptr ? ship->y : 120.0f;
    switch (frame % 60) {
        case 0:
            tasks->CreateBack<RingEffect>(TaskLayer::Effect, sx, sy, 24.0f, 20, std::uint8_t{0});
            break;
        case 10:
            tasks->CreateBack<LineEffect>(TaskLayer::Effect, sx, sy - 40.0f, 0x33333333u);
            break;
        case 20:
            tasks->CreateBack<LightningLineEffect>(TaskLayer::Marker, sx, sy, 270.0f, 48.0f);
            tasks->CreateBack<RingEffect>(TaskLayer::Effect, sx, sy, 16.0f, 12, std::uint8_t{1});
            break;
        case 30:
            tasks->CreateBack<ShotEraseEffect>(TaskLayer::Effect, sx, sy - 30.0f, 270.0f, 1.0f);
            tasks->CreateBack<ShotEraseParticle>(TaskLayer::Effect, sx, sy - 30.0f, 90.0f);
            break;
        case 40:
            tasks->CreateBack<RankUpEffect>(TaskLayer::Effect, sx, sy - 12.0f, static_cast<std::int16_t>(sent));
            tasks->CreateBack<RankUpParticle>(TaskLayer::Effect, sx, sy);
            break;
        case 50:
            // The case comes up at frames 50, 110, 170 and so on; this test keeps every third, at
            // 50, 230 and 410.
            if (frame % 180 == 50) {
                tasks->CreateBack<ExtendEffect>(ExtendEffect::kLayer, sx, sy - 16.0f);
                tasks->CreateBack<DeadRingParticle>(TaskLayer::Effect, sx, sy);
            }
            break;
        default:
            break;
    }
    // Every second frame, on top of whatever the switch made, so burner tasks arrive in a steady
    // stream.
    if (frame % 2 == 0) {
        tasks->CreateBack<BurnerEffect>(TaskLayer::Effect, sx, sy + 6.0f, 0x99999999u);
        tasks->CreateBack<BurnerParticle>(TaskLayer::Effect, 2, sx, sy + 6.0f, std::uint8_t{10});
    }
    ++frame;
}

namespace playscene {

void BuildBulletScene(TaskManager& tasks) {
    tasks.CreateBack<SceneFireDirector>(TaskLayer::System);
    tasks.CreateBack<SceneShake>(TaskLayer::System);
    // The creation may yield null, so automatic fire is set only on a ship that exists; the rest
    // of the scene also runs without one.
    if (SceneShip* ship = tasks.CreateBack<SceneShip>(TaskLayer::Player)) {
        ship->autoFire = 1;
    }
    // Shares the ship's layer and is added at its back, so it stands behind the ship in the list.
    tasks.CreateBack<SceneShield>(TaskLayer::Player);
}

}  // namespace playscene
