#pragma once

class DIB4;

namespace demo {

// The cells of the common sheet that the enemy bullets, explosions and
// effects draw from: the 20 bullet types with their animations and
// headings, the erase flashes, the birth-flash and lightning strips, the
// explosion phases in three sizes, smoke, debris, ring dots, streaks, shot
// marks and the exhaust puff. Every placeholder is drawn by code.
void PaintPlaySprites(DIB4& common);

// The enemy sheet's engine flame at (512, 0) and the shootable bullet's
// eight cells from (544, 0), over the placeholder craft there.
void PaintEnemyEffectCells(DIB4& enemy);

}  // namespace demo
