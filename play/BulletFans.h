#pragma once

#include <cstdint>

class TaskManager;

// The enemies' volleys (layer 14). A fan lays n bullets symmetrically about
// a centre angle, step degrees apart: odd n puts one on the centre, even n
// straddles it. The bullets are made in order of rising angle; a back fan
// appends each to layer 14, a front fan puts each before the first bullet
// of the layer, so it stands there in reverse order ahead of older bullets.
// A null manager or n <= 0 makes nothing; a bullet the task pool cannot hold
// is skipped and the next is still made at its own angle. Aimed fans centre
// on the direction from (x, y) to the target, brought into [0, 360).

void FireBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed, float step,
                   std::int32_t ownerSerialId, std::uint8_t type);
void FireBulletFanFront(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed, float step,
                        std::int32_t ownerSerialId, std::uint8_t type);
void FireAimedBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float targetX, float targetY,
                        float speed, float step, std::int32_t ownerSerialId, std::uint8_t type);
void FireAimedBulletFanFront(std::int32_t n, TaskManager* tasks, float x, float y, float targetX, float targetY,
                             float speed, float step, std::int32_t ownerSerialId, std::uint8_t type);
// Reflecting bullets with the given bounces each.
void FireReverseBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed,
                          float step, std::uint8_t bounces, std::int32_t ownerSerialId, std::uint8_t type);
// Reflecting bullets with one bounce each, at the front.
void FireReverseBulletFanFront(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed,
                               float step, std::int32_t ownerSerialId, std::uint8_t type);
// One two-speed bullet of type 9 at the front, taking its second speed at
// its frame `delay` (0 for a delay of 0 or less).
void FireDelayBullet(TaskManager* tasks, float x, float y, float angle, float speed, float secondSpeed,
                     std::int32_t ownerSerialId, std::int32_t delay);
// Two-speed bullets of type 8 that take their second speed at frame 8.
void FireDelayBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float centre, float speed,
                        float secondSpeed, float step, std::int32_t ownerSerialId);
void FireAimedDelayBullet(TaskManager* tasks, float x, float y, float targetX, float targetY, float speed,
                          float secondSpeed, std::int32_t ownerSerialId, std::int32_t delay);
void FireAimedDelayBulletFan(std::int32_t n, TaskManager* tasks, float x, float y, float targetX, float targetY,
                             float speed, float secondSpeed, float step, std::int32_t ownerSerialId);

// The direction from (x, y) to the target's mirror image in the top edge of
// the field: a one-bounce reflecting bullet fired along it reaches the
// target after bouncing off y = 0.
float MirrorAimAngle(float targetX, float targetY, float x, float y);
