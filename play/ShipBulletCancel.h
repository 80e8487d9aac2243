#pragma once

#include <cstdint>

class BulletBase;
class TaskManager;

// What an enemy bullet that a bomb or the Fixed ship's square has erased
// pays: a score popup at its place moving on with its velocity, starting
// after 6 frames, worth `value` and leaving a score item when powered; and
// 2 energy while powered, else one more step of the rank gauge.
void PayCancelledBullet(TaskManager* tasks, const BulletBase& bullet, std::int32_t value, bool powered);
