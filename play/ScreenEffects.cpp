#include "play/ScreenEffects.h"

#include <cstring>

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "frontend/BackWhiteFade.h"  // up: a flash takes over the saved colours of a running background fade

void Vibration::Update() {
    const std::int32_t m = duration - frame;
    const float r1 = RandomFloat();
    const float r2 = RandomFloat();
    ++frame;
    PlayState& play = GameState::Instance().play;
    if (frame <= duration) {
        const auto reach = static_cast<float>(m);
        play.shakeX = r1 * (2.0f * reach) - reach;
        play.shakeY = r2 * (2.0f * reach) - reach;
        return;
    }
    play.shakeX = 0.0f;
    play.shakeY = 0.0f;
    state = TaskState::Dead;
}

namespace {

// The three images whose palettes the draw passes use, in the saved order.
DIB4* PassImage(GameState& gs, int i) {
    DIB4* const images[FlashEffect::kPalettes] = {&gs.backImage, &gs.enemySheet, &gs.commonSheet};
    return images[i];
}

}  // namespace

FlashEffect::FlashEffect(std::int32_t duration) : duration(duration) {
    GameState& gs = GameState::Instance();
    for (int i = 0; i < kPalettes; ++i) {
        std::memcpy(saved[i], PassImage(gs, i)->palette, sizeof saved[i]);
    }
    const BackWhiteFade* fade = nullptr;
    const FlashEffect* earlier = nullptr;
    for (Task* t = gs.tasks.FirstInLayer(TaskLayer::System); t != nullptr && t->layer == TaskLayer::System;
         t = t->next) {
        if (fade == nullptr) {
            fade = dynamic_cast<const BackWhiteFade*>(t);
        }
        if (earlier == nullptr) {
            earlier = dynamic_cast<const FlashEffect*>(t);
        }
    }
    if (fade != nullptr) {
        // The fade keeps each entry as one word, blue in the low byte.
        for (int c = 0; c < DIB4::kColours; ++c) {
            for (std::size_t b = 0; b < kRgbQuadBytes; ++b) {
                saved[0][c][b] = static_cast<std::uint8_t>(fade->savedPalette[c] >> (8 * b));
            }
        }
    }
    if (earlier != nullptr) {
        std::memcpy(saved, earlier->saved, sizeof saved);
    }
}

void FlashEffect::Update() {
    GameState& gs = GameState::Instance();
    for (int i = 0; i < kPalettes; ++i) {
        std::memcpy(PassImage(gs, i)->palette, saved[i], sizeof saved[i]);
    }
    ++frame;
    if (frame > duration) {
        state = TaskState::Dead;
        return;
    }
    // In 64 bits, so that no duration can make the product wrap.
    BrightenPalette(gs.backImage.palette, static_cast<std::int32_t>(255 - std::int64_t{frame} * 255 / duration));
}
