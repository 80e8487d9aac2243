#pragma once

class DIB4;

namespace demo {

// The cells of the status display and the secret items: the lives icon and
// the broken secret box's two looks on the common sheet (the display's other
// icons are the items' own cells, the ring's dots the chain links).
void PaintScoringSprites(DIB4& common);

// The secret box's shape on the enemy sheet at (528, 0), which the game only
// ever shows as a silhouette, over the placeholder craft there.
void PaintSecretBoxCell(DIB4& enemy);

}  // namespace demo
