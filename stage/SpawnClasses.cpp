#include "stage/SpawnFactory.h"

// Each enemy and boss group adds the call of its own registration function
// here (with its header, which reaches up: the spawn events make the
// enemies). Until a group is in, its slots stay empty and its events skip
// its classes.
void RegisterSpawnClasses(SpawnFactory&) {}
