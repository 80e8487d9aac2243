#pragma once

#include "engine/core/Task.h"

// The in-game status display (layer 15): score, lives and energy over the
// playfield, and while the game is paused the full set of counters (stage
// score, high scores, crystals, medals, difficulty and rank). The lives and
// energy in the lower-left corner blink while the ship is there, and the
// score while the ship is in the top-left corner. It only draws, reading
// everything at draw time.
class Frame final : public Task {
public:
    static constexpr int kLayer = TaskLayer::Ui;
    static constexpr float kScoreStartX = -16.0f;

    void Update() override {}
    void Draw() override;

    float scoreX = kScoreStartX;  // the left edge of the score, sliding in to 0
};
