#pragma once

#include <cstdint>

#include "engine/core/Task.h"

// The boss gauge (layer 15): slides in at the top while a boss reports its
// strength and away once the reports stop. Only draws.
class ShieldFrame : public Task {
public:
    static constexpr int kLayer = TaskLayer::Ui;
    // Frames the gauge stays shown after each report.
    static constexpr std::uint8_t kShownFrames = 120;

    void Update() override;
    void Draw() override;
    // The bar's pixels: value * 150 / max, none for an empty gauge.
    std::int32_t BarWidth() const;

    std::int32_t value = 1;
    std::int32_t max = 1;  // the gauge is value / max full
    float y = -4.0f;       // its row
    std::uint8_t timer = kShownFrames;
};
