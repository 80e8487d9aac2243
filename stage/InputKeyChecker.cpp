#include "stage/InputKeyChecker.h"

#include <limits>

#include "engine/GameState.h"

std::uint32_t InputKeyChecker::Button1HoldCounter() {
    // The filter's counters run left, up, right, down, then buttons 1 to 4.
    return GameState::Instance().playInput.counters[4];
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
