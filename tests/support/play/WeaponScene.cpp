#include "support/play/WeaponScene.h"

#include "engine/core/Random.h"
#include "frontend/ReplayRecords.h"
#include "play/Bullet.h"
#include "play/EnemyBase.h"
#include "play/ObjectLookups.h"
#include "play/PlayerBase.h"
#include "support/play/PlayScene.h"

namespace {

// Four rows of ten, 18 apart, across the upper field.
constexpr int kColumns = 10;
constexpr float kLeftColumn = 15.0f;
constexpr float kColumnStep = 18.0f;
constexpr float kTopRow = 14.0f;
constexpr float kRowStep = 18.0f;

// The bullets drift across the band above the ship, so that none reaches
// it: from one side at up to 20 degrees off the horizontal.
constexpr float kBandTop = 8.0f;
constexpr float kBandHeight = 80.0f;
constexpr float kBulletSpeed = 0.4f;
constexpr float kBulletSpeedSpread = 0.8f;
constexpr std::uint8_t kBulletTypes = 10;

// A value in [0, 1) from a seed, as play draws its chances.
float Unit(std::uint32_t seed) { return static_cast<float>(SeedHash(seed) >> 8) / 16777216.0f; }

void SendBullet(TaskManager& tasks, std::uint32_t n) {
    const bool fromLeft = (n & 1) == 0;
    const float y = kBandTop + Unit(3 * n) * kBandHeight;
    const float tilt = (Unit(3 * n + 1) - 0.5f) * 40.0f;
    const float angle = fromLeft ? tilt : 180.0f + tilt;
    const float speed = kBulletSpeed + Unit(3 * n + 2) * kBulletSpeedSpread;
    tasks.CreateBack<Bullet>(TaskLayer::EnemyBullet, fromLeft ? 0.0f : 192.0f, y, angle, speed, -1,
                             static_cast<std::uint8_t>(n % kBulletTypes));
}

}  // namespace

// A target or bullet ended in the last frame is replaced at once, though the
// update pass takes it away only after this one.
void WeaponSceneDirector::Update() {
    if (owner == nullptr) {
        return;
    }
    for (std::int32_t slot = 0; slot < kTargets; ++slot) {
        const EnemyBase* standing = FindEnemyById(owner, targetIds[slot]);
        if (standing != nullptr && standing->Task::state != TaskState::Dead) {
            continue;
        }
        const float x = kLeftColumn + kColumnStep * static_cast<float>(slot % kColumns);
        const float y = kTopRow + kRowStep * static_cast<float>(slot / kColumns);
        SceneEnemy<1>* target = playscene::AddStillEnemy<1>(*owner, x, y, kTargetHp);
        targetIds[slot] = target != nullptr ? target->serialId : -1;
        if (target != nullptr) {
            target->cell = static_cast<std::int32_t>(targetsSent++ % 4);
        }
    }
    for (std::uint32_t n = playscene::LiveTasks(*owner, TaskLayer::EnemyBullet); n < kBullets; ++n) {
        SendBullet(*owner, bulletsSent++);
    }
}

namespace playscene {

std::uint32_t LiveTasks(const TaskManager& tasks, int layer) {
    std::uint32_t n = 0;
    for (Task* t = tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
        n += t->state != TaskState::Dead ? 1 : 0;
    }
    return n;
}

void BuildWeaponScene(TaskManager& tasks, PlayerBase& ship, std::int32_t weapon) {
    if (WeaponSceneDirector* director = tasks.CreateBack<WeaponSceneDirector>(TaskLayer::System)) {
        for (std::int32_t& id : director->targetIds) {
            id = -1;
        }
    }
    ship.x = kWeaponShipX;
    ship.y = kWeaponShipY;
    ship.state = PlayerState::Normal;
    ship.stateTimer = 0;
    PlayerDataRecord data;
    data.weapon = static_cast<std::uint8_t>(weapon);
    ship.ApplyPlayerData(data);
}

}  // namespace playscene
