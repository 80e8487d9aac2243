/*
 * Translates SDL scancodes, which name physical keys, into virtual-key codes and builds a whole
 * keyboard state from them. The key lists below are turned at compile time into two lookup arrays,
 * one for Num Lock on and one for off, so a lookup is a single index. FillKeyboardState runs each
 * held scancode through VirtualKeyFromScancode and then adds the generic modifier keys. A code of
 * 0 means throughout that a key has no translation.
 */
#include "platform/sdl/SdlKeyMap.h"

#include <array>
#include <cstring>

namespace {
namespace VK = VirtualKey;

// Several scancodes may share one code, as Return and the keypad's Enter do, but each scancode
// should be listed once: BuildTable lets a later row replace an earlier one.
struct KeyMapping {
    SDL_Scancode scancode;
    std::uint32_t code;
};

// Every key of a PC keyboard (with the Japanese and Korean extra keys) that
// has a virtual-key code the game can name.
constexpr KeyMapping kKeyMap[] = {
    {SDL_SCANCODE_CANCEL, VK::Cancel},
    {SDL_SCANCODE_BACKSPACE, VK::Back},
    {SDL_SCANCODE_TAB, VK::Tab},
    {SDL_SCANCODE_CLEAR, VK::Clear},
    {SDL_SCANCODE_RETURN, VK::Return},
    {SDL_SCANCODE_RETURN2, VK::Return},
    {SDL_SCANCODE_KP_ENTER, VK::Return},
    {SDL_SCANCODE_PAUSE, VK::Pause},
    {SDL_SCANCODE_CAPSLOCK, VK::Capital},
    {SDL_SCANCODE_INTERNATIONAL2, VK::Kana},  // katakana / hiragana
    {SDL_SCANCODE_LANG1, VK::Kana},           // Hangul
    {SDL_SCANCODE_LANG3, VK::Kana},           // katakana
    {SDL_SCANCODE_LANG4, VK::Kana},           // hiragana
    {SDL_SCANCODE_LANG2, VK::Kanji},          // Hanja
    {SDL_SCANCODE_LANG5, VK::Kanji},          // zenkaku / hankaku
    {SDL_SCANCODE_ESCAPE, VK::Escape},
    {SDL_SCANCODE_INTERNATIONAL4, VK::Convert},     // henkan
    {SDL_SCANCODE_INTERNATIONAL5, VK::NonConvert},  // muhenkan
    {SDL_SCANCODE_SPACE, VK::Space},
    {SDL_SCANCODE_PAGEUP, VK::Prior},
    {SDL_SCANCODE_PAGEDOWN, VK::Next},
    {SDL_SCANCODE_END, VK::End},
    {SDL_SCANCODE_HOME, VK::Home},
    {SDL_SCANCODE_LEFT, VK::Left},
    {SDL_SCANCODE_UP, VK::Up},
    {SDL_SCANCODE_RIGHT, VK::Right},
    {SDL_SCANCODE_DOWN, VK::Down},
    {SDL_SCANCODE_SELECT, VK::Select},
    {SDL_SCANCODE_EXECUTE, VK::Execute},
    {SDL_SCANCODE_PRINTSCREEN, VK::Snapshot},
    {SDL_SCANCODE_INSERT, VK::Insert},
    {SDL_SCANCODE_DELETE, VK::Delete},
    {SDL_SCANCODE_HELP, VK::Help},
    {SDL_SCANCODE_0, VK::Digit0 + 0},
    {SDL_SCANCODE_1, VK::Digit0 + 1},
    {SDL_SCANCODE_2, VK::Digit0 + 2},
    {SDL_SCANCODE_3, VK::Digit0 + 3},
    {SDL_SCANCODE_4, VK::Digit0 + 4},
    {SDL_SCANCODE_5, VK::Digit0 + 5},
    {SDL_SCANCODE_6, VK::Digit0 + 6},
    {SDL_SCANCODE_7, VK::Digit0 + 7},
    {SDL_SCANCODE_8, VK::Digit0 + 8},
    {SDL_SCANCODE_9, VK::Digit0 + 9},
    {SDL_SCANCODE_LGUI, VK::LWin},
    {SDL_SCANCODE_RGUI, VK::RWin},
    {SDL_SCANCODE_APPLICATION, VK::Apps},
    {SDL_SCANCODE_SLEEP, VK::Sleep},
    {SDL_SCANCODE_KP_MULTIPLY, VK::Multiply},
    {SDL_SCANCODE_KP_PLUS, VK::Add},
    {SDL_SCANCODE_SEPARATOR, VK::Separator},
    {SDL_SCANCODE_KP_COMMA, VK::Separator},
    {SDL_SCANCODE_KP_MINUS, VK::Subtract},
    {SDL_SCANCODE_KP_DIVIDE, VK::Divide},
    {SDL_SCANCODE_F1, VK::F1 + 0},
    {SDL_SCANCODE_F2, VK::F1 + 1},
    {SDL_SCANCODE_F3, VK::F1 + 2},
    {SDL_SCANCODE_F4, VK::F1 + 3},
    {SDL_SCANCODE_F5, VK::F1 + 4},
    {SDL_SCANCODE_F6, VK::F1 + 5},
    {SDL_SCANCODE_F7, VK::F1 + 6},
    {SDL_SCANCODE_F8, VK::F1 + 7},
    {SDL_SCANCODE_F9, VK::F1 + 8},
    {SDL_SCANCODE_F10, VK::F1 + 9},
    {SDL_SCANCODE_F11, VK::F1 + 10},
    {SDL_SCANCODE_F12, VK::F1 + 11},
    {SDL_SCANCODE_F13, VK::F1 + 12},
    {SDL_SCANCODE_F14, VK::F1 + 13},
    {SDL_SCANCODE_F15, VK::F1 + 14},
    {SDL_SCANCODE_F16, VK::F1 + 15},
    {SDL_SCANCODE_F17, VK::F1 + 16},
    {SDL_SCANCODE_F18, VK::F1 + 17},
    {SDL_SCANCODE_F19, VK::F1 + 18},
    {SDL_SCANCODE_F20, VK::F1 + 19},
    {SDL_SCANCODE_F21, VK::F1 + 20},
    {SDL_SCANCODE_F22, VK::F1 + 21},
    {SDL_SCANCODE_F23, VK::F1 + 22},
    {SDL_SCANCODE_F24, VK::F1 + 23},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, VK::Scroll},
    {SDL_SCANCODE_LSHIFT, VK::LShift},
    {SDL_SCANCODE_RSHIFT, VK::RShift},
    {SDL_SCANCODE_LCTRL, VK::LControl},
    {SDL_SCANCODE_RCTRL, VK::RControl},
    {SDL_SCANCODE_LALT, VK::LMenu},
    {SDL_SCANCODE_RALT, VK::RMenu},
};

// The keypad digit block: its code with Num Lock on, and with it off.
struct KeypadMapping {
    SDL_Scancode scancode;
    // Num Lock alone picks between the two: keypad 4 is Numpad0 + 4 with it on and Left with it
    // off.
    std::uint32_t numLockOn, numLockOff;
};
constexpr KeypadMapping kKeypadMap[] = {
    {SDL_SCANCODE_KP_0, VK::Numpad0 + 0, VK::Insert},
    {SDL_SCANCODE_KP_1, VK::Numpad0 + 1, VK::End},
    {SDL_SCANCODE_KP_2, VK::Numpad0 + 2, VK::Down},
    {SDL_SCANCODE_KP_3, VK::Numpad0 + 3, VK::Next},
    {SDL_SCANCODE_KP_4, VK::Numpad0 + 4, VK::Left},
    {SDL_SCANCODE_KP_5, VK::Numpad0 + 5, VK::Clear},
    {SDL_SCANCODE_KP_6, VK::Numpad0 + 6, VK::Right},
    {SDL_SCANCODE_KP_7, VK::Numpad0 + 7, VK::Home},
    {SDL_SCANCODE_KP_8, VK::Numpad0 + 8, VK::Up},
    {SDL_SCANCODE_KP_9, VK::Numpad0 + 9, VK::Prior},
    {SDL_SCANCODE_KP_PERIOD, VK::Decimal, VK::Delete},
};

// Both arrays are indexed by scancode and start out as zeros, so keys that no list mentions
// translate to 0. An entry is one byte, so a code must not exceed 255 or the casts in BuildTable
// would cut it short.
struct ScancodeTable {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> on{};
    std::array<std::uint8_t, SDL_NUM_SCANCODES> off{};
};

// Runs at compile time for kTable, so a row whose scancode lies outside the arrays stops the build
// instead of writing past them.
constexpr ScancodeTable BuildTable() {
    ScancodeTable t;
    for (const KeyMapping& m : kKeyMap) {
        // Ordinary keys ignore Num Lock and so get the same code in both arrays.
        t.on[m.scancode] = static_cast<std::uint8_t>(m.code);
        t.off[m.scancode] = static_cast<std::uint8_t>(m.code);
    }
    for (const KeypadMapping& m : kKeypadMap) {
        t.on[m.scancode] = static_cast<std::uint8_t>(m.numLockOn);
        t.off[m.scancode] = static_cast<std::uint8_t>(m.numLockOff);
    }
    // Letters need no list because they are consecutive in both numberings: i = 0 maps A and i =
    // 25 maps Z.
    for (int i = 0; i < 26; ++i) {
        const auto sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        t.on[sc] = static_cast<std::uint8_t>(VK::LetterA + i);
        t.off[sc] = static_cast<std::uint8_t>(VK::LetterA + i);
    }
    return t;
}

constexpr ScancodeTable kTable = BuildTable();
}  // namespace

std::uint32_t VirtualKeyFromScancode(SDL_Scancode scancode, bool numLock) {
    // Guards the array index, as the value may be cast from any integer. SDL_SCANCODE_UNKNOWN
    // gives 0 as well.
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return numLock ? kTable.on[scancode] : kTable.off[scancode];
}

void FillKeyboardState(const std::uint8_t* scancodeDown, int scancodeCount, bool numLock,
                       std::uint8_t (&state)[VirtualKey::kCount]) {
    // Clears the whole array first, since the loop writes only keys that are down and a key
    // released since the last call would otherwise stay pressed. sizeof gives the full size
    // because state is a reference to an array, not a pointer.
    std::memset(state, 0, sizeof state);
    // Reads no further than the caller's array or the table reaches, whichever is shorter. A count
    // of 0 reads nothing and leaves the keys up.
    const int count = scancodeCount < SDL_NUM_SCANCODES ? scancodeCount : SDL_NUM_SCANCODES;
    // Starts at 1 because scancode 0 is SDL_SCANCODE_UNKNOWN and stands for no key.
    for (int sc = 1; sc < count; ++sc) {
        if (scancodeDown[sc] != 0) {
            const std::uint32_t code = VirtualKeyFromScancode(static_cast<SDL_Scancode>(sc), numLock);
            // Without this check a held key that has no translation would mark entry 0 as pressed.
            if (code != 0) {
                // The high bit marks a key as down, as in the Windows keyboard state. Where two
                // keys share a code, it is set while either is held.
                state[code] = 0x80;
            }
        }
    }
    // The tables hold Shift, Ctrl and Alt only as separate left and right codes, so this has to
    // follow the loop that sets those entries.
    VirtualKey::AddGenericModifiers(state);
}
