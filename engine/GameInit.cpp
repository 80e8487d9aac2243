#include "engine/GameInit.h"

// Placeholder boot until the boot sequence is built.
void GameInit::Update() { state = TaskState::Dead; }
