#pragma once

#include "engine/image/DIB.h"

// Nearest-neighbour stretch of the top-left srcW x srcH of src onto the
// top-left dstW x dstH of dst (sizes taken as absolute values), clipped to
// both images. Source positions step in 18.14 fixed point, so an exact 2x
// stretch turns every pixel into a 2 x 2 block. False when nothing is drawn.
bool StretchCopyDIB(const DIB* src, DIB* dst, int dstW, int dstH, int srcW, int srcH);
