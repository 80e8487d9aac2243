#pragma once

// The weapon scene of the weapon tests, the benchmark and the harness: a
// ship holding fire with one weapon over rows of standing targets, which
// come back as soon as they are shot down, among enemy bullets drifting
// across the upper field, kept at a set count.

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/core/TaskManager.h"

class PlayerBase;

// Keeps every target slot filled and the bullets at their count (layer 0).
class WeaponSceneDirector final : public Task {
public:
    static constexpr std::int32_t kTargets = 40;
    static constexpr std::int32_t kTargetHp = 600;
    static constexpr std::uint32_t kBullets = 300;

    void Update() override;
    void Draw() override {}

    std::int32_t targetIds[kTargets] = {};  // serial ids; -1 for an empty slot
    std::uint32_t bulletsSent = 0;          // also the seed of the next one's course
    std::uint32_t targetsSent = 0;
};

namespace playscene {

// Where the ship stands in the weapon scene, steering from the first frame.
inline constexpr float kWeaponShipX = 96.0f;
inline constexpr float kWeaponShipY = 124.0f;

// The director, with its targets and bullets, and the ship: placed and
// steering, started with the weapon (-1 keeps "Normal") as a stage's player
// data starts it. The ship is the caller's, already linked on layer 12.
void BuildWeaponScene(TaskManager& tasks, PlayerBase& ship, std::int32_t weapon);

// The tasks of a layer not yet ended.
std::uint32_t LiveTasks(const TaskManager& tasks, int layer);

}  // namespace playscene
