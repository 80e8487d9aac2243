#pragma once

// The ship scene of the play tests, the benchmarks and the harness: the ship
// of a play mode flown by input bytes among test enemies that stand, cross
// and fire aimed bullets, with medals dropping in, on a timeline that comes
// round again every period. A stock input for each ship type flies it
// through everything it does: moving, firing, anchoring in its own way,
// draining, letting go, being hit, respawning and collecting.

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TaskManager.h"

class PlayerBase;

enum class ShipSceneEvent : std::uint8_t {
    StillEnemy,    // a 32 x 32 enemy standing at (x, y)
    CrossEnemy,    // a 16 x 16 enemy crossing from (x, y) along angle at speed
    AimedBullets,  // a fan of n bullets from (x, y) aimed at the ship
    Medal,         // a medal dropped at (x, y)
};

struct ShipSceneRow {
    std::int32_t frame;  // of the period
    ShipSceneEvent what;
    float x, y;
    float angle, speed;  // a crossing enemy's course, a fan's speed
    std::int32_t n;      // hit points, or the bullets of a fan
    std::int32_t weapon; // the enemy's weapon
};

// Sends the timeline's rows on their frames (layer 0).
class ShipSceneDirector final : public Task {
public:
    static constexpr std::int32_t kPeriod = 480;

    void Update() override;
    void Draw() override {}

    std::int32_t frame = 0;
};

// Draws the hit marker of every ship of layer 12 (layer 13), as the stage's
// overlay does in a stage.
class SceneHitMarkers final : public Task {
public:
    void Update() override {}
    void Draw() override;
};

// Draws `perFrame` numbers from the presentation generator every frame
// (layer 0), so that a scene can be run with the generator advanced
// differently.
class PresentationNoise final : public Task {
public:
    explicit PresentationNoise(std::int32_t perFrame) : perFrame(perFrame) {}
    void Update() override;
    void Draw() override {}

    std::int32_t perFrame;
};

namespace playscene {

// The ship of the play mode (0 to 4) at the front of layer 12, as the stage
// creates it (respawning from below the field); null for any other mode.
PlayerBase* CreateShipOfMode(TaskManager& tasks, std::int32_t mode);

// The director, the hit markers and the ship of the mode; false when the
// mode has no ship.
bool BuildShipScene(TaskManager& tasks, std::int32_t mode);

// The stock input of the scene for the ship of a play mode, one byte per
// frame, for one period: it flies the ship through everything its type does.
std::vector<std::uint8_t> ShipSceneInput(std::int32_t mode = 0);

}  // namespace playscene
