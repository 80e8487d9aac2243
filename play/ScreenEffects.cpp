/*
 * Shakes the playfield and flashes the background by writing to shared state: the shake offsets
 * that the ScreenPosition functions subtract, and the live palettes of the images. A flash
 * restores its saved palettes in each update before brightening the background, so the brightening
 * does not build up from frame to frame. Its constructor looks through layer 0 for running fades,
 * whose saved copies replace the live colours.
 */
#include "play/ScreenEffects.h"

#include <cstring>

#include "engine/core/GameState.h"
#include "engine/core/Random.h"

void Vibration::Update() {
    // The reach is taken before the frame is counted, so a duration of 10 runs from 10 down to 1.
    // At reach 10 a random 0.75 gives 0.75 * 20 - 10 = 5.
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

DIB4& ImageOf(GameState& gs, int pass) { return PassImage(gs, static_cast<PalettePass>(pass)); }

}  // namespace

FlashEffect::FlashEffect(std::int32_t duration) : PaletteFade(Kind::Flash), duration(duration) {
    GameState& gs = GameState::Instance();
    for (int i = 0; i < kPalettes; ++i) {
        std::memcpy(saved[i], ImageOf(gs, i).palette, sizeof saved[i]);
    }
    const PaletteFade* fade = nullptr;
    const PaletteFade* earlier = nullptr;
    for (Task* t = gs.tasks.FirstInLayer(TaskLayer::System); t != nullptr && t->layer == TaskLayer::System;
         t = t->next) {
        const auto* running = dynamic_cast<const PaletteFade*>(t);
        if (running == nullptr) {
            continue;
        }
        if (fade == nullptr && running->kind == Kind::WhiteFade) {
            fade = running;
        }
        if (earlier == nullptr && running->kind == Kind::Flash) {
            earlier = running;
        }
    }
    if (fade != nullptr) {
        fade->ReadSaved(PalettePass::BackGround, saved[0]);
    }
    // An earlier flash is read last and so overrides the background copy just taken from a white
    // fade.
    if (earlier != nullptr) {
        for (int i = 0; i < kPalettes; ++i) {
            earlier->ReadSaved(static_cast<PalettePass>(i), saved[i]);
        }
    }
}

void FlashEffect::ReadSaved(PalettePass pass, PaletteEntries& out) const {
    std::memcpy(out, saved[static_cast<int>(pass)], sizeof out);
}

// A palette written here reaches the screen at the next Update, which copies the saved entries
// over the live ones.
void FlashEffect::WriteSaved(PalettePass pass, const PaletteEntries& palette) {
    std::memcpy(saved[static_cast<int>(pass)], palette, sizeof palette);
}

void FlashEffect::Update() {
    GameState& gs = GameState::Instance();
    for (int i = 0; i < kPalettes; ++i) {
        std::memcpy(ImageOf(gs, i).palette, saved[i], sizeof saved[i]);
    }
    ++frame;
    // The return also guards the division below: a duration of 0 or less never reaches it. With a
    // duration of 10, frame 1 brightens by 255 - 25 = 230 and frame 10 by 0.
    if (frame > duration) {
        state = TaskState::Dead;
        return;
    }
    // In 64 bits, so that no duration can make the product wrap.
    BrightenPalette(gs.backImage.palette, static_cast<std::int32_t>(255 - std::int64_t{frame} * 255 / duration));
}
