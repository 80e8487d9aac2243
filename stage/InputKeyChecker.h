#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// Waits a number of frames for a fresh press of button 1 and then moves the
// stage script to its target frame. It stands at the front of layer 0, before
// the script runner, so the target frame runs in the frame of the press; that
// is why it stores the target itself and not the frame before it.
class InputKeyChecker : public Task {
public:
    static constexpr int kLayer = TaskLayer::System;

    InputKeyChecker(std::int32_t targetFrame, std::int32_t frames)
        : targetFrame(targetFrame), frames(frames) {}

    void Update() override;
    void Draw() override {}

    // The hold counter of button 1 in the gameplay input filter; 1 on the
    // second frame of a press.
    static std::uint32_t Button1HoldCounter();

    std::int32_t targetFrame;
    std::int32_t frames;  // frames left to look for the press
};
