/*
 * Supplies the start velocity, the fall with homing and the hit tests that item classes share. An
 * item starts with a velocity hashed from its position, and StepHomingFall then advances it one
 * step per call until it passes the bottom. The homing and overEnemy flags belong to the caller
 * and must persist between calls.
 */
#include "play/ItemBase.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/ObjectLookups.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"

namespace {

bool SquareTouches(float half, float x, float y, float playerX, float playerY, CollisionBase<float>* playerShape) {
    CollisionRects<float, 1> shape = SquareShape(half);
    return shape.Collides(&x, &y, &playerX, &playerY, playerShape);
}

}  // namespace

bool ItemBase::HitTestSmall(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return SquareTouches(4.0f, x, y, playerX, playerY, playerShape);
}

bool ItemBase::HitTestMedal(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return SquareTouches(8.0f, x, y, playerX, playerY, playerShape);
}

Velocity ItemBase::HomingItemStart(float x, float y) {
    return {(RandomFloatFromSeed(x + y) - 0.5f) * 0.5f, RandomFloatFromSeed(x - y) * 2.0f - 3.0f};
}

void ItemBase::StepHomingFall(const HomingFall& fall, std::uint8_t& homing, std::uint8_t& overEnemy) {
    constexpr float kReach = 96.0f;
    constexpr float kGravity = 0.125f;
    constexpr float kFallingSpeed = 2.0f;
    // A negative frame is a delay: the call that brings it to 0 still returns, so motion starts on
    // the next one.
    if (frame < 0) {
        ++frame;
        return;
    }
    const PlayerBase* target = FindNearestPlayer(this, x, y);
    if (target != nullptr && frame > fall.homesAfter && target->Controllable()) {
        const float dx = target->x - x;
        const float dy = target->y - y;
        const float d = SqrtF(dx * dx + dy * dy);
        // A ship right on the item gives no direction: it keeps its course.
        if (d < kReach && d != 0.0f) {
            homing = 1;
            vx = dx / d * fall.homingSpeed;
            vy = dy / d * fall.homingSpeed;
        }
    }
    // Nothing here clears homing once set, so an item whose ship moves out of reach gets no more
    // gravity and flies straight on at its last velocity.
    if (homing == 0 && vy < kFallingSpeed) {
        vy += kGravity;
    }
    x += vx;
    y += vy;
    if ((frame & 1) != 0) {
        overEnemy = GameState::Instance().occupancy.CellAt(x, y);
    }
    ++frame;
    if (y > fall.bottom) {
        state = TaskState::Dead;
    }
}

void ItemBase::HashPlay(PlayHash& hash) const { HashCommon(hash); }
