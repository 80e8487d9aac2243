#pragma once

#include <cstdint>

// A calendar time of day with milliseconds, as screenshot names use it.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The timers the frame loop and the pacing run on. Reads are not const: a
// virtual clock may move on when it is read.
class PlatformClock {
public:
    virtual ~PlatformClock() = default;
    // A millisecond tick that wraps at 2^32.
    virtual std::uint32_t Milliseconds() = 0;
    // Milliseconds since the system started (not the program), wrapping at
    // 2^32; what names things uniquely across runs. A clock without a
    // notion of the system's start gives its Milliseconds.
    virtual std::uint32_t TickCount() { return Milliseconds(); }
    // A high-resolution counter and its counts per second.
    virtual std::int64_t Counter() = 0;
    virtual std::int64_t Frequency() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    virtual LocalTime Now() = 0;
};
