#pragma once

#include <cstdint>

// The number texts of play that pop up where something was scored (the
// items' counters and values, the score popups): centred on a field point in
// one of GameState's fonts, with a shadow when the options ask for one.

// The value as "%d", or as "+%d" with the sign.
void DrawPopupNumber(float x, float y, int font, std::int32_t value, bool plusSign);
