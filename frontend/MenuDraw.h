#pragma once

#include <cstdint>

#include "engine/sound/SoundEffect.h"

// What every screen of the front end draws and plays alike.

// The sounds of menu actions.
namespace MenuSound {
enum : std::uint32_t {
    Cursor = SoundEffectId::Hit,
    Confirm = SoundEffectId::AnchorHit,
    StageConfirm = SoundEffectId::Decide,  // a choice that starts a stage
    Cancel = SoundEffectId::AnchorCancel,
    Toggle = SoundEffectId::ShotPower,
    ValueChange = SoundEffectId::ScoreItem,
    Refusal = SoundEffectId::Laser,
};
}  // namespace MenuSound

namespace MenuColour {
enum : std::uint8_t {
    Highlight = 2,  // the bar under the cursor
    Flash = 3,      // a selected panel while its choice is confirmed
    Shadow = 7,     // text and sprite shadows
};
}  // namespace MenuColour

// The fonts: titles in font 0 (16 x 16 cells), menu rows in font 1 (8 x 8).
namespace MenuFont {
enum : int { Title = 0, Row = 1 };
}

// The blink phase: the low bit of the lifetime play-time counter, which
// rises every frame. Odd frames are those on which it is 1.
bool MenuOddFrame();

// Text in one of GameState's five fonts into the screen image; a newline
// starts the next line at x.
void DrawMenuText(int font, const char16_t* text, int x, int y);
// Its shadow: the silhouette in the shadow colour, one pixel right and down.
// Screens draw it on every other frame only, so it looks half transparent.
void DrawMenuTextShadow(int font, const char16_t* text, int x, int y);

// The highlight bar over the full screen width, centred on an 8-pixel row
// whose top is rowTop, trunc(height) high. It grows toward 8 pixels by an
// eighth of the distance left each frame, from 0 after every cursor move.
void DrawHighlightBar(int rowTop, float height);
void EaseHighlight(float& height);

// A confirm timer is set to 1 by the press; this steps it once per frame and
// tells when to act: on the first frame it is above `limit`, the
// (limit + 1)-th frame after the press.
bool StepConfirmTimer(std::int32_t& timer, std::int32_t limit = 30);
