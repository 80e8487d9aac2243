#pragma once

#include "weapons/ShootManager.h"

class TaskManager;

// "Straight": two sting shots ahead and four from points circling the ship
// on an ellipse, 2 degrees further round for every frame of holding.
class ShootTheStraight final : public ShootManager::ShootBase {
public:
    bool Shoot(PlayerBase* shooter, ShootHolder* holder) override;
    void Reset() override {}
};

// One sting shot straight up from the point at `alpha` degrees on the
// ellipse 32 wide and 12 high round (cx, cy); in front of the ship's other
// shots (the front of the layer) on the far half, alpha above 180 as
// passed, behind them otherwise.
void StraightOrbitShot(TaskManager* manager, int layer, float cx, float cy, float alpha);
