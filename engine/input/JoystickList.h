#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input/JoystickState.h"

struct Config;

// The joystick states, one per device slot of the platform, built once at
// start-up. With no platform up the list is empty.
class JoystickList {
public:
    // Empties the list, makes one default state per slot and probes each.
    void Enumerate();
    void Clear() { states_.clear(); }
    // Queries every present device and updates its state; a device that does
    // not answer keeps its state as it was.
    void Poll();

    std::size_t Size() const { return states_.size(); }
    JoystickState& operator[](std::size_t i) { return states_[i]; }
    const JoystickState& operator[](std::size_t i) const { return states_[i]; }

    // 0, or false, past the end of the list or for a code that is no input.
    std::uint32_t Counter(std::uint32_t index, std::uint32_t padCode) const;
    bool JustPressed(std::uint32_t index, std::uint32_t padCode) const;

private:
    std::vector<JoystickState> states_;
};

// Asks one device for its position and, when it answers, marks it present and
// takes its axis centres and hat from its capabilities (when it gives them).
// False past the end of the list or when the device does not answer. Asking
// again later finds devices plugged in since.
bool ProbeJoystick(JoystickList& list, std::uint32_t index);

// Stores the first answering joystick as the configured pad; with none the
// configured index stays.
void SelectFirstJoystick(JoystickList& list, Config& config);
