#pragma once

#include <cstdint>

#include "play/EnemyBase.h"

// The stock courses of the small enemies as a state machine in Move: a curve
// that bends for a while and then runs straight, a brake and a slow climb off
// the top, a brake and then homing on the player, and homing alone. The
// fighter classes derive from it and keep their shapes after these fields.
// Note that `state` is the course state; the task state is Task::state.
class EnemyBrainSmall : public EnemyBase {
public:
    enum Course : std::int32_t {
        Home = 0,
        BrakeAndClimb = 1,
        BrakeThenHome = 2,
        Curve = 3,
    };

    // The curve: straight until `frame` reaches delay, then turn degrees a
    // frame for count frames.
    EnemyBrainSmall(float x, float y, float angle, float speed, std::int32_t delay, std::int32_t count, float turn,
                    std::int32_t hp, std::uint8_t level);
    // The braking courses: brake for count frames, then climb (flag 0) or
    // home on the player (flag set).
    EnemyBrainSmall(float x, float y, float angle, float speed, std::int32_t count, std::uint8_t flag,
                    std::int32_t hp, std::uint8_t level);

    // One frame of the course, then the step; an enemy more than 32 pixels
    // out of the field leaves at once, without reward.
    void Move() override;

    void HashPlay(PlayHash& hash) const override;

    float angle;          // heading in degrees, of the curve and homing
    float turn;           // degrees a frame in the curve
    std::int32_t count;   // frames left (curve, brake) or of homing done
    std::int32_t delay;   // the course starts when `frame` reaches it
    std::int32_t state;   // a Course

private:
    void SetCourseVelocity(float speed);
};
