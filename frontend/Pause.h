#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// The pause task, the one task on layer 16. The frame update creates it with
// every other task suspended and runs no game step while it lives; it does
// its input and drawing in its Draw. For now it only offers the way back:
// Button4 or Button2 resumes the game.
class Pause : public Task {
public:
    static constexpr int kLayer = TaskLayer::Pause;

    void Update() override {}
    void Draw() override;

    std::int32_t frames = 0;
    std::int32_t cursor = 0;
    float highlight = 0.0f;
    float open = 0.0f;
    std::uint8_t closing = 0;
};
