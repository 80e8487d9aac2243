#include "play/PopupText.h"

#include <cstdio>

#include "engine/core/GameState.h"
#include "engine/image/BitmapText.h"
#include "engine/image/DIB4Draw.h"

namespace {
constexpr std::uint32_t kShadowColour = 0x88888888u;
}  // namespace

void DrawPopupNumber(float x, float y, int font, std::int32_t value, bool plusSign) {
    GameState& gs = GameState::Instance();
    if (font < 0 || font >= GameState::kFonts) {
        return;
    }
    const FontSpec& spec = gs.fonts[font];
    char line[24];
    const int n = std::snprintf(line, sizeof line, plusSign ? "+%d" : "%d", static_cast<int>(value));
    if (n < 0) {
        return;
    }
    char16_t text[sizeof line];
    for (int i = 0; i <= n; ++i) {
        text[i] = static_cast<unsigned char>(line[i]);
    }
    const PlayState& play = gs.play;
    const float width = static_cast<float>(n * spec.cellW) * spec.advance;
    const int left = static_cast<int>(x - width * 0.5f - (play.scroll + play.shakeX));
    const int top = static_cast<int>(y - static_cast<float>(spec.cellH / 2) - play.shakeY);
    if (gs.config.textShadow != 0) {
        BlitFillColour = kShadowColour;
        FontSpec::DrawSilhouette(&spec, &gs.screen, text, left + 1, top + 1);
    }
    DrawText(&gs.screen, spec.sheet, text, left, top, spec.cellW, spec.sheetX, spec.sheetY, spec.advance, spec.cellH);
}
