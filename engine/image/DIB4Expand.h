#pragma once

class DIB;
class DIB4;

// The palette expansions of the frame draw: the width x height area at (0, 0)
// of a 4-bit image, clipped to both images, becomes 32-bit pixels of the
// destination, each the source palette entry of its index exactly as stored
// (blue, green, red, reserved). False, with nothing drawn, when either image
// has no pixels or nothing is left after clipping.

// Every pixel of the area is written, index 0 included.
bool ExpandDIB4ToDIB(const DIB4* src, DIB* dst, int width, int height);
// Index 0 leaves the destination pixel as it was.
bool ExpandDIB4ToDIBTransparent(const DIB4* src, DIB* dst, int width, int height);
