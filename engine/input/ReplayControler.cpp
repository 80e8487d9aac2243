/*
 * Records input bytes to a list or plays them back, one per step.
 */
#include "engine/input/ReplayControler.h"

#include <limits>

void ReplayRecorder::Step(std::vector<std::uint8_t>& data, std::uint8_t& byte) {
    data.push_back(byte);
    index = static_cast<std::int32_t>(data.size());
}

void ReplayPlayer::Step(std::vector<std::uint8_t>& data, std::uint8_t& byte) {
    if (index >= 0 && static_cast<std::size_t>(index) < data.size()) {
        byte = data[static_cast<std::size_t>(index)];
    }
    // Stopping at the maximum keeps the index from overflowing.
    if (index != std::numeric_limits<std::int32_t>::max()) {
        ++index;
    }
}
