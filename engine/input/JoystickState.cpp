/*
 * Turns one device position into hold counters for twelve inputs. Update merges the stick axes
 * with the hat, then counts directions and buttons alike; Counter looks a count up through
 * CounterIndex.
 */
#include "engine/input/JoystickState.h"

#include <limits>

#include "engine/input/InputBits.h"
#include "engine/input/PadCode.h"

namespace {
// Hat angles in hundredths of a degree and the directions they add.
struct HatDirections {
    std::uint32_t angle;
    bool left, up, right, down;
};
constexpr HatDirections kHat[] = {
    {0, false, true, false, false},      {4500, false, true, true, false},
    {9000, false, false, true, false},   {13500, false, false, true, true},
    {18000, false, false, false, true},  {22500, true, false, false, true},
    {27000, true, false, false, false},  {31500, true, true, false, false},
};

// The first update with the input on gives 1, which JustPressed tests for. Stopping at the maximum
// keeps a long hold from wrapping to 0 and looking like a new press.
void Count(std::uint32_t& counter, bool on) {
    if (!on) {
        counter = 0;
    } else if (counter != std::numeric_limits<std::uint32_t>::max()) {
        ++counter;
    }
}
}  // namespace

void JoystickState::Update(const JoystickPosition& info) {
    for (int i = 0; i < kInputs; ++i) {
        // Taken before the counters change below, so it describes the previous update.
        pressed[i] = counters[i] != 0;
    }
    // Unsigned, as the device's ranges are.
    bool left = info.x < centreX - thresholdX;
    // With the default centre and threshold, up is y below 16384 and down is y above 49152; the
    // limits themselves are neither.
    bool up = info.y < centreY - thresholdY;
    bool right = info.x > centreX + thresholdX;
    bool down = info.y > centreY + thresholdY;
    if (hasPov != 0) {
        for (const HatDirections& h : kHat) {
            // Only an exact angle matches, so any other reading adds no direction and leaves the
            // axes' result alone.
            if (h.angle == info.pov) {
                left = left || h.left;
                up = up || h.up;
                right = right || h.right;
                down = down || h.down;
            }
        }
    }
    Count(counters[InputCounter::Left], left);
    Count(counters[InputCounter::Up], up);
    Count(counters[InputCounter::Right], right);
    Count(counters[InputCounter::Down], down);
    for (int b = 0; b < kButtons; ++b) {
        Count(counters[kFirstButton + b], (info.buttons & (1u << b)) != 0);
    }
}

int JoystickState::CounterIndex(std::uint32_t padCode) {
    switch (padCode) {
        case PadCode::Up:
            return InputCounter::Up;
        case PadCode::Right:
            return InputCounter::Right;
        case PadCode::Down:
            return InputCounter::Down;
        case PadCode::Left:
            return InputCounter::Left;
        default:
            // Button codes follow the four directions: code 3 gives index 7.
            return padCode <= PadCode::Button7 ? kFirstButton + static_cast<int>(padCode) : -1;
    }
}

std::uint32_t JoystickState::Counter(std::uint32_t padCode) const {
    const int index = CounterIndex(padCode);
    return index >= 0 ? counters[index] : 0;
}
