#pragma once

#include <cstdint>

// The number texts of play that pop up where something was scored (the
// items' counters and values, the score popups): centred on a field point in
// one of GameState's fonts, with a shadow when the options ask for one.

// What a popup may set beyond its font.
struct PopupLook {
    float advance = -1.0f;  // the pen step as a fraction of the cell; below 0 the font's own
    bool shadowFrame = true;  // the shadow may show on this frame (if the option is on)
};

// The prefix and the value as "%d", e.g. "+" for "+%d" or "x" for "x%d".
void DrawPopupText(float x, float y, int font, const char* prefix, std::int32_t value, PopupLook look = {});

// The value as "%d", or as "+%d" with the sign.
inline void DrawPopupNumber(float x, float y, int font, std::int32_t value, bool plusSign) {
    DrawPopupText(x, y, font, plusSign ? "+" : "", value);
}
