#pragma once

#include <cstdint>

// The input byte: four directions and four buttons, one frame's input, and
// what replays record.
struct InputBits {
    static constexpr std::uint8_t Up = 0x01;
    static constexpr std::uint8_t Right = 0x02;
    static constexpr std::uint8_t Down = 0x04;
    static constexpr std::uint8_t Left = 0x08;
    static constexpr std::uint8_t Button1 = 0x10;
    static constexpr std::uint8_t Button2 = 0x20;
    static constexpr std::uint8_t Button3 = 0x40;
    static constexpr std::uint8_t Button4 = 0x80;  // pauses during play
};

// The order of the hold counters of an input filter and of a joystick: the
// directions come left first, unlike the bits.
namespace InputCounter {
enum : int { Left = 0, Up, Right, Down, Button1, Button2, Button3, Button4, Count };
}

// The bit of each hold counter of an input filter.
inline constexpr std::uint8_t kCounterBits[InputCounter::Count] = {
    InputBits::Left,    InputBits::Up,      InputBits::Right,   InputBits::Down,
    InputBits::Button1, InputBits::Button2, InputBits::Button3, InputBits::Button4,
};
