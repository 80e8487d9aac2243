/*
 * Flies small enemies along preset courses by changing their velocity in Move, which
 * EnemyBase::Update calls before the attack and the hit tests. The constructors choose a curve or
 * one of two braking courses, and BrakeThenHome later turns itself into Home. The field count is
 * shared by the courses: it runs down while curving or braking and up while homing.
 */
#include "play/EnemyBrainSmall.h"

#include "engine/core/Maths.h"
#include "play/ObjectLookups.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"
#include "play/WrappingInt.h"

namespace {
constexpr float kBrake = 0.95f;
constexpr float kClimb = 0.0125f;
constexpr float kClimbSpeed = -4.0f;
constexpr std::int32_t kHomingFrames = 80;
constexpr float kHomingTurn = 3.0f;
// The speed settles near 0.65 / 0.35, about 1.86 pixels a frame.
constexpr float kHomingDrag = 0.65f;
constexpr float kFieldMargin = 32.0f;
}  // namespace

EnemyBrainSmall::EnemyBrainSmall(float x, float y, float angle, float speed, std::int32_t delay, std::int32_t count,
                                 float turn, std::int32_t hp, std::uint8_t level)
    : EnemyBase(hp, x, y, level),
      angle(angle),
      turn(turn),
      count(count),
      delay(delay),
      state(Curve) {
    SetCourseVelocity(speed);
}

// Only the curve reads turn; it is still written, as the pool leaves memory
// as it was.
EnemyBrainSmall::EnemyBrainSmall(float x, float y, float angle, float speed, std::int32_t count, std::uint8_t flag,
                                 std::int32_t hp, std::uint8_t level)
    : EnemyBase(hp, x, y, level),
      angle(angle),
      turn(0.0f),
      count(count),
      delay(0),
      state(flag != 0 ? BrakeThenHome : BrakeAndClimb) {
    SetCourseVelocity(speed);
}

// Reads angle, so it has to run after the initialisers; the base constructor used here leaves the
// velocity at zero.
void EnemyBrainSmall::SetCourseVelocity(float speed) {
    const Velocity v = VelocityFromAngle(angle, speed);
    vx = v.vx;
    vy = v.vy;
}

void EnemyBrainSmall::Move() {
    switch (state) {
        case Curve:
            if (frame >= delay && count != 0) {
                angle = angle + turn;
                // The speed is taken from the current velocity, so the curve changes direction
                // only. A turn of 3 with a count of 30 bends the course by 90 degrees.
                const float speed = SqrtF(vx * vx + vy * vy);
                vx = CosDeg(angle) * speed;
                vy = SinDeg(angle) * speed;
                count = WrapSub(count, 1);
            }
            break;
        case BrakeThenHome:
            // A count of 4 goes 4, 2, 0 and switches on the third frame. An odd count also lands
            // on 0: from 1 the first decrement reaches it, and that frame climbs instead of
            // braking.
            if (count == 0) {
                state = Home;
                if (const PlayerBase* player = FindPlayer(owner)) {
                    angle = Atan2Deg(player->y - y, player->x - x);
                }
            }
            // The count falls by two a frame while braking; from the aiming
            // frame it stands at -2, where homing counts up from.
            count = WrapSub(count, 1);
            [[fallthrough]];
        case BrakeAndClimb:
            if (frame >= delay) {
                if (count != 0) {
                    // Fourteen braking frames leave just under half the speed.
                    vx *= kBrake;
                    vy *= kBrake;
                    count = WrapSub(count, 1);
                } else if (vy > kClimbSpeed) {
                    // Up is negative y. From rest it takes about 320 frames to reach the full
                    // climb speed.
                    vy -= kClimb;
                }
            }
            break;
        case Home:
            // After BrakeThenHome, homing runs from -2 to 79, which is 82 frames; then the enemy
            // flies on at its last velocity.
            if (count < kHomingFrames) {
                if (const PlayerBase* player = FindPlayer(owner)) {
                    angle = ApproachAngle(Atan2Deg(player->y - y, player->x - x), angle, kHomingTurn);
                    vx += CosDeg(angle);
                    vy += SinDeg(angle);
                    vx *= kHomingDrag;
                    vy *= kHomingDrag;
                }
            }
            count = WrapAdd(count, 1);
            break;
        default:
            break;
    }
    x += vx;
    y += vy;
    if (IsOutOfField(kFieldMargin)) {
        // hp is left alone, so Update still runs Act and the hit tests this frame.
        Task::state = TaskState::Dead;
    }
}

void EnemyBrainSmall::HashPlay(PlayHash& hash) const {
    EnemyBase::HashPlay(hash);
    hash.F32(angle);
    hash.F32(turn);
    hash.I32(count);
    hash.I32(delay);
    hash.I32(state);
}
