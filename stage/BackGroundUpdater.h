#pragma once

#include "engine/core/Task.h"

// Moves and draws the background view, in the background pass. The menus
// keep it running under their screens so that the title's script moves the
// background.
class BackGroundUpdater : public Task {
public:
    static constexpr int kLayer = TaskLayer::BackGround;

    void Update() override;
    void Draw() override;
};
