#pragma once

class DIB4;

namespace demo {

// The cells of the common sheet that the player's side draws from: the
// ship leaning through its seven columns, the shield's turning ring, the
// anchor, the anchor markers' links, the hit marker, the energy and score
// items with the homing flash, the medals and the Device ship's drone by
// heading. Every placeholder is drawn by code.
void PaintShipSprites(DIB4& common);

}  // namespace demo
