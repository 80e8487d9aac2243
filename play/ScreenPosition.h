#pragma once

#include "engine/core/GameState.h"

// Where a field point lands on the 160-pixel screen: x less the sideways
// scroll and shake (summed first), y less the shake, truncated toward zero.
inline int ScreenX(float fieldX) {
    const PlayState& play = GameState::Instance().play;
    return static_cast<int>(fieldX - (play.scroll + play.shakeX));
}
inline int ScreenY(float fieldY) { return static_cast<int>(fieldY - GameState::Instance().play.shakeY); }
