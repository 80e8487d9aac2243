/*
 * Supplies the moving parts of the play scenes and a director that keeps enemies coming. The tasks
 * meet through the manager that owns them: the director adds enemies to its layers, the ship adds
 * shots and anchors, and a shot that hits adds a spark. An enemy's end runs over two methods,
 * since Move can only empty its hit points and OnDestroyed then pays the rewards and marks it
 * dead. Sparks, shake and anim take random numbers for show alone.
 */
#include "support/play/PlayScene.h"

#include <algorithm>

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4Draw.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"

namespace {

constexpr int kCell = 16;
constexpr int kSheetColumns = 64;
constexpr float kShotMargin = 16.0f;
constexpr std::uint8_t kShipColour = 15;
constexpr std::uint8_t kShotColour = 10;
constexpr std::uint8_t kAnchorColour = 13;
constexpr float kShipSpeed = 2.0f;
constexpr float kShotSpeed = 8.0f;
constexpr float kAnchorSpeed = 6.0f;
// Angles are in degrees and y grows downward, so 270 points up and the director's 90 points down.
constexpr float kUp = 270.0f;

bool Held(std::uint8_t byte, std::uint8_t bit) { return (byte & bit) != 0; }

}  // namespace

// ---- SceneEnemyBase ---------------------------------------------------------

void SceneEnemyBase::Move() {
    // The negative start value makes this run once per enemy, so each takes a single random
    // number, giving an anim of 0 to 47.
    if (firstMoveFrame < 0) {
        firstMoveFrame = frame;
        anim = static_cast<std::uint8_t>(RandomU32() % 48);
    }
    ++moves;
    EnemyBrainSmall::Move();
    // Only an exact match counts, read after the course has moved; a limit set to a frame already
    // passed does nothing.
    if (frame == timeOutFrame) {
        hp = 0;
    }
    if (shieldTimeLimit >= 0) {
        ShowShieldFrame(shieldMaxHp, shieldTimeLimit);
    }
}

void SceneEnemyBase::OnDestroyed() {
    // OnDestroyed can run for several frames, and the counter is still 0 only in the first, so the
    // rewards are paid once. Zero points still drop items and explode; only a negative value turns
    // all three off.
    if (destroyedCalls == 0 && killPoints >= 0) {
        DropItems(x, y, dropCount);
        AddKillScore(killPoints);
        Explode(x, y);
    }
    // Counting before comparing makes dyingFrames the number of the call that ends the enemy: 1
    // dies in the first call, 3 in the third.
    if (++destroyedCalls >= dyingFrames) {
        Task::state = TaskState::Dead;
    }
}

void SceneEnemyBase::Draw() {
    GameState& gs = GameState::Instance();
    const int sx = ScreenX(x) - kCell / 2;
    const int sy = ScreenY(y) - kCell / 2;
    // Cells run along rows of 64: cell 70 is column 6 of row 1, so its corner is at (96, 16).
    const int cellX = cell % kSheetColumns * kCell;
    const int cellY = cell / kSheetColumns * kCell;
    if (flash != 0) {
        // BlitSilhouette takes no colour argument, so the shared fill colour has to be set just
        // before it.
        BlitFillColour = 0xFFFFFFFFu;
        BlitSilhouette(&gs.enemySheet, &gs.screen, sx, sy, kCell, kCell, cellX, cellY);
    } else {
        DIB4::Blit(&gs.enemySheet, &gs.screen, sx, sy, kCell, kCell, cellX, cellY);
    }
}

// The counters only watch the enemy; anim only shows it.
void SceneEnemyBase::HashPlay(PlayHash& hash) const {
    EnemyBrainSmall::HashPlay(hash);
    hash.I32(weaponId);
    hash.I32(dyingFrames);
    hash.I32(timeOutFrame);
    hash.I32(shieldMaxHp);
    hash.I32(shieldTimeLimit);
    hash.I32(killPoints);
    hash.I32(dropCount);
    // Unlike moves and acts, this counter steers the enemy: it decides whether rewards are still
    // due and when it dies.
    hash.I32(destroyedCalls);
}

// ---- SceneShot and SceneAnchor ----------------------------------------------

std::uint64_t SceneShot::hitTests = 0;

void SceneShot::Update() {
    x += vx;
    y += vy;
    ++frame;
    // The shot may go 16 pixels past the 192 x 144 field before it ends. A shot of speed 0 inside
    // the field never gets here and lasts until something else ends it.
    if (x < -kShotMargin || x > 192.0f + kShotMargin || y < -kShotMargin || y > 144.0f + kShotMargin) {
        state = TaskState::Dead;
    }
}

void SceneShot::Draw() {
    DIB4::FillRect(&GameState::Instance().screen, ScreenX(x) - 1, ScreenY(y) - 3, 2, 6, kShotColour);
}

bool SceneShot::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    // Counted before the test, so misses are included.
    ++hitTests;
    static const Rect kBox{-4.0f, -4.0f, 4.0f, 4.0f};
    return enemyShape->OverlapsRect(&enemyX, &enemyY, &x, &y, &kBox);
}

void SceneShot::OnHit() {
    ++hits;
    // At 640 tasks the spark is left out, so a burst of hits cannot crowd the manager with
    // effects; the hit itself still counts.
    if (owner != nullptr && owner->TotalCount() < 640) {
        owner->CreateFront<SceneSpark>(TaskLayer::Effect, x, y);
    }
    if (diesOnHit != 0) {
        state = TaskState::Dead;
    }
}

void SceneShot::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.I32(damage);
    hash.U8(diesOnHit);
    hash.I32(hits);
}

void SceneAnchor::Draw() {
    DIB4::FillRect(&GameState::Instance().screen, ScreenX(x) - 2, ScreenY(y) - 2, 4, 4, kAnchorColour);
}

// ---- SceneShip --------------------------------------------------------------

SceneShip::SceneShip(std::uint8_t decoy) : PlayerBase(decoy) {
    x = 96.0f;
    y = 120.0f;
    state = PlayerState::Normal;
    stateTimer = 0;
}

void SceneShip::Update() {
    const InputEx& input = GameState::Instance().playInput;
    const std::uint8_t byte = input.current;
    // Each difference is -1, 0 or 1, so opposite directions cancel out. Diagonals are not scaled
    // down and move 2 pixels on both axes.
    vx = static_cast<float>(Held(byte, InputBits::Right) - Held(byte, InputBits::Left)) * kShipSpeed;
    vy = static_cast<float>(Held(byte, InputBits::Down) - Held(byte, InputBits::Up)) * kShipSpeed;
    // The limits keep the whole 8 x 8 ship on the field. vx and vy keep the input's speed even
    // when the edge stops the ship.
    x = std::clamp(x + vx, 4.0f, 188.0f);
    y = std::clamp(y + vy, 4.0f, 140.0f);

    // False for frames 0 to 59, true for 60 to 119, and so on, which makes autoFire alternate
    // between the two shot layers.
    const bool second = (frame / 60) % 2 == 1;
    const bool normal = Held(byte, InputBits::Button1) || autoFire != 0;
    const bool anchored = Held(byte, InputBits::Button3) || (autoFire != 0 && second);
    // The period follows the ship's own frame count, not the press, so a tap between multiples of
    // 4 fires nothing. When both kinds are asked for, the anchored layer wins.
    if ((normal || anchored) && frame % kFirePeriod == 0 && owner != nullptr) {
        const int layer = anchored ? TaskLayer::AnchoredShot : TaskLayer::Shot;
        for (float dx : {-4.0f, 4.0f}) {
            owner->CreateBack<SceneShot>(layer, x + dx, y - 8.0f, kUp, kShotSpeed, kShotDamage);
        }
    }
    // Matching exactly 1 throws one anchor per press, however long the button stays down.
    if (input.counters[InputCounter::Button2] == 1 && owner != nullptr) {
        owner->CreateBack<SceneAnchor>(TaskLayer::Anchor, x, y - 8.0f, kUp, kAnchorSpeed);
    }
    ++frame;
}

void SceneShip::Draw() {
    DIB4::FillRect(&GameState::Instance().screen, ScreenX(x) - 4, ScreenY(y) - 4, 8, 8, kShipColour);
}

void SceneShip::AttachAnchor(EnemyBase* enemy) {
    ++attaches;
    // The id is kept instead of the pointer, so it can still be read after the enemy is gone.
    lastAttached = enemy->serialId;
    anchors.Add(enemy->serialId, enemy->GetX(), enemy->GetY(), enemy->GetWeaponId());
}

void SceneShip::HashPlay(PlayHash& hash) const {
    PlayerBase::HashPlay(hash);
    hash.U8(autoFire);
    hash.I32(attaches);
}

// ---- presentation -----------------------------------------------------------

SceneSpark::SceneSpark(float x, float y) {
    for (TrailParticle& p : particles) {
        InitTrailParticle(p, x, y, RandomFloat() * 360.0f, RandomFloat() * 4.0f);
    }
}

void SceneSpark::Update() {
    for (TrailParticle& p : particles) {
        StepTrailParticle(p, 0.9f);
    }
    // The burst ends in its 16th Update.
    if (++counter >= 16) {
        state = TaskState::Dead;
    }
}

void SceneSpark::Draw() {
    for (const TrailParticle& p : particles) {
        DrawParticleTrail(p);
    }
}

void SceneShake::Update() {
    PlayState& play = GameState::Instance().play;
    // Maps a random 0 to 1 onto -1 to 1, so 0.25 gives -0.5. The offsets are replaced, not added
    // to, and so cannot drift.
    play.shakeX = RandomFloat() * 2.0f - 1.0f;
    play.shakeY = RandomFloat() * 2.0f - 1.0f;
}

// ---- building scenes --------------------------------------------------------

namespace playscene {

namespace {
// A template because shape belongs to the concrete enemy and not to SceneEnemyBase. A null from a
// failed creation passes through for the caller to test.
template <class Enemy>
Enemy* WithSquare(Enemy* enemy) {
    if (enemy != nullptr) {
        enemy->shape.rects[0] = {-8.0f, -8.0f, 8.0f, 8.0f};
    }
    return enemy;
}
}  // namespace

SceneEnemyBase* AddCurveEnemy(TaskManager& tasks, float x, float y, float angle, float speed, std::int32_t delay,
                              std::int32_t count, float turn, std::int32_t hp) {
    return WithSquare(
        tasks.CreateBack<SceneEnemy<1>>(TaskLayer::Enemy, x, y, angle, speed, delay, count, turn, hp, std::uint8_t{0}));
}

SceneEnemyBase* AddBrakingEnemy(TaskManager& tasks, float x, float y, float angle, float speed,
                                std::int32_t count, bool homes, std::int32_t hp) {
    return WithSquare(tasks.CreateBack<SceneEnemy<1>>(TaskLayer::Enemy, x, y, angle, speed, count,
                                                      static_cast<std::uint8_t>(homes ? 1 : 0), hp, std::uint8_t{0}));
}

void BuildEnemyScene(TaskManager& tasks) {
    tasks.CreateBack<SceneDirector>(TaskLayer::System);
    tasks.CreateBack<SceneShake>(TaskLayer::System);
    if (SceneShip* ship = tasks.CreateBack<SceneShip>(TaskLayer::Player)) {
        ship->autoFire = 1;
    }
}

}  // namespace playscene

void SceneDirector::Update() {
    // The increment comes first in the condition, so frames count even without an owner. Enemies
    // are due on frames 0, 24, 48 and so on.
    if (frame++ % kPeriod != 0 || owner == nullptr) {
        return;
    }
    constexpr std::int32_t kHp = 400;
    // Across the top in steps, so that the courses cover the field.
    const float x = 24.0f + static_cast<float>(sent * 37 % 144);
    SceneEnemyBase* enemy = nullptr;
    // The first four enemies enter at x = 24, 61, 98 and 135; the fifth wraps round to 28 and
    // starts the courses again.
    switch (sent % 4) {
        case 0:
            // The turn's sign depends on which side of the field's middle, x = 96, the enemy
            // enters.
            enemy = playscene::AddCurveEnemy(*owner, x, -8.0f, 80.0f, 1.5f, 30, 60, x < 96.0f ? -1.5f : 1.5f, kHp);
            break;
        case 1:
            enemy = playscene::AddBrakingEnemy(*owner, x, -8.0f, 90.0f, 3.0f, 40, false, kHp);
            break;
        case 2:
            enemy = playscene::AddBrakingEnemy(*owner, x, -8.0f, 100.0f, 3.0f, 30, true, kHp);
            break;
        default:
            enemy = playscene::AddBrakingEnemy(*owner, x, -8.0f, 90.0f, 2.0f, 0, true, kHp);
            break;
    }
    if (enemy != nullptr) {
        enemy->cell = sent % 4;
        // The weapon cycles through 0 to 22 while the course cycles through 4, so a pairing comes
        // back only after 92 enemies.
        enemy->weaponId = sent % 23;
    }
    // Counted even when creation failed, so that turn is skipped and not tried again.
    ++sent;
}
