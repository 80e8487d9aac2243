#pragma once

#include <cstdint>

// When a held direction moves a menu cursor: once on the second frame of the
// press (its hold counter reads 1), then, from the 25th held frame on, every
// second frame. A direction still held from the previous screen therefore
// waits until its counter reaches 25.
constexpr bool MenuKeyFires(std::uint32_t holdCounter) {
    return holdCounter == 1 || (holdCounter > 24 && (holdCounter & 1) != 0);
}

// Confirm, cancel, toggle and shortcut buttons act once per press.
constexpr bool MenuButtonFires(std::uint32_t holdCounter) { return holdCounter == 1; }
