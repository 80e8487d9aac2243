#pragma once

#include <cstdint>

#include "engine/image/DIB4.h"
#include "engine/image/NibbleWord.h"

// The copies and fills of 4-bit images beside the DIB4 members, and the one
// piece of state they keep.

// The colour of silhouettes, tints and text shadows: one index repeated in
// all 8 nibbles (0x77777777 is index 7). Set it right before the call.
extern std::uint32_t BlitFillColour;

// Clips a copy of a w x h rectangle from (srcX, srcY) to (dstX, dstY): a
// negative position moves both rectangles toward the image and shortens
// them, then the extent is cut to what fits in the destination and in the
// source. True when something is left.
bool ClipBlitRects(int& dstX, int& dstY, int& srcX, int& srcY, int& w, int& h, int dstW, int dstH,
                   int srcW, int srcH);

// Every non-zero source pixel in the BlitFillColour index.
bool BlitSilhouette(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX, int srcY);
bool StretchBlitSilhouette(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                           int srcY, int srcW, int srcH);
