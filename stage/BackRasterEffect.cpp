#include "stage/BackRasterEffect.h"


#include "engine/core/GameState.h"
#include "engine/core/Maths.h"

void BackRasterEffect::Update() {
    frames = SaturatingAdd(frames, -1);
    if (frames <= 0) {
        state = TaskState::Dead;
    }
}

// In place, top to bottom: each row's source is the next one down, still
// unchanged when it is read, so no copy of the screen is needed. The bottom
// row's source lies outside the screen, so it keeps what was drawn.
void BackRasterEffect::Draw() {
    DIB4& screen = GameState::Instance().screen;
    for (int y = 0; y < screen.Height(); ++y) {
        // Whole degrees, wrapping as 32-bit integers do.
        const auto degrees = static_cast<std::int32_t>((static_cast<std::uint32_t>(frames) + 2u * y) * 4u);
        const std::int32_t shift = TruncToInt32(CosDeg(static_cast<float>(degrees)) * amplitude);
        DIB4::BlitOpaque(&screen, &screen, shift, y, screen.Width(), 1, 0, y + 1);
    }
}
