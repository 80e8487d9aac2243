/*
 * Shared drawing and timing helpers for the menu screens, drawing into the screen image with fonts
 * taken from GameState. A font index out of range draws nothing.
 */
#include "frontend/MenuDraw.h"

#include "engine/image/DIB4Draw.h"
#include "engine/image/BitmapText.h"
#include "engine/core/GameState.h"

namespace {

constexpr float kBarHeight = 8.0f;

const FontSpec* Font(int font) {
    if (font < 0 || font >= GameState::kFonts) {
        return nullptr;
    }
    return &GameState::Instance().fonts[font];
}

}  // namespace

bool MenuOddFrame() {
    return (GameState::Instance().config.battleReport[BattleReportCounters::PlayTime] & 1) != 0;
}

void DrawMenuText(int font, const char16_t* text, int x, int y) {
    if (const FontSpec* f = Font(font)) {
        DrawTextMultiLine(&GameState::Instance().screen, f->sheet, text, x, y, f->cellW, f->sheetX,
                          f->sheetY, f->advance, f->cellH);
    }
}

void DrawMenuTextShadow(int font, const char16_t* text, int x, int y) {
    if (const FontSpec* f = Font(font)) {
        // Repeats the 4-bit colour in all eight nibbles, 7 becoming 0x77777777. It is a global, so
        // it has to be set before the silhouette is drawn.
        BlitFillColour = 0x11111111u * MenuColour::Shadow;
        DrawTextMultiLineSilhouette(&GameState::Instance().screen, f->sheet, text, x + 1, y + 1,
                                    f->cellW, f->sheetX, f->sheetY, f->advance, f->cellH);
    }
}

void DrawHighlightBar(int rowTop, float height) {
    GameState& gs = GameState::Instance();
    // A height of 20 starts the bar 6 pixels above the row; a height of 0 puts it at the row's
    // middle.
    const int y = rowTop - static_cast<int>(height * 0.5f - kBarHeight * 0.5f);
    DIB4::FillRect(&gs.screen, 0, y, gs.screen.Width(), static_cast<int>(height),
                   MenuColour::Highlight);
}

// From 0 the height goes to 1, then 1.875.
void EaseHighlight(float& height) { height += (kBarHeight - height) / kBarHeight; }

bool StepConfirmTimer(std::int32_t& timer, std::int32_t limit) {
    // Once above the limit the timer stands still and each further call returns true, until the
    // caller resets it.
    if (timer <= limit) {
        ++timer;
        return false;
    }
    return true;
}
