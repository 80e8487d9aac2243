// The virtual-key codes that SDL's scancodes become, written out here apart
// from the map itself.
#include "platform/sdl/SdlKeyMap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace {
namespace VK = VirtualKey;

// One scancode and the code it must give whatever the state of Num Lock; keys that depend on Num
// Lock belong in kKeypad instead.
struct Expected {
    SDL_Scancode scancode;
    std::uint32_t code;
};

// Every key of a PC keyboard whose code the key-setting screen can name.
const Expected kPcKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08}, {SDL_SCANCODE_TAB, 0x09},       {SDL_SCANCODE_RETURN, 0x0D},
    {SDL_SCANCODE_KP_ENTER, 0x0D},  {SDL_SCANCODE_PAUSE, 0x13},     {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_INTERNATIONAL2, 0x15}, {SDL_SCANCODE_LANG1, 0x15}, {SDL_SCANCODE_LANG2, 0x19},
    {SDL_SCANCODE_ESCAPE, 0x1B},    {SDL_SCANCODE_INTERNATIONAL4, 0x1C},
    {SDL_SCANCODE_INTERNATIONAL5, 0x1D}, {SDL_SCANCODE_SPACE, 0x20}, {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22},  {SDL_SCANCODE_END, 0x23},       {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25},      {SDL_SCANCODE_UP, 0x26},        {SDL_SCANCODE_RIGHT, 0x27},
    {SDL_SCANCODE_DOWN, 0x28},      {SDL_SCANCODE_PRINTSCREEN, 0x2C}, {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},    {SDL_SCANCODE_0, '0'},          {SDL_SCANCODE_1, '1'},
    {SDL_SCANCODE_5, '5'},          {SDL_SCANCODE_9, '9'},          {SDL_SCANCODE_A, 'A'},
    {SDL_SCANCODE_C, 'C'},          {SDL_SCANCODE_V, 'V'},          {SDL_SCANCODE_X, 'X'},
    {SDL_SCANCODE_Z, 'Z'},          {SDL_SCANCODE_M, 'M'},          {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},      {SDL_SCANCODE_APPLICATION, 0x5D}, {SDL_SCANCODE_SLEEP, 0x5F},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_PLUS, 0x6B}, {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F}, {SDL_SCANCODE_F1, 0x70},        {SDL_SCANCODE_F4, 0x73},
    {SDL_SCANCODE_F5, 0x74},        {SDL_SCANCODE_F8, 0x77},        {SDL_SCANCODE_F10, 0x79},
    {SDL_SCANCODE_F12, 0x7B},       {SDL_SCANCODE_F13, 0x7C},       {SDL_SCANCODE_F24, 0x87},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_SCROLLLOCK, 0x91}, {SDL_SCANCODE_LSHIFT, 0xA0},
    {SDL_SCANCODE_RSHIFT, 0xA1},    {SDL_SCANCODE_LCTRL, 0xA2},     {SDL_SCANCODE_RCTRL, 0xA3},
    {SDL_SCANCODE_LALT, 0xA4},      {SDL_SCANCODE_RALT, 0xA5},
};

// The keypad digit block with Num Lock on, then off.
struct Keypad {
    SDL_Scancode scancode;
    std::uint32_t on, off;
};
// With Num Lock off these keys share codes with the navigation keys: keypad 7 is 0x67 when on, but
// 0x24 when off, the same as Home in kPcKeys.
const Keypad kKeypad[] = {
    {SDL_SCANCODE_KP_0, 0x60, 0x2D}, {SDL_SCANCODE_KP_1, 0x61, 0x23}, {SDL_SCANCODE_KP_2, 0x62, 0x28},
    {SDL_SCANCODE_KP_3, 0x63, 0x22}, {SDL_SCANCODE_KP_4, 0x64, 0x25}, {SDL_SCANCODE_KP_5, 0x65, 0x0C},
    {SDL_SCANCODE_KP_6, 0x66, 0x27}, {SDL_SCANCODE_KP_7, 0x67, 0x24}, {SDL_SCANCODE_KP_8, 0x68, 0x26},
    {SDL_SCANCODE_KP_9, 0x69, 0x21}, {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x2E},
};

// Folds the left and right codes of Shift, Ctrl and Alt into the unsided one, so 0xA0 and 0xA1
// both give 0x10. Other codes come back unchanged, which lets the caller compare against both
// results without a special case.
std::uint32_t Generic(std::uint32_t code) {
    if (code == 0xA0 || code == 0xA1) return 0x10;
    if (code == 0xA2 || code == 0xA3) return 0x11;
    if (code == 0xA4 || code == 0xA5) return 0x12;
    return code;
}

// The state with exactly one scancode down.
void StateOf(SDL_Scancode scancode, bool numLock, std::uint8_t (&state)[VK::kCount]) {
    std::uint8_t down[SDL_NUM_SCANCODES] = {};
    down[scancode] = 1;
    FillKeyboardState(down, SDL_NUM_SCANCODES, numLock, state);
}

// Checks each key twice: through the single-key lookup, with Num Lock on and off, and through the
// full state array, where a stray extra code would also be caught.
TEST(SdlKeyMap, EachPcKeyIsDownUnderItsCodeAndNoOther) {
    for (const Expected& e : kPcKeys) {
        SCOPED_TRACE(SDL_GetScancodeName(e.scancode));
        EXPECT_EQ(VirtualKeyFromScancode(e.scancode, true), e.code);
        EXPECT_EQ(VirtualKeyFromScancode(e.scancode, false), e.code);
        // Left uninitialised on purpose of the check: all entries are read below, so
        // FillKeyboardState has to write the zeros as well as the pressed keys.
        std::uint8_t state[VK::kCount];
        StateOf(e.scancode, true, state);
        for (int k = 0; k < VK::kCount; ++k) {
            // Left Shift must set two entries, 0xA0 and 0x10; the A key sets only 0x41, because
            // Generic returns the same code again.
            const bool want = static_cast<std::uint32_t>(k) == e.code || static_cast<std::uint32_t>(k) == Generic(e.code);
            // The value must be exactly 0x80, the "down" bit of a Windows key state. The low bit,
            // which Windows uses for toggles, stays clear even for Caps Lock and Num Lock.
            EXPECT_EQ(state[k], want ? 0x80 : 0) << "code " << k;
        }
    }
}

// Covers the lookup alone: each keypad key must switch between its two codes with the flag and
// nothing else.
TEST(SdlKeyMap, KeypadFollowsNumLock) {
    for (const Keypad& e : kKeypad) {
        SCOPED_TRACE(SDL_GetScancodeName(e.scancode));
        EXPECT_EQ(VirtualKeyFromScancode(e.scancode, true), e.on);
        EXPECT_EQ(VirtualKeyFromScancode(e.scancode, false), e.off);
    }
}

TEST(SdlKeyMap, DefaultKeysAndEveryNamedLetterAndDigitAreReachable) {
    // The codes "save" defaults to: arrows, Z, X, C, V.
    std::set<std::uint32_t> reachable;
    // Num Lock is on here because the keypad codes looked for below, such as 0x60 to 0x69, are
    // given up for navigation codes when it is off. Scancodes without a key add 0 to the set,
    // which does no harm since 0 is never looked up.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        reachable.insert(VirtualKeyFromScancode(static_cast<SDL_Scancode>(sc), true));
    }
    for (std::uint32_t code : {0x25u, 0x26u, 0x27u, 0x28u, 0x5Au, 0x58u, 0x43u, 0x56u}) {
        EXPECT_TRUE(reachable.count(code)) << code;
    }
    for (std::uint32_t code = '0'; code <= '9'; ++code) EXPECT_TRUE(reachable.count(code)) << code;
    for (std::uint32_t code = 'A'; code <= 'Z'; ++code) EXPECT_TRUE(reachable.count(code)) << code;
    // F1 to F24 are consecutive codes, so this fills in the function keys that kPcKeys only
    // samples.
    for (std::uint32_t code = 0x70; code <= 0x87; ++code) EXPECT_TRUE(reachable.count(code)) << code;
    for (std::uint32_t code = 0x60; code <= 0x6F; ++code) {
        if (code != 0x6C) {  // Separator: no key of a PC keyboard
            EXPECT_TRUE(reachable.count(code)) << code;
        }
    }
}

TEST(SdlKeyMap, UnknownAndOutOfRangeScancodesAreNoKey) {
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN, true), 0u);
    // SDL_NUM_SCANCODES is one past the last valid index and -1 lies before the first, so both
    // ends of the range check are exercised; 0 means no key.
    EXPECT_EQ(VirtualKeyFromScancode(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES), true), 0u);
    EXPECT_EQ(VirtualKeyFromScancode(static_cast<SDL_Scancode>(-1), true), 0u);
    // Both shifts down: the generic code once, each sided one.
    std::uint8_t down[SDL_NUM_SCANCODES] = {};
    down[SDL_SCANCODE_LSHIFT] = down[SDL_SCANCODE_RSHIFT] = 1;
    std::uint8_t state[VK::kCount];
    FillKeyboardState(down, SDL_NUM_SCANCODES, true, state);
    // Either Shift sets the generic code, and holding both must leave it at 0x80 just as one does,
    // with each sided code still set on its own.
    EXPECT_EQ(state[0x10], 0x80);
    EXPECT_EQ(state[0xA0], 0x80);
    EXPECT_EQ(state[0xA1], 0x80);
    // A short array from SDL is read only as far as it goes.
    FillKeyboardState(down, SDL_SCANCODE_LSHIFT, true, state);
    // The count passed equals the index of Left Shift, so the last scancode read is the one before
    // it, and Right Shift lies further on still. The array held 0x80 here from the previous call,
    // so a zero also shows that old state is cleared on every fill.
    EXPECT_EQ(state[0x10], 0);
}

}  // namespace
