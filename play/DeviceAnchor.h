#pragma once

#include <cstdint>

#include "play/ShotBase.h"

class EnemyBase;
class PlayerBase;
class TaskManager;

// The "Device" ship's drone (layer 11). Following, it flies after the path
// the ship has flown, 20 recorded moves behind; launched, it hunts the
// nearest anchorable enemy and attaches on contact; holding, it sits on
// that enemy until the enemy is gone. In every mode it picks up the items
// it touches for the ship. It does no damage and does not end on a hit.
class DeviceAnchor final : public ShotBase {
public:
    static constexpr int kLayer = TaskLayer::Anchor;
    static constexpr int kTrail = 20;
    static constexpr int kAfterimages = 16;

    enum Mode : std::uint8_t { Following = 0, Hunting = 2, Holding = 3 };

    // The values of the drone.
    static constexpr float kFollowRate = 0.125f;
    static constexpr float kHuntSpeed = 4.0f;
    static constexpr float kTurnPerFrame = 0.5f;  // degrees of turn per frame of age
    static constexpr std::int32_t kSteeringFrames = 120;
    static constexpr float kHalfHitBox = 8.0f;
    static constexpr float kHalfItemBox = 4.0f;
    // The field's bounds, grown by 16, that a hunting drone may not leave.
    static constexpr float kLeftBound = -16.0f;
    static constexpr float kRightBound = 208.0f;
    static constexpr float kTopBound = -16.0f;
    static constexpr float kBottomBound = 160.0f;

    struct Afterimage {
        float x, y;
        std::int32_t srcX, srcY;
    };

    // At (x, y), following, heading `angle` at 8 pixels a frame until its
    // first update; every trail point at (x, y) and every afterimage there.
    DeviceAnchor(float x, float y, float angle);

    void Update() override;
    void Draw() override;
    // Only while hunting: its 16 x 16 box against the enemy's shape.
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    // The hit burst and a ring; the drone holds on to the enemy.
    void OnHit() override;
    std::int32_t Damage() override { return 0; }

    // The trail moves one place (the oldest point dropped) and the ship's
    // position becomes the newest; a serial id other than -1 becomes the
    // target.
    static void PushTrail(DeviceAnchor* drone, const PlayerBase* ship, std::int32_t serialId);
    // The nearest enemy of layer 2 with hit points and its anchorable flag
    // set, strictly within 9999; the first found of two at one distance.
    EnemyBase* FindTarget() const;
    // Every live item its 8 x 8 box touches is collected for the ship.
    void CollectItems();

    void HashPlay(PlayHash& hash) const override;

    std::int32_t targetId;  // the enemy hunted or held; -1 none
    float heading;          // degrees; picks the sprite
    float trailX[kTrail];   // the ship's recorded positions, oldest first
    float trailY[kTrail];
    Afterimage afterimages[kAfterimages];  // newest first; presentation only
    std::uint8_t mode;

private:
    void Follow();
    void Hunt();
    void Hold();
    // Aims at the target or takes a new one when it is lost.
    void SteerAt(std::int32_t serialId);
};
