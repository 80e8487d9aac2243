/*
 * Locks pausing on construction, then tries on each update to create a GameOver, dying only once
 * that succeeds.
 */
#include "frontend/Continue.h"

#include "engine/core/GameState.h"
#include "frontend/GameOver.h"

Continue::Continue() { GameState::Instance().play.pauseLock = 255; }

void Continue::Update() {
    if (owner != nullptr && owner->CreateFront<GameOver>(GameOver::kLayer) != nullptr) {
        state = TaskState::Dead;
    }
}
