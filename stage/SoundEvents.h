#pragma once

class StageEventTable;

// The events that start and fade the music, request effects and load the
// stage's own sounds into the last three effect slots.
void RegisterSoundEvents(StageEventTable& table);
