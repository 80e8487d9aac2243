#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/GameObject.h"
#include "play/Particles.h"

class TaskManager;

// What a cancelled enemy bullet leaves (layer 5). Both only show.

// A flash drifting on with the bullet's velocity, slowing; eight phases of
// three frames.
class BulletEraseEffect final : public GameObject {
public:
    BulletEraseEffect(float x, float y, float vx, float vy) : GameObject(x, y, vx, vy) {}

    void Update() override;
    void Draw() override;
};

// Four sparks thrown on around the bullet's heading.
class BulletEraseParticle final : public Task {
public:
    static constexpr int kSparks = 4;

    BulletEraseParticle(float x, float y, float angle);

    void Update() override;
    void Draw() override;

    Particle sparks[kSparks];
    std::int32_t frame = 0;
};

// How an erase treats the task limit: the plain and lightning bullets leave
// out their sparks once 640 tasks are alive, the homing bullets never do.
enum class EraseSparks : std::uint8_t { BelowTaskLimit, Always };

// The flash and the sparks of a bullet cancelled at (x, y), both at the
// front of layer 5; either is skipped when the pool lacks room.
void MakeBulletErase(TaskManager* tasks, float x, float y, float vx, float vy, float heading, EraseSparks sparks);
