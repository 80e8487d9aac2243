#pragma once

#include <cstdint>

// Holds the game to its frame rate: once per frame, Wait blocks until one
// frame period has passed since the previous wait ended. It sleeps in 1 ms
// steps for the first part of the period and spins for the rest, so frames
// start on time without keeping the processor busy. A frame that ran late
// just starts the next period late; nothing is caught up.
class FPSControl {
public:
    virtual ~FPSControl() = default;
    virtual void Wait() = 0;
    // 0 or less means 60.
    virtual void SetFPS(std::int32_t framesPerSecond) = 0;
    // The share of the period that may be slept.
    virtual void SetSleepRatio(double ratio) = 0;
    // When the last wait ended, in milliseconds.
    virtual std::uint32_t LastTime() const = 0;
};
