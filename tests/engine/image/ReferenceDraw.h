/*
 * Works on 4-bit indexed images by reading and writing single nibbles, so that any result can be
 * followed by hand. Copy and Stretch refuse unusable images, clip, and then run the same chain for
 * each remaining destination pixel: GetPixel on source and destination, Apply for the mode,
 * PutPixel with the outcome. FillRect clips in its loop bounds and goes straight to PutPixel. Copy
 * and Stretch read the fill index from BlitFillColour once at the start, so a caller sets it
 * before the call.
 */
#pragma once

// The drawing primitives one pixel at a time, written straight from their
// rules: what the word-wise copies are checked against in the tests and
// measured against in the benchmarks.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/image/DIB4.h"
#include "engine/image/DIB4Draw.h"

namespace reference {

// Neither coordinate is checked, so callers clip first; an x or y outside the image would address
// memory outside its row or its pixels.
inline int GetPixel(const DIB4& image, int x, int y) {
    // Rows lie bottom up and a byte holds two pixels. With a height of 3 and a stride of 4, pixel
    // (5, 0) is in byte 2 * 4 + 2 = 10.
    const std::uint8_t byte = image.Pixels()[static_cast<std::size_t>(image.Height() - 1 - y) *
                                                 image.Stride() +
                                             x / 2];
    // The left pixel of a pair is the high nibble: byte 0xA3 reads 10 at an even x and 3 at an odd
    // one.
    return (x & 1) != 0 ? byte & 0xF : byte >> 4;
}

inline void PutPixel(DIB4& image, int x, int y, int value) {
    std::uint8_t& byte =
        image.Pixels()[static_cast<std::size_t>(image.Height() - 1 - y) * image.Stride() + x / 2];
    // The neighbour's nibble has to survive. Writing 5 into 0xA3 gives 0x53 at an even x and 0xA5
    // at an odd one; higher bits of value are masked off.
    byte = (x & 1) != 0 ? static_cast<std::uint8_t>((byte & 0xF0) | (value & 0xF))
                        : static_cast<std::uint8_t>((byte & 0x0F) | (value & 0xF) << 4);
}

enum class Mode { Blit, Opaque, Silhouette, Tinted, Additive };

// Both low bits are dropped before adding: 7 and 5 give 6 + 4 = 10, while 9 and 9 give 16, capped
// to 15.
inline int Saturated(int a, int b) { return std::min(15, (a & 14) + (b & 14)); }

// The new destination index for source s over destination d, c the index
// held in BlitFillColour.
inline int Apply(Mode mode, int s, int d, int c) {
    switch (mode) {
        case Mode::Blit: return s != 0 ? s : d;
        case Mode::Opaque: return s;
        case Mode::Silhouette: return s != 0 ? c : d;
        case Mode::Tinted: return s != 0 ? Saturated(s, c) : d;
        // There is no transparency test here, so a source of 0 still clears the destination's low
        // bit: 5 becomes 4.
        case Mode::Additive: return Saturated(d, s);
    }
    return d;
}

inline bool Usable(const DIB4* src, const DIB4* dst) {
    return src != nullptr && dst != nullptr && src->HasPixels() && dst->HasPixels();
}

// Offsets i with 0 <= i < n, 0 <= dst + i < dstSize and 0 <= src + i < srcSize.
struct Range {
    // last is exclusive, and first >= last means that nothing overlaps.
    long long first, last;
};
inline Range Overlap(long long n, long long dst, long long dstSize, long long src,
                     long long srcSize) {
    // With n 10, dst -3 of 8 and src 2 of 6, first is 3 and last is min(10, 11, 4) = 4, so one
    // offset remains. A negative n makes last negative and the range empty.
    return {std::max({0LL, -dst, -src}), std::min({n, dstSize - dst, srcSize - src})};
}

// An unscaled copy: every offset that lands inside both images.
inline bool Copy(Mode mode, const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                 int srcY) {
    if (!Usable(src, dst) || w == 0 || h == 0) {
        return false;
    }
    const int c = static_cast<int>(BlitFillColour & 0xF);
    const Range cols = Overlap(w, x, dst->Width(), srcX, src->Width());
    const Range rows = Overlap(h, y, dst->Height(), srcY, src->Height());
    if (cols.first >= cols.last || rows.first >= rows.last) {
        return false;
    }
    for (long long j = rows.first; j < rows.last; ++j) {
        for (long long i = cols.first; i < cols.last; ++i) {
            const int dx = static_cast<int>(x + i), dy = static_cast<int>(y + j);
            const int s = GetPixel(*src, static_cast<int>(srcX + i), static_cast<int>(srcY + j));
            PutPixel(*dst, dx, dy, Apply(mode, s, GetPixel(*dst, dx, dy), c));
        }
    }
    return true;
}

// A stretched copy, step by step: 16.16 steps, the source mapped into
// destination units and clipped there, then nearest-neighbour sampling.
inline bool Stretch(Mode mode, const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                    int srcY, int srcW, int srcH) {
    if (!Usable(src, dst) || w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) {
        return false;
    }
    const int c = static_cast<int>(BlitFillColour & 0xF);
    // Steps and scales are taken before clipping, so they keep the ratio of the requested sizes.
    // Going from 10 columns to 3 the step is 218453, which samples columns 0, 3 and 6.
    const long long stepX = static_cast<long long>(srcW) * 65536 / w;
    const long long stepY = static_cast<long long>(srcH) * 65536 / h;
    const float scaleX = static_cast<float>(w) / static_cast<float>(srcW);
    const float scaleY = static_cast<float>(h) / static_cast<float>(srcH);
    int sx = static_cast<int>(static_cast<long long>(srcX) * w / srcW);
    int sy = static_cast<int>(static_cast<long long>(srcY) * h / srcH);
    const int imgW = static_cast<int>(static_cast<long long>(src->Width()) * w / srcW);
    const int imgH = static_cast<int>(static_cast<long long>(src->Height()) * h / srcH);
    if (!ClipBlitRects(x, y, sx, sy, w, h, dst->Width(), dst->Height(), imgW, imgH)) {
        return false;
    }
    // The cast drops the fraction before the shift to 16.16, so sampling starts on a whole source
    // pixel: sx 5 at scale 2 starts at column 2, not 2.5.
    const long long startU = static_cast<long long>(static_cast<float>(sx) / scaleX) * 65536;
    const long long startV = static_cast<long long>(static_cast<float>(sy) / scaleY) * 65536;
    for (int j = 0; j < h; ++j) {
        const int row = static_cast<int>(std::min<long long>(src->Height() - 1, (startV + j * stepY) >> 16));
        for (int i = 0; i < w; ++i) {
            const int col = static_cast<int>(std::min<long long>(src->Width() - 1, (startU + i * stepX) >> 16));
            const int s = GetPixel(*src, col, row);
            PutPixel(*dst, x + i, y + j, Apply(mode, s, GetPixel(*dst, x + i, y + j), c));
        }
    }
    return true;
}

inline bool FillRect(DIB4* dst, int x, int y, int w, int h, int colour) {
    if (dst == nullptr || !dst->HasPixels() || w == 0 || h == 0) {
        return false;
    }
    // A negative size covers the same span as a positive one, still starting at x: x 2 with w -3
    // fills columns 2 to 4. Widening first keeps both the sum and the absolute value from
    // overflowing.
    const long long x1 = static_cast<long long>(x) + std::abs(static_cast<long long>(w));
    const long long y1 = static_cast<long long>(y) + std::abs(static_cast<long long>(h));
    for (long long j = std::max(0, y); j < std::min<long long>(y1, dst->Height()); ++j) {
        for (long long i = std::max(0, x); i < std::min<long long>(x1, dst->Width()); ++i) {
            PutPixel(*dst, static_cast<int>(i), static_cast<int>(j), colour);
        }
    }
    // Unlike Copy, this reports true even when the rectangle lies wholly outside the image.
    return true;
}

}  // namespace reference
