/*
 * Passes the updater's own task manager to the shared stage script.
 */
#include "stage/StageControlUpdater.h"

#include "engine/core/GameState.h"

void StageControlUpdater::Update() { GameState::Instance().stageControl.RunEvents(owner); }
