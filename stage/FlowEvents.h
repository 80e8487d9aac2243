#pragma once

class StageEventTable;

// The events that steer the script itself: jumps and their conditions, the
// loop, the wait for a button press and the script flags.
void RegisterFlowEvents(StageEventTable& table);
