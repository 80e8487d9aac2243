#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/CollisionRects.h"
#include "play/GameObject.h"

// What last damaged an enemy, which decides its kill score and drops.
namespace KillType {
enum : std::int32_t {
    None = 0,          // not damaged by the player: no score, no drops
    NormalShot = 1,    // a shot of layer 7 or 8 (the default weapon)
    AnchoredShot = 2,  // a shot of layer 9 (an anchored enemy's weapon)
};
}  // namespace KillType

// The next serial id. Every enemy takes it at construction; the stage start
// sets it back to 0. It steps with wrapping arithmetic.
extern std::int32_t EnemySerialCounter;

// The base of every enemy, boss, boss part, rock, the secret box and the
// shootable bullet (layer 2). The subclass supplies movement, attack, shape
// and destruction; the fixed Update tests the player's anchors and shots
// against the shape, keeps the hit flash, runs the destruction while the hit
// points are gone and marks the shape in the occupancy grid.
class EnemyBase : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Enemy;

    // The task pool hands out memory as it was left, so both forms write
    // every field.
    EnemyBase(std::int32_t hp, float x, float y, std::uint8_t level);
    EnemyBase(std::int32_t hp, float x, float y, float vx, float vy, std::uint8_t level);

    void Update() final;
    // The weapon (0-22) the ship takes when an anchor attaches to this enemy.
    virtual std::int32_t GetWeaponId() = 0;
    // The point anchors hold on to.
    virtual float GetX() { return x; }
    virtual float GetY() { return y; }
    virtual CollisionBase<float>* GetCollisionRects() = 0;
    // Called every frame while hp < 1 until the enemy sets its dead state.
    virtual void OnDestroyed() {}
    virtual void Move() = 0;
    virtual void Act() = 0;

    // Whether to fire the stronger pattern: a player exists and either the
    // Ex option is on or the energy is spent while this enemy is anchored.
    bool AnchoredAndDrained() const;
    // The bosses' hit-point gauge, called at the end of every boss's Move.
    void ShowShieldFrame(std::int32_t maxHp, std::int32_t timeLimit);
    // Strictly more than margin outside the 192 x 144 field.
    bool IsOutOfField(float margin) const;

    // The kill rewards, which each class's OnDestroyed calls with its own
    // points and item count, as a rule once, on its first destruction frame.
    // The kill score, the multiplier and the enemies-destroyed counter; the
    // bullets on screen turn into score when this enemy was anchored.
    void AddKillScore(std::int32_t points);
    // Every live enemy bullet becomes a score popup, the last ones paying
    // first.
    void CancelBulletsToScore();
    // Score or energy items by the kill type, scattered round (x, y) by the
    // stateless hash.
    void DropItems(float x, float y, std::int32_t n);
    // The death effects at (x, y), the medal and the revenge bullets.
    void Explode(float x, float y);

    void HashPlay(PlayHash& hash) const override;

    std::int32_t hp;
    std::int32_t serialId;
    std::int32_t killType;        // a KillType
    std::uint8_t level;           // fire level; 0: ordinary enemies fire nothing
    std::uint8_t flash;           // hit-flash frames left; drawn as a silhouette
    std::uint8_t armorNormal;     // layer-7/8 hits do no damage
    std::uint8_t armorAnchored;   // layer-9 hits do no damage and drop no score item
    std::uint8_t hurtsPlayer;     // contact kills the ship
    std::uint8_t hitByNormal;     // layer-7/8 shots are tested
    std::uint8_t hitByAnchored;   // layer-9 shots are tested
    std::uint8_t anchorable;      // layer-11 anchors can attach

private:
    // The enemy's side of the player's anchors (layer 11), anchored shots
    // (layer 9) and normal shots (layers 7 and 8).
    void CheckShotHits();
    // The anchored group (layer 9) or the normal one (layers 7 and 8).
    void TakeShotHits(int firstLayer, int lastLayer, CollisionBase<float>* shape);
};
