/*
 * Counts how long each key has been down from the platform's key snapshot.
 */
#include "engine/input/KeyboardState.h"

#include <cstring>

#include "platform/Platform.h"

void KeyboardState::Update() {
    std::memcpy(previous, held, sizeof held);
    std::uint8_t raw[VirtualKey::kCount] = {};
    if (Platform* platform = Platform::Current()) {
        platform->Keyboard().Read(raw);
    }
    for (int k = 0; k < VirtualKey::kCount; ++k) {
        // Bit 7 marks a key as down; the zeroed buffer reads as all keys up.
        if ((raw[k] & 0x80) == 0) {
            held[k] = 0;
        } else if (held[k] < 255) {
            ++held[k];
        }
    }
}
