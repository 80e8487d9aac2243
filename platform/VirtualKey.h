#pragma once

#include <cstdint>

// Windows virtual-key codes. "save" stores the player's keys as these codes,
// so the keyboard state is indexed by them on every platform.
namespace VirtualKey {
inline constexpr int kCount = 256;

enum : std::uint32_t {
    Cancel = 0x03,
    Back = 0x08,
    Tab = 0x09,
    Clear = 0x0C,
    Return = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Menu = 0x12,  // Alt
    Pause = 0x13,
    Capital = 0x14,
    Kana = 0x15,  // also Hangul
    Kanji = 0x19,  // also Hanja
    Escape = 0x1B,
    Convert = 0x1C,
    NonConvert = 0x1D,
    Space = 0x20,
    Prior = 0x21,  // Page Up
    Next = 0x22,   // Page Down
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Select = 0x29,
    Execute = 0x2B,
    Snapshot = 0x2C,  // Print Screen
    Insert = 0x2D,
    Delete = 0x2E,
    Help = 0x2F,
    Digit0 = 0x30,  // '0'..'9' follow
    LetterA = 0x41,  // 'A'..'Z' follow
    LWin = 0x5B,
    RWin = 0x5C,
    Apps = 0x5D,
    Sleep = 0x5F,
    Numpad0 = 0x60,  // Numpad0..Numpad9 follow
    Multiply = 0x6A,
    Add = 0x6B,
    Separator = 0x6C,
    Subtract = 0x6D,
    Decimal = 0x6E,
    Divide = 0x6F,
    F1 = 0x70,  // F1..F24 follow
    F2 = 0x71,
    F4 = 0x73,
    F5 = 0x74,
    F8 = 0x77,
    F10 = 0x79,
    F24 = 0x87,
    NumLock = 0x90,
    Scroll = 0x91,
    LShift = 0xA0,
    RShift = 0xA1,
    LControl = 0xA2,
    RControl = 0xA3,
    LMenu = 0xA4,
    RMenu = 0xA5,
};

// The generic Shift, Ctrl or Alt code of a left or right one; any other code
// comes back unchanged. Key messages carry the generic codes.
std::uint32_t Generic(std::uint32_t code);

// A keyboard state holds the generic modifier codes as well as the sided
// ones: marks Shift, Ctrl and Alt down when either side is down.
void AddGenericModifiers(std::uint8_t (&state)[kCount]);
}  // namespace VirtualKey
