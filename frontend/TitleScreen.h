#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// The title: six items over the moving background. Its menu, logo and the
// attract demo are not in yet; it only holds its place on layer 15.
class TitleScreen : public Task {
public:
    static constexpr int kLayer = TaskLayer::Ui;

    explicit TitleScreen(std::int32_t cursor) : cursor(cursor) {}

    void Update() override {}
    void Draw() override {}

    std::int32_t decideTimer = 0;
    std::int32_t cursor;  // 0 start, 1 practice, 2 replay, 3 score, 4 config, 5 exit
    float highlight = 0.0f;
    std::int32_t idleFrames = 0;
};
