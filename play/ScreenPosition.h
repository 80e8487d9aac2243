#pragma once

#include "engine/core/GameState.h"

// Where a field point lands on the 160-pixel screen: x less the sideways
// scroll and shake (summed first), y less the shake, truncated toward zero.
inline int ScreenX(float fieldX) {
    const PlayState& play = GameState::Instance().play;
    return static_cast<int>(fieldX - (play.scroll + play.shakeX));
}
inline int ScreenY(float fieldY) { return static_cast<int>(fieldY - GameState::Instance().play.shakeY); }

// The top-left corner of a w x h sprite centred on a field point, the half
// size taken off before the truncation, as the explosions and the sprite
// draws place their cells.
inline int SpriteLeft(float fieldX, int w) {
    const PlayState& play = GameState::Instance().play;
    return static_cast<int>(fieldX - static_cast<float>(w / 2) - (play.scroll + play.shakeX));
}
inline int SpriteTop(float fieldY, int h) {
    return static_cast<int>(fieldY - static_cast<float>(h / 2) - GameState::Instance().play.shakeY);
}
