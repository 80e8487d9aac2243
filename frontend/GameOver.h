#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// The end of a game (layer 15): made by the stage script, by the ship after
// the last life of a practice run, and by the continue offer. For now it
// shows "Game Over" for 180 frames and goes back to the title.
class GameOver : public Task {
public:
    static constexpr int kLayer = TaskLayer::Ui;
    static constexpr std::int32_t kShownFrames = 180;

    GameOver() = default;

    void Update() override;
    void Draw() override;

    std::int32_t frame = 0;
};
