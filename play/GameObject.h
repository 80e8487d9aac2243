#pragma once

#include <cstdint>

#include "engine/core/Task.h"

class PlayHash;

struct Velocity {
    float vx, vy;
};

// Everything that moves on the playing field: a task with a position in
// field pixels (x right, y down), a velocity in pixels per frame and a frame
// counter that the subclass's update advances.
class GameObject : public Task {
public:
    GameObject() = default;
    GameObject(float x, float y, float vx, float vy) : x(x), y(y), vx(vx), vy(vy) {}
    GameObject(float x, float y, Velocity v) : GameObject(x, y, v.vx, v.vy) {}

    // What of this object decides the game, for the play-state hash that
    // replays and determinism checks compare. Effects that only show
    // something add nothing; the families of play add the shared part
    // (HashCommon) and their fields, and each class after them its own,
    // leaving out whatever it draws from the presentation generator.
    virtual void HashPlay(PlayHash& hash) const;

    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    std::int32_t frame = 0;

protected:
    // The class, layer, task state, position, velocity and frame.
    void HashCommon(PlayHash& hash) const;
};

// The common base of the shots, the enemy bullets and the items: the objects
// that a shape is tested against.
class CollisionObject : public GameObject {
public:
    using GameObject::GameObject;
};

// The velocity of a heading in degrees at a speed: the angle goes to radians
// rounded to f32 before the cosine and sine, as every object of play does it.
Velocity VelocityFromAngle(float angle, float speed);
