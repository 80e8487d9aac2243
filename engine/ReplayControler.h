/*
 * Defines the replay mode's 32-bit values and cursors starting at 0.
 */
#pragma once

#include <cstdint>

enum class ReplayMode : std::uint32_t { None = 0, Record = 1, Play = 2 };

struct ReplayPlayer {
    std::uint32_t position = 0;
};

struct ReplayRecorder {
    std::uint32_t position = 0;
};
