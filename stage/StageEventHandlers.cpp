#include "stage/BackGroundEvents.h"
#include "stage/FlowEvents.h"
#include "stage/SoundEvents.h"
#include "stage/SpawnEvents.h"
#include "stage/StageEventTable.h"

// Every group of stage events adds its registration here.
void RegisterStageEventHandlers(StageEventTable& table) {
    RegisterBackGroundEvents(table);
    RegisterFlowEvents(table);
    RegisterSoundEvents(table);
    RegisterSpawnEvents(table);
}
