#pragma once

class StageEventTable;

// The events that put the stage's opponents on the field, ids 0 to 76: each
// makes one enemy, mid-boss, boss, boss scenery or rock from the spawn
// factory, the multi-part ones with their parts in a fixed order, and links
// them where the id says.
void RegisterSpawnEvents(StageEventTable& table);
