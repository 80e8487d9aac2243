#pragma once

// The enemy-fire scene of the play tests, the benchmarks and the harness:
// emitters that fly down the field firing every kind of volley at set frames
// of their own, a ship that shoots them down (their deaths blow up in every
// kind of explosion), a shield that cancels the bullets reaching the ship,
// and a director of the other effects.

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/core/TaskManager.h"
#include "play/CollisionRects.h"
#include "play/EnemyBase.h"

// What an emitter fires on a row of its timeline.
enum class SceneVolley : std::uint8_t {
    Fan,
    FanFront,
    AimedFan,
    AimedFanFront,
    ReverseFan,
    ReverseFanFront,
    DelayBullet,
    DelayFan,
    AimedDelayBullet,
    AimedDelayFan,
    Homing,
    HomingPower,
    Lightning,
    Physical,
};

struct SceneVolleyRow {
    std::int32_t frame;  // of the emitter's own frame counter
    SceneVolley volley;
    std::int32_t n;
    float angle;  // the centre (aimed volleys aim at the ship instead)
    float speed;
    float step;
    std::uint8_t type;
};

// The timeline every emitter runs, from its frame 0.
extern const SceneVolleyRow kSceneVolleys[];
extern const int kSceneVolleyCount;

// An enemy of layer 2 that drifts down and fires the timeline. Destroyed,
// it blows up in the explosions of the game and shakes the screen.
class SceneEmitter final : public EnemyBase {
public:
    SceneEmitter(float x, float y, float vy, std::int32_t hp);

    std::int32_t GetWeaponId() override { return 0; }
    CollisionBase<float>* GetCollisionRects() override { return &shape; }
    void Move() override;
    void Act() override;
    void OnDestroyed() override;
    void Draw() override;

    // The row's volley from the emitter's position.
    void Fire(const SceneVolleyRow& row);

    CollisionRects<float, 1> shape;
};

// Cancels every enemy bullet that reaches the first ship (layer 12, after
// the ship), as a shield does.
class SceneShield final : public Task {
public:
    void Update() override;
    void Draw() override {}

    std::int32_t erased = 0;
};

// Sends an emitter every period in at the top (layer 0) and makes the
// streaks, rings, shot marks, exhaust and player bursts on set frames.
class SceneFireDirector final : public Task {
public:
    static constexpr std::int32_t kPeriod = 90;
    static constexpr std::int32_t kEmitterHp = 1800;

    void Update() override;
    void Draw() override {}

    std::int32_t frame = 0;
    std::int32_t sent = 0;
};

namespace playscene {

// The director, the screen shake of the enemy scene, a ship that fires by
// itself from (96, 120) and its shield.
void BuildBulletScene(TaskManager& tasks);

}  // namespace playscene
