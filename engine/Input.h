#pragma once

#include <cstdint>
#include <vector>

// Keyboard state by virtual-key code.
struct KeyboardState {
    std::uint8_t previous[256] = {};
    std::uint8_t held[256] = {};
};

struct JoystickState {
    std::uint32_t counters[12] = {};
    std::uint8_t answered = 0;
};

class JoystickList {
public:
    void Enumerate() {}
    void Clear() { pads_.clear(); }

private:
    std::vector<JoystickState> pads_;
};

// An input filter: the byte of this frame and the last, and hold counters.
struct InputEx {
    std::uint8_t current = 0;
    std::uint8_t previous = 0;
    std::uint32_t counters[8] = {};
};
