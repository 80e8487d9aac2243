#pragma once

#include <cstdint>

#include "play/BulletBase.h"
#include "play/GameObject.h"

// The homing bullets (layer 14): they brake until their frame homingStart,
// aim at the ship on that frame and then, while homingFrames last, turn
// toward it by at most 2 degrees a frame at their own speed; after that
// they fly straight on. One that finds no ship keeps its heading.

// Leaves a fading afterimage every frame.
class HomingBullet final : public BulletBase {
public:
    HomingBullet(float x, float y, float angle, float speed, std::int32_t homingStart, std::int32_t homingFrames,
                 std::int32_t ownerSerialId);

    void Update() override;
    void Draw() override;
    // The bullet's point lies in the ship's shape.
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    // The erase flash and sparks whatever the task count, the dead state.
    void Erase() override;
    void HashPlay(PlayHash& hash) const override;

    float heading;  // degrees
    float speed;
    std::int32_t homingStart;   // the frame on which it aims
    std::int32_t homingFrames;  // frames of steering left
    std::int8_t anim;           // draw-only animation step
};

// Drawn as a tail of its last ten points, every one of which hits; it leaves
// no afterimages. Tail point 0 is the newest.
class HomingBulletPower final : public BulletBase {
public:
    static constexpr int kTail = 10;

    // All ten tail points start at (x, y).
    HomingBulletPower(float x, float y, float angle, float speed, std::int32_t homingStart,
                      std::int32_t homingFrames, std::int32_t ownerSerialId);

    void Update() override;
    void Draw() override;
    // Any tail point in the ship's shape, tested from point 0.
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    // An erase flash and sparks at every tail point, the dead state.
    void Erase() override;
    void HashPlay(PlayHash& hash) const override;

    float tailX[kTail];
    float tailY[kTail];
    float heading;
    float speed;
    std::int32_t homingStart;
    std::int32_t homingFrames;
    std::int8_t anim;
};

// The afterimage of a homing bullet (layer 5): a silhouette that darkens
// through three colours, shown every other frame; gone after 9 updates.
class HomingBulletEffect final : public GameObject {
public:
    HomingBulletEffect(float x, float y) : GameObject(x, y, 0.0f, 0.0f) {}

    void Update() override;
    void Draw() override;
};
