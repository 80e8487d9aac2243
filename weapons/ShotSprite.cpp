/*
 * Turns a shot's position and velocity into a sprite cell and a screen corner, then blits that
 * cell from the common sheet to the screen. Both the normal and the silhouette drawing take their
 * cell from DirectionCell and finish with the muzzle flash, so the flash lies over the shot.
 */
#include "weapons/ShotSprite.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "play/ScreenPosition.h"
#include "play/ShotBase.h"
#include "play/SpriteCells.h"
#include "play/SpriteDraws.h"

namespace {

constexpr int kCell = 16;
constexpr std::int32_t kHeadings = 32;

// Every nibble of the silhouette fill in one colour.
std::uint32_t FillOf(std::uint8_t colour) { return 0x11111111u * (colour & 15u); }

void DrawMuzzleFlash(const ShotBase& shot, float heading) {
    // Shot::FlyWithin adds one to frame on each step, so a shot that has moved once no longer
    // shows the flash.
    if (shot.frame < 1) {
        DrawDirectionSprite(shot.x, shot.y, heading);
    }
}

}  // namespace

ShotCell DirectionCell(float x, float y, float angle, std::int32_t row) {
    // Half a cell is taken off so the picture is centred: a shot at x 100 covers 92 to 108.
    ShotCell cell{0, row, ScreenX(x - kCell / 2), ScreenY(y - kCell / 2)};
    SpriteCellFromAngle(cell.sheetX, cell.sheetY, angle, kHeadings, 1, 0, row, kCell, kCell);
    return cell;
}

void DrawShotSprite(const ShotBase& shot, std::int32_t row) {
    DrawShotSprite(shot, row, Atan2Deg(shot.vy, shot.vx));
}

void DrawShotSprite(const ShotBase& shot, std::int32_t row, float flashHeading) {
    GameState& gs = GameState::Instance();
    const ShotCell cell = DirectionCell(shot.x, shot.y, Atan2Deg(shot.vy, shot.vx), row);
    DIB4::Blit(&gs.commonSheet, &gs.screen, cell.left, cell.top, kCell, kCell, cell.sheetX, cell.sheetY);
    DrawMuzzleFlash(shot, flashHeading);
}

void DrawShotSilhouette(const ShotBase& shot, std::int32_t row, std::uint8_t colour) {
    GameState& gs = GameState::Instance();
    const float heading = Atan2Deg(shot.vy, shot.vx);
    const ShotCell cell = DirectionCell(shot.x, shot.y, heading, row);
    // The fill colour is a global, not an argument of the blit, so it must be set before the call.
    BlitFillColour = FillOf(colour);
    BlitSilhouette(&gs.commonSheet, &gs.screen, cell.left, cell.top, kCell, kCell, cell.sheetX, cell.sheetY);
    DrawMuzzleFlash(shot, heading);
}
