#include "play/ShieldFrame.h"

#include <algorithm>

#include "engine/core/GameState.h"

namespace {
constexpr float kShownRow = 10.0f;
constexpr float kHiddenRow = -8.0f;
constexpr float kGone = -7.0f;
constexpr float kEase = 0.125f;
constexpr int kLeft = 5;
constexpr std::int64_t kWidth = 150;
constexpr std::uint8_t kBackColour = 2;
constexpr std::uint8_t kBarColour = 1;
}  // namespace

void ShieldFrame::Update() {
    if (value > 0 && timer != 0) {
        y += (kShownRow - y) * kEase;
    } else {
        y += (kHiddenRow - y) * kEase;
        if (y <= kGone) {
            state = TaskState::Dead;
        }
    }
    if (timer != 0) {
        --timer;
    }
}

std::int32_t ShieldFrame::BarWidth() const {
    // A dying boss reports its hp below 0: that is an empty gauge, not a
    // bar drawn the other way. The product is taken in 64 bits, as a boss's
    // hp times 150 passes the 32-bit range.
    if (max == 0 || value <= 0) {
        return 0;
    }
    // Past the screen's edge nothing more shows.
    const std::int64_t width = std::int64_t{value} * kWidth / max;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(width, 0, GameState::kScreenWidth));
}

void ShieldFrame::Draw() {
    GameState& gs = GameState::Instance();
    const int row = static_cast<int>(y);
    if ((gs.config.battleReport[BattleReportCounters::PlayTime] & 1) != 0) {
        DIB4::FillRect(&gs.screen, kLeft, row, static_cast<int>(kWidth), 1, kBackColour);
    }
    if (const std::int32_t width = BarWidth(); width > 0) {
        DIB4::FillRect(&gs.screen, kLeft, row, width, 1, kBarColour);
    }
}
