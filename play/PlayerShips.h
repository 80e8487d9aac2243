#pragma once

#include <cstdint>

class PlayerBase;
class TaskManager;

// The ship of a ship type (the play mode), put at the front of layer 12:
// 0 "Anchor" (Player1), 1 "Bomb" (Player2), 2 "Circle" (Player3), 3
// "Device" (Player4), any other value "Fixed" (Player5). It starts below
// the field, respawning, with the plain default weapon; the stage's player
// data is the caller's to apply. Null when the task pool has no room.
PlayerBase* CreatePlayerShip(TaskManager& tasks, std::int32_t type);
