/*
 * Draws small shared sprites centred on a field point, each call converting to screen coordinates
 * and blitting straight to the game's screen. Nothing is kept between calls except the global fill
 * colour that the disc sets.
 */
#include "play/SpriteDraws.h"

#include <cstdint>

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4Draw.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"

namespace {
constexpr int kDirectionCell = 16;
constexpr int kDirectionCells = 32;
constexpr int kDirectionX = 0;
constexpr int kDirectionY = 64;
constexpr int kFlickerRows = 3;
constexpr int kFlameCell = 8;
constexpr int kFlameX = 512;
constexpr int kFlameY = 0;
}  // namespace

void DrawDirectionSprite(float x, float y, float angle) {
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    // The 32 cells step by 11.25 degrees: an angle of 90 becomes 95.625 with the half step, giving
    // cell 8 at x 128.
    SpriteCellFromAngle(cellX, cellY, angle, kDirectionCells, 1, kDirectionX, kDirectionY, kDirectionCell,
                        kDirectionCell);
    // Moves down 0, 16 or 32 pixels, to a row at y 64, 80 or 96.
    cellY += kDirectionCell * static_cast<std::int32_t>(RandomU32() % kFlickerRows);
    GameState& gs = GameState::Instance();
    DIB4::Blit(&gs.commonSheet, &gs.screen, SpriteLeft(x, kDirectionCell), SpriteTop(y, kDirectionCell),
               kDirectionCell, kDirectionCell, cellX, cellY);
}

void DrawJetFlame(float x, float y) {
    GameState& gs = GameState::Instance();
    DIB4::Blit(&gs.enemySheet, &gs.screen, SpriteLeft(x, kFlameCell), SpriteTop(y, kFlameCell), kFlameCell,
               kFlameCell, kFlameX, kFlameY);
}

void DrawSpark(float x, float y, float size) {
    GameState& gs = GameState::Instance();
    const PlayState& play = gs.play;
    const float half = size * 0.5f;
    // The corner is worked out in floats and truncated once, with the size truncated separately:
    // at size 9.6 the corner lies 4.8 before the point and the side is 9.
    const int left = static_cast<int>(x - half - (play.scroll + play.shakeX));
    const int top = static_cast<int>(y - half - play.shakeY);
    const int side = static_cast<int>(size);
    DIB4::StretchBlit(&gs.enemySheet, &gs.screen, left, top, side, side, kFlameX, kFlameY, kFlameCell, kFlameCell);
}

void DrawFlashDisc(float x, float y, int side) {
    constexpr int kDiscCell = 32;
    constexpr int kDiscX = 0;
    constexpr int kDiscY = 144;
    GameState& gs = GameState::Instance();
    // Set before the blit, because the silhouette takes its colour from this global.
    BlitFillColour = 0x77777777u;
    StretchBlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x) - side / 2, ScreenY(y) - side / 2, side, side,
                          kDiscX, kDiscY, kDiscCell, kDiscCell);
}
