#include "support/play/ShipScene.h"

#include <iterator>

#include "engine/core/Random.h"
#include "engine/input/InputBits.h"
#include "play/BulletFans.h"
#include "play/ItemBase.h"
#include "play/MedalItem.h"
#include "play/ObjectLookups.h"
#include "play/Player1.h"
#include "play/PlayerBase.h"
#include "support/play/PlayScene.h"

namespace {

using E = ShipSceneEvent;

// frame, what, x, y, angle, speed, hp or bullets, weapon
constexpr ShipSceneRow kRows[] = {
    {0, E::StillEnemy, 64, 36, 0, 0, 100000, 4},
    {0, E::StillEnemy, 140, 28, 0, 0, 100000, 9},
    {40, E::CrossEnemy, -8, 60, 0, 1.0f, 300, 2},
    {100, E::AimedBullets, 30, 4, 0, 1.5f, 5, 0},
    {120, E::Medal, 100, 0, 0, 0, 0, 0},
    {150, E::AimedBullets, 170, 4, 0, 1.5f, 3, 0},
    {200, E::CrossEnemy, 200, 80, 180, 0.8f, 300, 6},
    {240, E::Medal, 60, 0, 0, 0, 0, 0},
    {262, E::AimedBullets, 96, 4, 0, 2.0f, 1, 0},
    {300, E::AimedBullets, 20, 4, 0, 1.2f, 7, 0},
    {360, E::AimedBullets, 180, 4, 0, 1.2f, 5, 0},
};

constexpr float kFanStep = 12.0f;

// The input rows: from, to (not included), the byte.
struct InputRow {
    std::int32_t from, to;
    std::uint8_t byte;
};
constexpr std::uint8_t kUp = InputBits::Up, kRight = InputBits::Right, kDown = InputBits::Down,
                       kLeft = InputBits::Left, kFire = InputBits::Button1, kFast = InputBits::Button3,
                       kAnchor = InputBits::Button2;
constexpr InputRow kInput[] = {
    {50, 60, kDown},                   // shielded: down, to meet the first fan
    {60, 80, kFast},                   // fire on layer 7
    {80, 82, kFast | kAnchor},         // throw at the enemy above
    {82, 140, kFast},                  // anchored: fire its weapon, drain
    {140, 160, kRight | kFire},        // slow, toward the medal
    {160, 180, kFire},
    {180, 182, kAnchor},               // let go: every bullet is erased
    {182, 200, kLeft | kFast},
    {200, 202, kLeft | kAnchor},       // throw again
    {202, 250, kFast},
    {250, 262, kDown | kRight},
    {262, 300, 0},                     // hit by the bullet from above
    {330, 400, kFast | kUp},           // after the respawn
    {400, 402, kAnchor},
    {402, 470, kFast | kLeft},
};

void Send(TaskManager& tasks, const ShipSceneRow& row) {
    switch (row.what) {
        case E::StillEnemy:
            if (SceneEnemy<1>* enemy = playscene::AddStillEnemy<1>(tasks, row.x, row.y, row.n, 32.0f, 32.0f)) {
                enemy->weaponId = row.weapon;
                enemy->cell = row.weapon % 4;
            }
            break;
        case E::CrossEnemy:
            if (SceneEnemyBase* enemy =
                    playscene::AddCurveEnemy(tasks, row.x, row.y, row.angle, row.speed, 0, 0, 0.0f, row.n)) {
                enemy->weaponId = row.weapon;
                enemy->cell = 2;
            }
            break;
        case E::AimedBullets: {
            const PlayerBase* ship = FindPlayer(&tasks);
            const float tx = ship != nullptr ? ship->x : row.x;
            const float ty = ship != nullptr ? ship->y : 144.0f;
            FireAimedBulletFan(row.n, &tasks, row.x, row.y, tx, ty, row.speed, kFanStep, -1, 0);
            break;
        }
        case E::Medal:
            tasks.CreateFront<MedalItem>(ItemBase::kLayer, row.x, row.y, std::int8_t{0});
            break;
    }
}

}  // namespace

void ShipSceneDirector::Update() {
    const std::int32_t at = frame % kPeriod;
    if (owner != nullptr) {
        for (const ShipSceneRow& row : kRows) {
            if (row.frame == at) {
                Send(*owner, row);
            }
        }
    }
    ++frame;
}

void SceneHitMarkers::Draw() {
    for (Task* t = owner != nullptr ? owner->FirstInLayer(PlayerBase::kLayer) : nullptr;
         t != nullptr && t->layer == PlayerBase::kLayer; t = t->next) {
        if (auto* ship = dynamic_cast<PlayerBase*>(t)) {
            ship->DrawHitMarker();
        }
    }
}

void PresentationNoise::Update() {
    for (std::int32_t i = 0; i < perFrame; ++i) {
        RandomU32();
    }
}

namespace playscene {

PlayerBase* CreateShipOfMode(TaskManager& tasks, std::int32_t mode) {
    switch (mode) {
        case 0:
            return tasks.CreateBack<Player1>(PlayerBase::kLayer);
        default:
            return nullptr;
    }
}

bool BuildShipScene(TaskManager& tasks, std::int32_t mode) {
    tasks.CreateBack<ShipSceneDirector>(TaskLayer::System);
    tasks.CreateBack<SceneHitMarkers>(TaskLayer::Marker);
    return CreateShipOfMode(tasks, mode) != nullptr;
}

std::vector<std::uint8_t> ShipSceneInput() {
    std::vector<std::uint8_t> bytes(ShipSceneDirector::kPeriod, 0);
    for (const InputRow& row : kInput) {
        for (std::int32_t f = row.from; f < row.to; ++f) {
            bytes[static_cast<std::size_t>(f)] = row.byte;
        }
    }
    return bytes;
}

}  // namespace playscene
