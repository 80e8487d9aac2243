#pragma once

#include <SDL_scancode.h>

#include <cstdint>

#include "platform/VirtualKey.h"

// SDL reports keys by their physical position (scancodes); the game keeps
// them by Windows virtual-key codes. Keypad keys follow Num Lock as they do
// on Windows: with Num Lock off they are the navigation keys.

// The sided virtual-key code of a scancode (LShift, not Shift), or 0.
std::uint32_t VirtualKeyFromScancode(SDL_Scancode scancode, bool numLock);

// A keyboard state from SDL's per-scancode array, generic modifiers included.
void FillKeyboardState(const std::uint8_t* scancodeDown, int scancodeCount, bool numLock,
                       std::uint8_t (&state)[VirtualKey::kCount]);
