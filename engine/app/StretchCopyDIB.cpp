/*
 * Walks the visible part of the destination and looks up one source pixel for each pixel there.
 * Clipping is done in destination pixels with float scales, the walk itself in integer fixed
 * point.
 */
#include "engine/app/StretchCopyDIB.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
// Far beyond any image of the game; keeps the fixed-point steps in range.
constexpr std::int64_t kMaxSide = 1 << 16;
}  // namespace

bool StretchCopyDIB(const DIB* src, DIB* dst, int dstW, int dstH, int srcW, int srcH) {
    if (src == nullptr || dst == nullptr || !src->HasPixels() || !dst->HasPixels()) {
        return false;
    }
    // Widening before taking the absolute value keeps even the smallest int from overflowing.
    const std::int64_t dw = std::llabs(dstW), dh = std::llabs(dstH);
    const std::int64_t sw = std::llabs(srcW), sh = std::llabs(srcH);
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || dw > kMaxSide || dh > kMaxSide ||
        sw > kMaxSide || sh > kMaxSide) {
        return false;
    }
    const float scaleX = static_cast<float>(dw) / static_cast<float>(sw);
    const float scaleY = static_cast<float>(dh) / static_cast<float>(sh);
    int x = 0, y = 0, sx = 0, sy = 0;
    int w = static_cast<int>(dw), h = static_cast<int>(dh);
    // The whole source measured in destination pixels: a source 100 wide with srcW 200 and dstW
    // 400 has scale 2 and covers only 200 columns.
    const int scaledW = static_cast<int>(static_cast<float>(src->Width()) * scaleX);
    const int scaledH = static_cast<int>(static_cast<float>(src->Height()) * scaleY);
    if (!ClipDIBRects(x, y, sx, sy, w, h, dst->Width(), dst->Height(), scaledW, scaledH)) {
        return false;
    }
    // For sw 160 and dw 320 the step is 8192, half a pixel, so the columns read are 0, 0, 1, 1 and
    // so on.
    const std::int64_t stepX = (sw << 14) / dw;
    const std::int64_t stepY = (sh << 14) / dh;
    const std::int64_t startU = static_cast<std::int64_t>(static_cast<float>(x) / scaleX) << 14;
    std::int64_t v = static_cast<std::int64_t>(static_cast<float>(y) / scaleY) << 14;
    const std::int64_t lastColumn = src->Width() - 1;
    const std::int64_t lastRow = src->Height() - 1;
    for (int row = 0; row < h; ++row, v += stepY) {
        // The clamp stops rounding differences between the float clip and the fixed-point steps
        // from reading past the last row.
        const std::uint32_t* from = src->Row(static_cast<int>(std::min(v >> 14, lastRow)));
        std::uint32_t* to = dst->Row(y + row) + x;
        std::int64_t u = startU;
        for (int col = 0; col < w; ++col, u += stepX) {
            to[col] = from[std::min(u >> 14, lastColumn)];
        }
    }
    return true;
}
