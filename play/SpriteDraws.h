#pragma once

// Small sprites that many objects draw as part of their own picture. Each
// takes a field point and centres its cell there on the screen.

// A 16 x 16 flash turned toward `angle` degrees: one of 32 headings of the
// common sheet's strip at (0, 64), flickering among its three rows by the
// presentation generator. Bullets show it in their first two frames.
void DrawDirectionSprite(float x, float y, float angle);
// The 8 x 8 engine flame of the enemy sheet, for enemy draws (layer 2, drawn
// with the enemy sheet's palette).
void DrawJetFlame(float x, float y);
// The flame cell stretched to a square of trunc(size) pixels.
void DrawSpark(float x, float y, float size);
// The common sheet's 32 x 32 disc at (0, 144) stretched to a square of
// `side` pixels, as a silhouette in colour 7: the bombs, the Fixed ship's
// square, the flash of a bullet turned into score.
void DrawFlashDisc(float x, float y, int side);
