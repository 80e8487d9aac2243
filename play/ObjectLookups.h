#pragma once

#include <cstdint>

class DeviceAnchor;
class EnemyBase;
class PlayerBase;
class ShieldFrame;
class Task;
class TaskManager;

// Objects of play keep no pointers to one another across frames: they look
// each other up here every time. Each lookup walks one layer from its first
// task and tests the class; none looks at the task state, so a task marked
// dead in this update pass is found until the next pass unlinks it. A null
// manager (or a task without one) finds nothing.

// The first PlayerBase of layer 12: the ship or the decoy, whichever stands
// first.
PlayerBase* FindPlayer(TaskManager* tasks);
// The first PlayerBase of layer 12 of the task's manager that is no decoy.
PlayerBase* FindRealPlayer(Task* task);
// The enemy of layer 2 with that serial id; null at once for a negative id
// (-1 marks a free anchor slot).
EnemyBase* FindEnemyById(TaskManager* tasks, std::int32_t serialId);
// The first boss gauge of layer 15.
ShieldFrame* FindShieldFrame(TaskManager* tasks);
// The "Device" ship's drone: the first DeviceAnchor of layer 11.
DeviceAnchor* FindDeviceAnchor(TaskManager* tasks);
// The distance from (x, y) to the nearest PlayerBase of layer 12 of the
// task's manager; 9999 when there is none.
float DistanceToNearestPlayer(Task* task, float x, float y);
// The nearest PlayerBase (the decoy counts) of layer 12 of the task's
// manager within 9999 of (x, y); of two at the same distance the first one
// met. Null when there is none.
PlayerBase* FindNearestPlayer(Task* task, float x, float y);

// 1 + rank x 3/256 by the current stage-start record's rank read as signed
// 16 bits: 1.0 at rank 0, 2.5 at rank 128.
float RankSpeedFactor();
