/*
 * Fires volleys of plain, reflecting and two-speed bullets through one template that works out the
 * angles and creates the tasks. The public functions only choose the bullet class, the end of the
 * layer and the fixed arguments. Aimed versions first turn the target into a centre angle, then
 * call the version that takes an angle, so the aim is settled at the moment of firing.
 */
#include "play/BulletFans.h"

#include <algorithm>

#include "engine/core/Maths.h"
#include "engine/core/TaskManager.h"
#include "play/Bullet.h"

namespace {

enum class Side : std::uint8_t { Back, Front };

constexpr std::uint8_t kDelayBulletType = 9;
constexpr std::uint8_t kDelayFanType = 8;
constexpr std::int32_t kDelayFanFrame = 8;

// The one fan routine: bullets of class B at the fan's angles, each made as
// B(x, y, angle, speed, rest...).
template <class B, class... Rest>
void Fan(Side side, std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed, float step,
         Rest... rest) {
    // The trailing arguments go to B's constructor as they stand, so callers must pass them in its
    // order. They are passed as copies, not moved, because each bullet of the loop needs them
    // again.
    if (tasks == nullptr || n <= 0) {
        return;
    }
    // About 90 with step 10, three bullets start at 90 - 10 = 80 and give 80, 90, 100. Four start
    // at 90 - 20 = 70, moved half a step to 75, and give 75, 85, 95, 105.
    float start = centre - static_cast<float>(n / 2) * step;
    if (n % 2 == 0) {
        start += step / 2.0f;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        // Worked out from the index rather than added up, so rounding does not build up and a
        // bullet that could not be made does not shift the later ones.
        const float angle = start + static_cast<float>(i) * step;
        if (side == Side::Front) {
            tasks->CreateFront<B>(TaskLayer::EnemyBullet, x, y, angle, speed, rest...);
        } else {
            tasks->CreateBack<B>(TaskLayer::EnemyBullet, x, y, angle, speed, rest...);
        }
    }
}

// A target straight above, from (50, 50) to (50, 20), gives -90, which becomes 270.
float AimFrom(float x, float y, float targetX, float targetY) {
    return NormalizeDegrees(Atan2Deg(targetY - y, targetX - x));
}

}  // namespace

void FireBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed, float step,
                   std::int32_t ownerSerialId, std::uint8_t type) {
    Fan<Bullet>(Side::Back, n, tasks, x, y, centre, speed, step, ownerSerialId, type);
}

void FireBulletFanFront(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed, float step,
                        std::int32_t ownerSerialId, std::uint8_t type) {
    Fan<Bullet>(Side::Front, n, tasks, x, y, centre, speed, step, ownerSerialId, type);
}

void FireAimedBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float targetX, float targetY,
                        float speed, float step, std::int32_t ownerSerialId, std::uint8_t type) {
    FireBulletFan(n, tasks, x, y, AimFrom(x, y, targetX, targetY), speed, step, ownerSerialId, type);
}

void FireAimedBulletFanFront(std::int32_t n, TaskManager* tasks, float x, float y, float targetX, float targetY,
                             float speed, float step, std::int32_t ownerSerialId, std::uint8_t type) {
    FireBulletFanFront(n, tasks, x, y, AimFrom(x, y, targetX, targetY), speed, step, ownerSerialId, type);
}

void FireReverseBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed,
                          float step, std::uint8_t bounces, std::int32_t ownerSerialId, std::uint8_t type) {
    Fan<ReverseBullet>(Side::Back, n, tasks, x, y, centre, speed, step, ownerSerialId, type, bounces);
}

void FireReverseBulletFanFront(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed,
                               float step, std::int32_t ownerSerialId, std::uint8_t type) {
    // The braces keep the count a std::uint8_t, the type the bullet stores.
    Fan<ReverseBullet>(Side::Front, n, tasks, x, y, centre, speed, step, ownerSerialId, type, std::uint8_t{1});
}

void FireDelayBullet(TaskManager* tasks, float x, float y, float angle, float speed, float secondSpeed,
                     std::int32_t ownerSerialId, std::int32_t delay) {
    // A fan of one with step 0 leaves the angle as given. Frames start at 0, so a negative delay
    // would not match on the first update; raised to 0, it does.
    Fan<DelayBullet>(Side::Front, 1, tasks, x, y, angle, speed, 0.0f, ownerSerialId, kDelayBulletType,
                     std::max(delay, 0), secondSpeed);
}

void FireDelayBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed,
                        float secondSpeed, float step, std::int32_t ownerSerialId) {
    // The frame comes before the second speed, as in the constructor; both are numbers, so a swap
    // would still compile.
    Fan<DelayBullet>(Side::Back, n, tasks, x, y, centre, speed, step, ownerSerialId, kDelayFanType, kDelayFanFrame,
                     secondSpeed);
}

void FireAimedDelayBullet(TaskManager* tasks, float x, float y, float targetX, float targetY, float speed,
                          float secondSpeed, std::int32_t ownerSerialId, std::int32_t delay) {
    FireDelayBullet(tasks, x, y, AimFrom(x, y, targetX, targetY), speed, secondSpeed, ownerSerialId, delay);
}

void FireAimedDelayBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float targetX, float targetY,
                             float speed, float secondSpeed, float step, std::int32_t ownerSerialId) {
    FireDelayBulletFan(n, tasks, x, y, AimFrom(x, y, targetX, targetY), speed, secondSpeed, step, ownerSerialId);
}

// Takes the target before the source, unlike the aimed fans. From (50, 40) to (110, 40) it is
// -atan2(80, 60), about -53.1: the bullet climbs 40 over 30 pixels to (80, 0), then falls 40 over
// the next 30 to the target. The result is not brought into [0, 360).
float MirrorAimAngle(float targetX, float targetY, float x, float y) {
    // The mirrored target lies above the top edge: the direction to it is
    // the direction to (tx, ty + y) reflected.
    return -Atan2Deg(targetY + y, targetX - x);
}
