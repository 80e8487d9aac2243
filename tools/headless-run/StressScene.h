#pragma once

#include <cstdint>

class TaskManager;

namespace headless {

// A scene for measuring the frame: `count` tasks on layers 2 to 14 in turn,
// each moving a 16 x 16 sprite about the screen and blitting it every frame
// (the enemy layer from the enemy sheet, the others from the common sheet).
// Loads "common.bmp" from the game folder's "data.pck" into both sheets.
void BuildStressScene(TaskManager& tasks, std::uint32_t count);

}  // namespace headless
