#pragma once

#include <cstdint>

#include "platform/VirtualKey.h"

// The keyboard by virtual-key code: how many frames in a row each key has
// been down (1 on the first frame, at most 255), and the same as it was
// before the last update.
struct KeyboardState {
    std::uint8_t previous[VirtualKey::kCount] = {};
    std::uint8_t held[VirtualKey::kCount] = {};

    // Reads the platform's keyboard; with no platform every key is up.
    void Update();
    // A key code of 256 or more is never held.
    std::uint8_t Held(std::uint32_t virtualKey) const {
        return virtualKey < VirtualKey::kCount ? held[virtualKey] : 0;
    }
};
