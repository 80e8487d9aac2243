#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// Builds the title scene. Every way back to the title goes through it; the
// cursor names the item the title starts on (0 start to 5 exit). With the
// reload flag the title's moving background starts afresh and the play
// state is reset; without it they stay as the previous screen left them.
class TitleScreenInit : public Task {
public:
    static constexpr int kLayer = TaskLayer::System;

    // Loads "title.bmp"; with reload also the background script "title.bin".
    TitleScreenInit(std::int32_t cursor, std::uint8_t reload);

    // Next frame: every task is killed and the title made.
    void Update() override;
    void Draw() override {}

    std::uint8_t reload;
    std::int32_t cursor;
};
