#pragma once

#include "engine/core/GameState.h"

// Both sheets of play in stripes of every colour, so that each blit copies
// as many pixels as a real sprite would.
inline void PaintStripedSheet(DIB4& sheet, int w, int h) {
    sheet.Create(w, h);
    for (int y = 0; y < h; y += 4) {
        DIB4::FillRect(&sheet, 0, y, w, 2, static_cast<std::uint8_t>(1 + y / 4 % 15));
    }
}
inline void PaintStripedSheets(GameState& game) {
    PaintStripedSheet(game.commonSheet, 1024, 784);
    PaintStripedSheet(game.enemySheet, 1024, 512);
}
