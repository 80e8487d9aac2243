#include "stage/InputKeyChecker.h"

#include <limits>

#include "engine/core/GameState.h"

std::uint32_t InputKeyChecker::Button1HoldCounter() {
    return GameState::Instance().playInput.counters[InputCounter::Button1];
}

void InputKeyChecker::Update() {
    if (Button1HoldCounter() == 1) {
        GameState::Instance().stageControl.currentFrame = targetFrame;
        state = TaskState::Dead;
    }
    // The count saturates, so the most negative count from a script cannot
    // wrap round into a wait of two billion frames.
    if (frames > std::numeric_limits<std::int32_t>::min()) {
        --frames;
    }
    if (frames <= 0) {
        state = TaskState::Dead;
    }
}
