#pragma once

class DIB4;

namespace demo {

// The player's shots on the common sheet, 32 headings of 16 x 16 cells in
// each of the rows 224 (homing shot, power blades), 240 (sting shot), 256
// (plain shot) and 272 (power shot), and the missile's blast, eight cells at
// (384, 176). Their muzzle flash is the birth-flash strip of the enemy
// bullets; the lasers are drawn with the needle and streak cells of the
// enemy bullets.
void PaintShotSprites(DIB4& common);

}  // namespace demo
