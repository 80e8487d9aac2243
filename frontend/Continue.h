#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// The continue offer (layer 15) after the last life of a game outside
// practice. Pausing is locked while it is up. For now the offer is never
// taken: it hands over to the game over at once.
class Continue : public Task {
public:
    static constexpr int kLayer = TaskLayer::Ui;

    Continue();

    // A GameOver in its place, as soon as the pool has room for one.
    void Update() override;
    void Draw() override {}

    std::int32_t frame = 0;
    std::int32_t cursor = 0;
    float x = 0.0f;
    float y = 0.0f;
};
