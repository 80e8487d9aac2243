#pragma once

#include <cstdint>

#include "engine/input/InputBits.h"

// The byte of this frame.
class Input {
public:
    virtual void Update(std::uint8_t byte) = 0;
    std::uint8_t current = 0;

protected:
    ~Input() = default;
};

// An input filter: the byte of this frame and the last, and how long each bit
// has been held. A press reads 1 on its second frame, so users that act on a
// fresh press test for 1, and a press of a single frame is never seen.
class InputEx final : public Input {
public:
    void Update(std::uint8_t byte) override;

    std::uint8_t previous = 0;
    std::uint32_t counters[InputCounter::Count] = {};  // left, up, right, down, buttons 1-4
};
