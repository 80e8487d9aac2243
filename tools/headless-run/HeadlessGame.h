#pragma once

#include <cstdint>
#include <vector>

#include "RunOptions.h"

namespace headless {

struct RunResult {
    std::uint64_t frames = 0;        // update + draw passes run
    double updateDrawSeconds = 0.0;  // time spent in them
    bool closed = false;             // closed before the last frame (Esc, the quit flag)
    bool outputsWritten = true;      // every output file was written
    std::uint32_t peakTasks = 0;     // the most tasks alive at once
    std::uint32_t peakPoolUnits = 0; // the most task-pool units in use at once
    std::uint32_t poolUnits = 0;     // the task pool's size in units
};

// Runs the game's frame loop on the headless platform in the current folder
// (the game folder): the message pump, the optional pacing, one game update
// and one game draw per frame. Once per process, since the game state is.
RunResult RunGame(const RunOptions& options, const std::vector<std::uint8_t>& inputBytes);

}  // namespace headless
