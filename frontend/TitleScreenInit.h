#pragma once

#include <cstdint>

#include "engine/Task.h"

// Builds the title scene; the cursor names the item the title starts on.
class TitleScreenInit : public Task {
public:
    static constexpr int kLayer = 0;
    TitleScreenInit(std::uint32_t cursor, std::uint8_t reload) : cursor(cursor), reload(reload) {}
    void Update() override { state = TaskState::Dead; }
    void Draw() override {}

    std::uint32_t cursor;
    std::uint8_t reload;
};
