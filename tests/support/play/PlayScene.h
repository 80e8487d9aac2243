#pragma once

// The objects of the play scenes that the play tests, the benchmarks and the
// harness's scenes are built from: an enemy on the stock courses with a
// record of its slots, a shot, an anchor and a ship that flies and fires by
// the input byte, and two presentation tasks that draw on the presentation
// generator (a spark burst and a screen shake), so that a scene shows
// whether that generator leaks into play.

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/core/TaskManager.h"
#include "play/CollisionRects.h"
#include "play/EnemyBrainSmall.h"
#include "play/Particles.h"
#include "play/PlayerBase.h"
#include "play/ShotBase.h"

// An enemy of the scenes: flies an EnemyBrainSmall course, names a weapon,
// counts its slot calls and dies after a set number of destruction frames.
class SceneEnemyBase : public EnemyBrainSmall {
public:
    using EnemyBrainSmall::EnemyBrainSmall;

    std::int32_t GetWeaponId() override { return weaponId; }
    void Move() override;
    void Act() override { ++acts; }
    void OnDestroyed() override;
    void Draw() override;
    void HashPlay(PlayHash& hash) const override;

    std::int32_t weaponId = 0;
    std::int32_t dyingFrames = 1;    // OnDestroyed calls until the dead state
    std::int32_t timeOutFrame = -1;  // the Move of this frame ends the hit points
    std::int32_t moves = 0;
    std::int32_t acts = 0;
    std::int32_t destroyedCalls = 0;
    std::int32_t firstMoveFrame = -1;
    // With a time limit of 0 or more, Move ends with ShowShieldFrame.
    std::int32_t shieldMaxHp = 0;
    std::int32_t shieldTimeLimit = -1;
    // With points of 0 or more, the first destruction frame pays the kill
    // rewards as an enemy class does: the drops, the kill score, the
    // explosion at its position.
    std::int32_t killPoints = -1;
    std::int32_t dropCount = 0;
    std::int32_t cell = 0;  // the 16 x 16 cell of the enemy sheet it is drawn with
    std::uint8_t anim = 0;  // presentation only: from the presentation generator
};

template <std::uint32_t N>
class SceneEnemy final : public SceneEnemyBase {
public:
    using SceneEnemyBase::SceneEnemyBase;
    CollisionBase<float>* GetCollisionRects() override { return &shape; }
    CollisionRects<float, N> shape;
};

// A shot with the plain shots' 8 x 8 box that flies straight and leaves the
// field; it may end itself on its first hit and credit its hits at an
// offset from its position.
class SceneShot : public ShotBase {
public:
    SceneShot(float x, float y, float angle, float speed, std::int32_t damage)
        : ShotBase(x, y, angle, speed), damage(damage) {}

    void Update() override;
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override;
    std::int32_t Damage() override { return damage; }
    float GetX() override { return x + creditDx; }
    float GetY() override { return y + creditDy; }
    void HashPlay(PlayHash& hash) const override;

    // Every hit test of every scene shot, for the benchmarks.
    static std::uint64_t hitTests;

    std::int32_t damage;
    std::uint8_t diesOnHit = 0;
    float creditDx = 0.0f;
    float creditDy = 0.0f;
    std::int32_t hits = 0;
};

// An anchor: a shot of layer 11 that does no damage.
class SceneAnchor final : public SceneShot {
public:
    SceneAnchor(float x, float y, float angle, float speed) : SceneShot(x, y, angle, speed, 0) {}
    void Draw() override;
};

// A ship that moves by the input byte's directions, fires two shots up on
// layer 7 every fourth frame while button 1 is held and on layer 9 while
// button 3 is, and throws an anchor on a press of button 2. AttachAnchor
// adds the enemy to the anchor list and counts the call. Starts in Normal.
class SceneShip final : public PlayerBase {
public:
    static constexpr std::int32_t kShotDamage = 90;
    static constexpr std::int32_t kFirePeriod = 4;

    explicit SceneShip(std::uint8_t decoy = 0);

    void Update() override;
    void Draw() override;
    void AttachAnchor(EnemyBase* enemy) override;
    void DrawHitMarker() override {}
    void OnMiss() override {}
    void HashPlay(PlayHash& hash) const override;

    // Fires as if button 1 were held, and button 3 every other second.
    std::uint8_t autoFire = 0;
    std::int32_t attaches = 0;
    std::int32_t lastAttached = -1;
};

// A burst of trail particles (layer 5) where a shot hits: presentation only.
class SceneSpark final : public Task {
public:
    static constexpr int kParticles = 4;
    SceneSpark(float x, float y);
    void Update() override;
    void Draw() override;

    TrailParticle particles[kParticles];
    std::int32_t counter = 0;
};

// Shakes the screen by up to a pixel every frame (layer 0): presentation
// only, as the shake offsets are.
class SceneShake final : public Task {
public:
    void Update() override;
    void Draw() override {}
};

// Sends enemies of the four courses in turn (layer 0): a curve, a brake and
// climb, a brake and then homing, and homing alone.
class SceneDirector final : public Task {
public:
    static constexpr std::int32_t kPeriod = 24;
    void Update() override;
    void Draw() override {}

    std::int32_t frame = 0;
    std::int32_t sent = 0;
};

namespace playscene {

// The enemy scene: the director, the screen shake and a ship that fires by
// itself (and by the input byte) from (96, 120).
void BuildEnemyScene(TaskManager& tasks);

// An enemy of N rectangles of size w x h around its position, standing
// still (the curve course at speed 0), added at the back of layer 2.
template <std::uint32_t N>
SceneEnemy<N>* AddStillEnemy(TaskManager& tasks, float x, float y, std::int32_t hp, float w = 16.0f,
                             float h = 16.0f) {
    auto* enemy = tasks.CreateBack<SceneEnemy<N>>(TaskLayer::Enemy, x, y, 0.0f, 0.0f, 0, 0, 0.0f, hp,
                                                  std::uint8_t{0});
    if (enemy != nullptr) {
        for (struct Rect& r : enemy->shape.rects) {
            r = {-w / 2, -h / 2, w / 2, h / 2};
        }
    }
    return enemy;
}

// The four courses, each at the back of layer 2 with a 16 x 16 shape.
SceneEnemyBase* AddCurveEnemy(TaskManager& tasks, float x, float y, float angle, float speed, std::int32_t delay,
                              std::int32_t count, float turn, std::int32_t hp);
SceneEnemyBase* AddBrakingEnemy(TaskManager& tasks, float x, float y, float angle, float speed,
                                std::int32_t count, bool homes, std::int32_t hp);

}  // namespace playscene
