#pragma once

#include <cstdint>

#include "platform/JoystickDevices.h"

// One joystick device as the game counts it.
struct JoystickState {
    static constexpr int kInputs = 12;  // left, up, right, down, buttons 0-7
    static constexpr int kButtons = 8;
    static constexpr int kFirstButton = 4;

    bool pressed[kInputs] = {};  // counter was nonzero before the last update
    std::uint32_t counters[kInputs] = {};
    std::uint32_t centreX = 32768, centreY = 32768;
    std::uint32_t thresholdX = 16384, thresholdY = 16384;
    std::uint8_t present = 0;  // answered a position query
    std::uint8_t hasPov = 0;

    void Update(const JoystickPosition& info);
    // The counter index of a pad code, or -1 for no input.
    static int CounterIndex(std::uint32_t padCode);
    // The counter of that input; 0 for a code that is no input.
    std::uint32_t Counter(std::uint32_t padCode) const;
    bool JustPressed(std::uint32_t padCode) const { return Counter(padCode) == 1; }
};
