/*
 * Draws a short label, a prefix followed by a number, centred on a play position in one of the
 * game's fonts. It keeps nothing between calls, so the caller calls it again for each frame and
 * decides through the look when the shadow shows.
 */
#include "play/PopupText.h"

#include <cstdio>

#include "engine/core/GameState.h"
#include "engine/image/BitmapText.h"
#include "engine/image/DIB4Draw.h"

namespace {
constexpr std::uint32_t kShadowColour = 0x88888888u;
}  // namespace

void DrawPopupText(float x, float y, int font, const char* prefix, std::int32_t value, PopupLook look) {
    GameState& gs = GameState::Instance();
    // Checked before the font table is indexed; a font out of range draws nothing.
    if (font < 0 || font >= GameState::kFonts) {
        return;
    }
    const FontSpec& spec = gs.fonts[font];
    char line[24];
    const int n = std::snprintf(line, sizeof line, "%s%d", prefix, static_cast<int>(value));
    // Text over 23 characters is dropped whole, since a cut number would show a wrong value.
    if (n < 0 || n >= static_cast<int>(sizeof line)) {
        return;
    }
    char16_t text[sizeof line];
    for (int i = 0; i <= n; ++i) {
        text[i] = static_cast<unsigned char>(line[i]);
    }
    // A negative advance in the look selects the font's own spacing; zero or more replaces it.
    const float advance = look.advance < 0.0f ? spec.advance : look.advance;
    const PlayState& play = gs.play;
    const float width = static_cast<float>(n * spec.cellW) * advance;
    const int left = static_cast<int>(x - width * 0.5f - (play.scroll + play.shakeX));
    const int top = static_cast<int>(y - static_cast<float>(spec.cellH / 2) - play.shakeY);
    if (gs.config.textShadow != 0 && look.shadowFrame) {
        BlitFillColour = kShadowColour;
        DrawTextSilhouette(&gs.screen, spec.sheet, text, left + 1, top + 1, spec.cellW, spec.sheetX, spec.sheetY,
                           advance, spec.cellH);
    }
    DrawText(&gs.screen, spec.sheet, text, left, top, spec.cellW, spec.sheetX, spec.sheetY, advance, spec.cellH);
}
