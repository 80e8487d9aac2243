#include "stage/StageControlUpdater.h"

#include "engine/GameState.h"

void StageControlUpdater::Update() { GameState::Instance().stageControl.RunEvents(owner); }
