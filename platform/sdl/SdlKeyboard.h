#pragma once

#include "platform/KeyboardDevice.h"

// The keyboard as SDL has seen it through the events pumped so far.
class SdlKeyboard final : public KeyboardDevice {
public:
    void Read(std::uint8_t (&state)[VirtualKey::kCount]) override;
};
