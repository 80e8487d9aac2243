#pragma once

#include <cstdint>

#include "platform/VirtualKey.h"

// The keyboard as GetKeyboardState gives it: one byte per virtual-key code,
// high bit set while the key is down.
class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;
    virtual void Read(std::uint8_t (&state)[VirtualKey::kCount]) = 0;
};
