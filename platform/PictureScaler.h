#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PixelRect.h"

// Draws a picture of 32-bit pixels stored bottom-up (row 0 is the bottom
// line) into a top-down target of the same pixel format, `targetPitch`
// pixels from one row to the next, scaled by nearest neighbour into the
// rectangle `to`, which may reach outside the target: only pixels inside
// `clip` are written. Each target pixel takes the source pixel under its
// centre, as a renderer's nearest sampling does, so a whole scale repeats
// every source pixel exactly scale x scale times.
void ScalePicture(const std::uint32_t* source, int sourceWidth, int sourceHeight, std::uint32_t* target,
                  std::size_t targetPitch, const PixelRect& to, const PixelRect& clip);
