#include "stage/BackImage.h"

#include <cmath>

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"

BackImage::BackImage(float x, float y, float vx, float vy, std::int32_t srcX, std::int32_t srcY, std::int32_t w,
                     std::int32_t h, std::int32_t life)
    : GameObject(x, y, vx, vy), life(life), srcX(srcX), srcY(srcY), w(w), h(h) {}

// Drawn on exactly `life` frames, never with a life of 0 or less. The frame
// count stops at the i32 limit, where the longest life lasts for ever.
void BackImage::Update() {
    x += vx;
    y += vy;
    frame = SaturatingAdd(frame, 1);
    if (frame > life) {
        state = TaskState::Dead;
    }
}

void BackImage::Draw() {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    GameState& gs = GameState::Instance();
    DIB4::Blit(&gs.backImage, &gs.screen, TruncToInt32(x), TruncToInt32(y), w, h, srcX, srcY);
}
