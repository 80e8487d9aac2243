#pragma once

#include <cstdint>

// How the settings name a joystick input: 0-7 are buttons 0-7, 32-35 the
// directions; anything else is no input.
namespace PadCode {
enum : std::uint32_t { Button0 = 0, Button7 = 7, Up = 32, Right = 33, Down = 34, Left = 35 };
}
