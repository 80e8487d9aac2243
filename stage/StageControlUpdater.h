#pragma once

#include "engine/core/Task.h"

// Runs one frame of GameState's stage script per game frame, into the task
// manager that owns it. It sits on layer 0, so the script runs before every
// task it creates on the layers above, which are updated in the same frame.
class StageControlUpdater : public Task {
public:
    static constexpr int kLayer = TaskLayer::System;

    void Update() override;
    void Draw() override {}
};
