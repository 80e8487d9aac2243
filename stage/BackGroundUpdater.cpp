#include "stage/BackGroundUpdater.h"

// The background view has nothing to move or draw yet.
void BackGroundUpdater::Update() {}

void BackGroundUpdater::Draw() {}
