#pragma once

class DIB4;

namespace demo {

// The common sprite sheet, 1024 x 784: the boot logo in its cell at (0,
// 640), 160 x 144, the five fonts in their cell grids (16 cells wide, from
// ' ' on), the bullets and effects of play and the ship's side: the ship,
// its shield, anchor and markers, and the items.
void PaintCommonSheet(DIB4& sheet);
// The enemy sheet, 1024 x 512: a placeholder craft in every 16 x 16 cell,
// each cell in its own colour, until the enemies paint their own cells; the
// engine flame and the shootable bullet in theirs.
void PaintEnemySheet(DIB4& sheet);

}  // namespace demo
