/*
 * Draws a 32-bit picture scaled to a rectangle by nearest pixel, writing only the part inside the
 * clip. The source is stored bottom row first and the target top row first, so rows are flipped on
 * the way. The clip must lie within the target, as it is not checked against the target's size.
 */
#include "platform/PictureScaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// The source pixel under the centre of target pixel `at` of `extent`:
// floor((at + 1/2) * sourceExtent / extent), in integers.
int SourceIndex(int at, int extent, int sourceExtent) {
    // Scaling 2 pixels to 4 gives 0, 0, 1, 1. The result stays below sourceExtent while at is
    // below extent, and 64 bits keep the product from overflowing.
    return static_cast<int>((2 * static_cast<std::int64_t>(at) + 1) * sourceExtent / (2 * static_cast<std::int64_t>(extent)));
}
}  // namespace

void ScalePicture(const std::uint32_t* source, int sourceWidth, int sourceHeight, std::uint32_t* target,
                  std::size_t targetPitch, const PixelRect& to, const PixelRect& clip) {
    if (source == nullptr || target == nullptr || sourceWidth <= 0 || sourceHeight <= 0 || to.width <= 0 ||
        to.height <= 0) {
        return;
    }
    const int left = std::max(clip.x, to.x);
    const int right = std::min(clip.x + clip.width, to.x + to.width);
    const int top = std::max(clip.y, to.y);
    const int bottom = std::min(clip.y + clip.height, to.y + to.height);
    if (left >= right || top >= bottom) {
        return;
    }
    std::vector<int> columns(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        // Measured from the rectangle's own edge, not the clip's, so clipping does not shift the
        // picture.
        columns[static_cast<std::size_t>(x - left)] = SourceIndex(x - to.x, to.width, sourceWidth);
    }
    const std::size_t rowBytes = columns.size() * sizeof(std::uint32_t);
    // No row matches -1, so the first line is always scaled and previous is set before it is
    // copied from.
    int previousRow = -1;
    const std::uint32_t* previous = nullptr;
    for (int y = top; y < bottom; ++y) {
        // The pitch counts pixels, not bytes.
        std::uint32_t* line = target + static_cast<std::size_t>(y) * targetPitch + left;
        const int row = SourceIndex(y - to.y, to.height, sourceHeight);
        if (row == previousRow) {
            // A scaled row repeats the one above it: copied whole.
            std::memcpy(line, previous, rowBytes);
        } else {
            const std::uint32_t* from = source + static_cast<std::size_t>(sourceHeight - 1 - row) * sourceWidth;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                line[i] = from[columns[i]];
            }
            previousRow = row;
        }
        previous = line;
    }
}
