#pragma once

#include <cstdint>

class JoystickList;
struct Config;
struct KeyboardState;

// The input byte of this frame: each bit is on while its configured key is
// held or its input on the configured joystick is held. The joystick's own
// directions always work beside the direction keys; the configured pad
// buttons map only the four buttons.
std::uint8_t MapInputByte(const JoystickList& joysticks, const Config& config,
                          const KeyboardState& keyboard);
