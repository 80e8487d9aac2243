#pragma once

#include "engine/Task.h"

// The first task of the game: opens the packs and starts the boot.
class GameInit : public Task {
public:
    static constexpr int kLayer = 0;
    void Update() override;
    void Draw() override {}
};
