/*
 * Forwards the task's update and draw to the background view in GameState.
 */
#include "stage/BackGroundUpdater.h"

#include "engine/core/GameState.h"

void BackGroundUpdater::Update() { GameState::Instance().backGround.Update(); }

void BackGroundUpdater::Draw() { GameState::Instance().backGround.Draw(); }
