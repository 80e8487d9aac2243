/*
 * Advances an input filter by one frame: a bit down for three updates in a row counts 0, 1, 2,
 * then stops at the 32-bit maximum.
 */
#include "engine/input/InputEx.h"

#include <limits>

void InputEx::Update(std::uint8_t byte) {
    previous = current;
    current = byte;
    for (int i = 0; i < InputCounter::Count; ++i) {
        const std::uint8_t bit = kCounterBits[i];
        if ((current & bit) == 0) {
            counters[i] = 0;
        } else if ((previous & bit) != 0 && counters[i] != std::numeric_limits<std::uint32_t>::max()) {
            ++counters[i];
        }
    }
}
