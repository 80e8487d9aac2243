#include "engine/GameState.h"

// Placeholder frame until the frame update and draw are built.
void GameState::UpdateFrame() { tasks.UpdateAll(); }

void GameState::DrawFrame(DIBSection&) {}
