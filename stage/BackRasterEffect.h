#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// A wave that bends the rows of the background: every screen row takes the
// row below it, moved sideways by a cosine of the row and the frames left.
// The picture thus also rises by one row while the wave runs.
class BackRasterEffect : public Task {
public:
    static constexpr int kLayer = TaskLayer::BackGround;

    BackRasterEffect(float amplitude, std::int32_t frames) : amplitude(amplitude), frames(frames) {}

    void Update() override;
    void Draw() override;

    float amplitude;      // pixels
    std::int32_t frames;  // frames left; drawn while it is 1 or more after the update
};
