#pragma once

#include <cstdint>
#include <span>

#include "play/GameObject.h"
#include "play/ShotBase.h"
#include "weapons/Seeking.h"
#include "weapons/Volley.h"

// The shot of "HomingLaser" (layers 7 and 9): launched down and to the
// side, it locks the nearest enemy its layer can hit on its first update
// and turns toward it from frame 13 to 64, taking the nearest one again
// when its enemy is gone; then it flies straight on. Drawn as a trail of
// eight segments through its last eight points.
class HomingLaser final : public ShotBase {
public:
    HomingLaser(float x, float y, float angle);

    void Update() override;
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override;
    void OnHit() override;
    std::int32_t Damage() override { return 300; }

    void HashPlay(PlayHash& hash) const override;

    std::int32_t targetId = -1;  // the serial id of the locked enemy; -1 none
    Trail tailX;                 // the last eight points, newest first
    Trail tailY;
    Trail tailAngle;
    float targetAngle;  // toward the locked enemy; the launch angle until then

private:
    LaserSeeking Seeking() { return {targetId, targetAngle, tailX, tailY, tailAngle}; }
};

// The flash at a laser's muzzle (layer 5), also the homing plasma's: eight
// frames of the erase ring's cells as a flat shape in colour 10.
class HomingLaserEffect final : public GameObject {
public:
    HomingLaserEffect(float x, float y) : GameObject(x, y, 0.0f, 0.0f) {}

    void Update() override;
    void Draw() override;
};

// One laser of a launch: its muzzle from the ship, its heading, and which
// way the hold count turns it (-1, 0 or +1 degrees per count).
struct LaserLaunch {
    float dx, dy, angle, turn;
};

// Each launch's laser of class T at the front of the volley's layer, then a
// muzzle flash for each at the front of layer 5, in the launches' order.
template <class T>
void LaunchLasers(Volley& volley, std::span<const LaserLaunch> launches, float w) {
    for (const LaserLaunch& l : launches) {
        volley.Front<T>(volley.sx + l.dx, volley.sy + l.dy, l.angle + l.turn * w);
    }
    if (volley.tasks == nullptr) {
        return;
    }
    for (const LaserLaunch& l : launches) {
        volley.tasks->CreateFront<HomingLaserEffect>(TaskLayer::Effect, volley.sx + l.dx, volley.sy + l.dy);
    }
}
