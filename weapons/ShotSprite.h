#pragma once

#include <cstdint>

class ShotBase;

// Where the player's shots take their pictures from and put them: rows of
// 32 headings of 16 x 16 cells on the common sheet, one row per look.
namespace ShotRow {
enum : std::int32_t {
    Homing = 224,  // also the power blades
    Sting = 240,
    Plain = 256,
    Power = 272,
};
}  // namespace ShotRow

// The direction cell of a row for a heading in degrees, and the screen
// corner where that cell shows a shot at field point (x, y): the screen
// placement of (x - 8, y - 8).
struct ShotCell {
    std::int32_t sheetX, sheetY;
    int left, top;
};
ShotCell DirectionCell(float x, float y, float angle, std::int32_t row);

// A shot's sprite: the cell of its row for its heading (from its velocity),
// as it is or as a flat shape in one colour; in the frame it was made in
// (its frame counter still 0) also the muzzle flash.
void DrawShotSprite(const ShotBase& shot, std::int32_t row);
// The same with the muzzle flash turned another way than the shot flies.
void DrawShotSprite(const ShotBase& shot, std::int32_t row, float flashHeading);
void DrawShotSilhouette(const ShotBase& shot, std::int32_t row, std::uint8_t colour);
