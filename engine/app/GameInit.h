#pragma once

#include "engine/core/Task.h"

// The first task of the game: in its one Update it opens "data.pck", loads
// the common sprite sheet, opens "music.pck", picks the first joystick that
// answers and hands over to the logo. A "data.pck" that is missing,
// unreadable or damaged is reported on the standard error with the folder
// searched; the game goes on without what it would have held.
class GameInit : public Task {
public:
    static constexpr int kLayer = TaskLayer::System;

    void Update() override;
    void Draw() override {}
};
