#include "support/play/ShipScene.h"

#include <iterator>
#include <span>

#include "engine/core/Random.h"
#include "engine/input/InputBits.h"
#include "play/BulletFans.h"
#include "play/ItemBase.h"
#include "play/MedalItem.h"
#include "play/ObjectLookups.h"
#include "play/PlayerBase.h"
#include "play/PlayerShips.h"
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
// The Anchor ship: it throws at the enemy above, fires its weapon, lets go
// and throws again, is hit and comes back.
constexpr InputRow kAnchorInput[] = {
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

// The Bomb ship: up among the enemies, bombs held down, so that each bomb
// anchors what it touches and chains through the fans; button 1 turns the
// list; hit, and bombing again after the respawn.
constexpr InputRow kBombInput[] = {
    {48, 66, kUp | kFast},             // up to the enemy at (64, 36), firing
    {66, 70, kAnchor},                 // a bomb on it
    {70, 100, kFast},
    {100, 130, kRight | kAnchor},      // toward the fan, bombing it
    {130, 150, kFast | kAnchor},
    {150, 152, kFire | kFast},         // turn the list
    {152, 170, kRight | kUp | kAnchor},
    {170, 230, kFast | kAnchor},       // the second enemy
    {230, 232, kFire},
    {232, 262, kDown | kLeft | kFast},
    {262, 300, 0},                     // hit by the bullet from above
    {300, 330, kAnchor},               // respawning: no bombs
    {340, 470, kAnchor | kFast},
};

// The Circle ship: the ring opened below the enemy above, the crossing
// enemy caught too, the list turned; closed for a fan to meet the shield,
// opened into the next to turn its bullets away; hit, and opened again into
// the last fans.
constexpr InputRow kCircleInput[] = {
    {48, 60, kUp},
    {60, 62, kAnchor},                 // open below the enemy above
    {62, 90, kFast},                   // the crossing enemy is caught too
    {90, 92, kFire},                   // turn the list
    {92, 95, kFast},
    {95, 97, kAnchor},                 // close: the first fan meets the shield
    {97, 160, kFast},
    {160, 162, kAnchor},               // open into the second fan
    {162, 218, kFast | kRight},
    {218, 220, kAnchor},               // close
    {220, 262, kDown},
    {262, 300, 0},                     // hit by the bullet from above
    {340, 342, kAnchor},               // open again into the last fans
    {342, 420, kFast | kUp},
    {420, 422, kAnchor},
    {422, 470, kFast | kLeft},
};

// The Device ship: the drone launched at the nearest enemy, holding it
// while the ship fires and flies, let go with a cancel, launched again,
// lost with a hit and made anew.
constexpr InputRow kDeviceInput[] = {
    {48, 60, kUp | kLeft},
    {60, 62, kAnchor},                 // launch
    {62, 140, kFast},
    {140, 170, kRight | kFast},        // the drone trails the ship
    {170, 172, kAnchor},               // let go: every bullet is erased
    {172, 200, kLeft | kUp},
    {200, 202, kAnchor},               // launch again
    {202, 250, kFast},
    {250, 262, kDown},
    {262, 300, 0},                     // hit by the bullet from above
    {330, 360, kUp | kRight},
    {360, 362, kAnchor},
    {362, 470, kFast | kLeft},
};

// The Fixed ship: squares thrown at the enemy above and into the fans, its
// weapon fixed by button 1 and kept after the enemy is let go.
constexpr InputRow kFixedInput[] = {
    {50, 52, kAnchor},                 // a square at the reticle, on the enemy above
    {52, 100, kFast},
    {100, 102, kFire},                 // fix its weapon
    {102, 130, kFast},                 // the first fan meets the shield
    {130, 146, kFast | kLeft},
    {146, 148, kAnchor | kLeft},       // a square off to the left: the enemy is let go
    {148, 170, kFast},                 // its weapon kept, on layer 7
    {170, 172, kAnchor},               // squares into the second fan
    {172, 200, kFast | kUp},
    {200, 202, kAnchor},
    {202, 250, kFast},
    {250, 262, kDown},
    {262, 300, 0},                     // hit by the bullet from above
    {330, 360, kUp | kLeft},
    {360, 362, kAnchor},
    {362, 470, kFast},
};

struct ModeInput {
    const InputRow* rows;
    std::size_t count;
};
constexpr ModeInput kModeInputs[] = {
    {kAnchorInput, std::size(kAnchorInput)}, {kBombInput, std::size(kBombInput)},
    {kCircleInput, std::size(kCircleInput)}, {kDeviceInput, std::size(kDeviceInput)},
    {kFixedInput, std::size(kFixedInput)},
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
    if (mode < 0 || mode > 4) {
        return nullptr;
    }
    return CreatePlayerShip(tasks, mode);
}

bool BuildShipScene(TaskManager& tasks, std::int32_t mode) {
    tasks.CreateBack<ShipSceneDirector>(TaskLayer::System);
    tasks.CreateBack<SceneHitMarkers>(TaskLayer::Marker);
    return CreateShipOfMode(tasks, mode) != nullptr;
}

std::vector<std::uint8_t> ShipSceneInput(std::int32_t mode) {
    std::vector<std::uint8_t> bytes(ShipSceneDirector::kPeriod, 0);
    const ModeInput input = kModeInputs[mode >= 0 && mode < 5 ? mode : 0];
    for (const InputRow& row : std::span(input.rows, input.count)) {
        for (std::int32_t f = row.from; f < row.to; ++f) {
            bytes[static_cast<std::size_t>(f)] = row.byte;
        }
    }
    return bytes;
}

}  // namespace playscene
