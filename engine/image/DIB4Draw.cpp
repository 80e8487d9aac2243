#include "engine/image/DIB4Draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <limits>

std::uint32_t BlitFillColour = 0;

namespace {

using nibble::Merge;
using nibble::NonZeroMask;

// ---- clipping -------------------------------------------------------------

// One axis of the clipping rule, in 64 bits so that no argument can wrap.
bool ClipAxis(std::int64_t& dst, std::int64_t& src, std::int64_t& len, std::int64_t dstSize,
              std::int64_t srcSize) {
    if (dst < 0) {
        len += dst;
        src -= dst;
        dst = 0;
    }
    if (src < 0) {
        len += src;
        dst -= src;
        src = 0;
    }
    if (dst + len > dstSize) {
        len = dstSize - dst;
    }
    if (src + len > srcSize) {
        len = srcSize - src;
    }
    return len > 0;
}

struct ClipRect {
    std::int64_t dstX, dstY, srcX, srcY, w, h;

    bool Clip(std::int64_t dstW, std::int64_t dstH, std::int64_t srcW, std::int64_t srcH) {
        const bool x = ClipAxis(dstX, srcX, w, dstW, srcW);
        const bool y = ClipAxis(dstY, srcY, h, dstH, srcH);
        return x && y;
    }
};

// ---- per-word rules -------------------------------------------------------
// Each rule first turns the source word (already moved to the destination's
// alignment) and the mask of the run's pixels into the value to write and
// the pixels to write it to; a stretched copy does that once per sampled
// source row and reuses it for every destination row that repeats it.

struct Prepared {
    std::uint32_t value;
    std::uint32_t mask;
};

template <class Derived>
struct Rule {
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d, std::uint32_t run) const {
        const Derived& self = static_cast<const Derived&>(*this);
        return self.Apply(self.Prepare(s, run), d);
    }
    static std::uint32_t Apply(Prepared p, std::uint32_t d) { return Merge(d, p.value, p.mask); }
};

struct BlitRule : Rule<BlitRule> {
    static Prepared Prepare(std::uint32_t s, std::uint32_t run) { return {s, NonZeroMask(s) & run}; }
};
struct OpaqueRule : Rule<OpaqueRule> {
    static Prepared Prepare(std::uint32_t s, std::uint32_t run) { return {s, run}; }
};
struct SilhouetteRule : Rule<SilhouetteRule> {
    std::uint32_t colour;
    explicit SilhouetteRule(std::uint32_t c) : colour(c) {}
    Prepared Prepare(std::uint32_t s, std::uint32_t run) const {
        return {colour, NonZeroMask(s) & run};
    }
};
struct TintedRule : Rule<TintedRule> {
    std::uint32_t colour;
    explicit TintedRule(std::uint32_t c) : colour(c) {}
    Prepared Prepare(std::uint32_t s, std::uint32_t run) const {
        return {AddNibblesSaturated(s, colour), NonZeroMask(s) & run};
    }
};
// The only rule that reads the destination.
struct AdditiveRule : Rule<AdditiveRule> {
    static Prepared Prepare(std::uint32_t s, std::uint32_t run) { return {s, run}; }
    static std::uint32_t Apply(Prepared p, std::uint32_t d) {
        return Merge(d, AddNibblesSaturated(d, p.value), p.mask);
    }
};

// ---- moving a source word to the destination's alignment ------------------
// An even number of pixels is a whole number of bytes, which memory order
// keeps; an odd number needs the word in linear order.

struct Aligned {
    std::uint32_t operator()(std::uint32_t w) const { return w; }
};
struct BytesLeft {
    int bits;
    std::uint32_t operator()(std::uint32_t w) const { return w << bits; }
};
struct BytesRight {
    int bits;
    std::uint32_t operator()(std::uint32_t w) const { return w >> bits; }
};
struct NibblesLeft {
    int bits;
    std::uint32_t operator()(std::uint32_t w) const {
        return nibble::SwapNibbles(nibble::SwapNibbles(w) << bits);
    }
};
struct NibblesRight {
    int bits;
    std::uint32_t operator()(std::uint32_t w) const {
        return nibble::SwapNibbles(nibble::SwapNibbles(w) >> bits);
    }
};

// One run (at most a word of destination and of source) down every row.
// Rows are bottom-up, so the next row down lies one stride lower in memory.
template <class Rule, class Align>
void CopyRun(const std::uint32_t* s, std::ptrdiff_t sStride, std::uint32_t* d,
             std::ptrdiff_t dStride, std::int64_t rows, std::uint32_t run, Align align, Rule rule) {
    std::ptrdiff_t si = 0;
    std::ptrdiff_t di = 0;
    for (std::int64_t r = 0; r < rows; ++r, si -= sStride, di -= dStride) {
        d[di] = rule(align(s[si]), d[di], run);
    }
}

template <class Rule>
void CopyRun(const std::uint32_t* s, std::ptrdiff_t sStride, std::uint32_t* d,
             std::ptrdiff_t dStride, std::int64_t rows, std::uint32_t run, int shift, Rule rule) {
    const int bits = 4 * std::abs(shift);
    if (shift == 0) {
        CopyRun(s, sStride, d, dStride, rows, run, Aligned{}, rule);
    } else if ((shift & 1) == 0) {
        if (shift > 0) {
            CopyRun(s, sStride, d, dStride, rows, run, BytesLeft{bits}, rule);
        } else {
            CopyRun(s, sStride, d, dStride, rows, run, BytesRight{bits}, rule);
        }
    } else if (shift > 0) {
        CopyRun(s, sStride, d, dStride, rows, run, NibblesLeft{bits}, rule);
    } else {
        CopyRun(s, sStride, d, dStride, rows, run, NibblesRight{bits}, rule);
    }
}

bool Drawable(const DIB4* src, const DIB4* dst) {
    return src != nullptr && dst != nullptr && src->HasPixels() && dst->HasPixels();
}

// An unscaled copy: the clipped rectangle in runs that end at the next word
// boundary of the destination or of the source.
template <class Rule>
bool Copy(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX, int srcY, Rule rule) {
    if (!Drawable(src, dst) || w == 0 || h == 0) {
        return false;
    }
    ClipRect r{x, y, srcX, srcY, w, h};
    if (!r.Clip(dst->Width(), dst->Height(), src->Width(), src->Height())) {
        return false;
    }
    const std::uint32_t* sTop = src->RowWords(static_cast<int>(r.srcY));
    std::uint32_t* dTop = dst->RowWords(static_cast<int>(r.dstY));
    for (std::int64_t o = 0; o < r.w;) {
        const std::int64_t dp = r.dstX + o;
        const std::int64_t sp = r.srcX + o;
        const int dj = static_cast<int>(dp & 7);
        const int sj = static_cast<int>(sp & 7);
        const int n = static_cast<int>(std::min<std::int64_t>({8 - dj, 8 - sj, r.w - o}));
        CopyRun(sTop + (sp >> 3), src->StrideWords(), dTop + (dp >> 3), dst->StrideWords(), r.h,
                nibble::RunMask(dj, n), dj - sj, rule);
        o += n;
    }
    return true;
}

// ---- stretched copies -----------------------------------------------------

// Destination columns are handled in chunks that end on a destination word
// boundary, so the sampling tables stay on the stack.
constexpr int kChunkWords = 32;
constexpr int kChunkPixels = kChunkWords * nibble::kPixelsPerWord;
// A chunk that samples at most this many source columns has its source row
// unpacked to one pixel per byte first; wider ones (strong shrinking) are
// sampled from the packed row.
constexpr int kMaxUnpacked = 4 * kChunkPixels;

// The two pixels of a byte, left one first, as the two bytes of a u16.
struct PixelPairs {
    std::uint16_t pair[256];
    constexpr PixelPairs() : pair() {
        for (int b = 0; b < 256; ++b) {
            pair[b] = static_cast<std::uint16_t>((b >> 4) | (b & 15) << 8);
        }
    }
};
constexpr PixelPairs kPixelPairs;

// Builds a destination word from 8 sampled pixels in memory order.
template <class Sample, std::size_t... J>
std::uint32_t GatherWord(const std::uint32_t* slots, Sample sample, std::index_sequence<J...>) {
    return ((sample(slots[J]) << nibble::PixelShift(static_cast<int>(J))) | ...);
}

// Truncating division; 32-bit when the operands allow, which is always in
// practice and several times cheaper than a 64-bit divide.
std::int64_t Divide(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    if (a > lo && a <= hi && b > 0 && b <= hi) {
        return static_cast<std::int32_t>(a) / static_cast<std::int32_t>(b);
    }
    return a / b;
}

template <class Rule>
bool Stretch(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX, int srcY, int srcW,
             int srcH, Rule rule) {
    if (!Drawable(src, dst) || w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) {
        return false;
    }
    // 16.16 steps through the source, and the source mapped into
    // destination units for clipping.
    const std::int64_t stepX = Divide(std::int64_t{srcW} * 65536, w);
    const std::int64_t stepY = Divide(std::int64_t{srcH} * 65536, h);
    const float scaleX = static_cast<float>(w) / static_cast<float>(srcW);
    const float scaleY = static_cast<float>(h) / static_cast<float>(srcH);
    ClipRect r{x, y, Divide(std::int64_t{srcX} * w, srcW), Divide(std::int64_t{srcY} * h, srcH), w, h};
    // Both rectangles inside their images (the usual sprite) leave nothing
    // to clip: floor(srcX * w / srcW) + w never exceeds the mapped width.
    const bool inside = x >= 0 && y >= 0 && std::int64_t{x} + w <= dst->Width() &&
                        std::int64_t{y} + h <= dst->Height() && srcX >= 0 && srcY >= 0 &&
                        std::int64_t{srcX} + srcW <= src->Width() &&
                        std::int64_t{srcY} + srcH <= src->Height();
    if (!inside) {
        const std::int64_t imgW = Divide(std::int64_t{src->Width()} * w, srcW);
        const std::int64_t imgH = Divide(std::int64_t{src->Height()} * h, srcH);
        if (!r.Clip(dst->Width(), dst->Height(), imgW, imgH)) {
            return false;
        }
    }
    const std::int64_t startU =
        static_cast<std::int64_t>(static_cast<float>(r.srcX) / scaleX) * 65536;
    const std::int64_t startV =
        static_cast<std::int64_t>(static_cast<float>(r.srcY) / scaleY) * 65536;
    // Float rounding must never step past the last source column or row.
    const std::int64_t lastCol = src->Width() - 1;
    const std::int64_t lastRow = src->Height() - 1;
    auto column = [&](std::int64_t i) { return std::min(lastCol, (startU + i * stepX) >> 16); };

    // Per destination slot (8 per word) the source column it samples,
    // relative to the unpacked run when there is one; slots outside the
    // rectangle sample the first column and are masked off.
    std::uint32_t slots[kChunkPixels];
    std::uint32_t runMask[kChunkWords];
    Prepared prepared[kChunkWords];
    std::uint8_t unpacked[kMaxUnpacked + 2];

    for (std::int64_t c0 = 0; c0 < r.w;) {
        const int firstPixel = static_cast<int>((r.dstX + c0) & 7);
        const std::int64_t c1 = std::min(r.w, c0 + kChunkPixels - firstPixel);
        const int firstWord = static_cast<int>((r.dstX + c0) >> 3);
        const int words = static_cast<int>(((r.dstX + c1 - 1) >> 3) - firstWord + 1);
        const std::int64_t firstCol = column(c0);
        const std::int64_t base = firstCol & ~std::int64_t{1};
        const bool unpack = column(c1 - 1) - base < kMaxUnpacked;
        const std::int64_t origin = unpack ? base : 0;
        const int used = static_cast<int>(c1 - c0);
        for (int slot = 0; slot < firstPixel; ++slot) {
            slots[slot] = static_cast<std::uint32_t>(firstCol - origin);
        }
        std::int64_t u = startU + c0 * stepX;
        for (int i = 0; i < used; ++i, u += stepX) {
            slots[firstPixel + i] = static_cast<std::uint32_t>(std::min(lastCol, u >> 16) - origin);
        }
        for (int slot = firstPixel + used; slot < words * 8; ++slot) {
            slots[slot] = static_cast<std::uint32_t>(firstCol - origin);
        }
        for (int k = 0; k < words; ++k) {
            const int from = k == 0 ? firstPixel : 0;
            const int to = k == words - 1 ? static_cast<int>(((r.dstX + c1 - 1) & 7) + 1) : 8;
            runMask[k] = nibble::RunMask(from, to - from);
        }
        const std::int64_t bytes = unpack ? ((column(c1 - 1) >> 1) - (base >> 1) + 1) : 0;

        // Row pointers step by the stride: stores through them could alias
        // the images' own fields, which would otherwise be read again.
        std::uint32_t* const dTop = dst->RowWords(static_cast<int>(r.dstY)) + firstWord;
        const std::ptrdiff_t dStride = dst->StrideWords();
        std::int64_t sampledRow = -1;
        for (std::int64_t j = 0; j < r.h; ++j) {
            const std::int64_t row = std::min(lastRow, (startV + j * stepY) >> 16);
            if (row != sampledRow) {
                // Sample once per source row; a zoom repeats rows.
                sampledRow = row;
                const std::uint8_t* s = src->Row(static_cast<int>(row));
                auto gather = [&](auto sample) {
                    for (int k = 0; k < words; ++k) {
                        prepared[k] = rule.Prepare(
                            GatherWord(slots + 8 * k, sample, std::make_index_sequence<8>{}),
                            runMask[k]);
                    }
                };
                if (unpack) {
                    const std::uint8_t* packed = s + (base >> 1);
                    for (std::int64_t b = 0; b < bytes; ++b) {
                        std::memcpy(unpacked + 2 * b, &kPixelPairs.pair[packed[b]], 2);
                    }
                    gather([&](std::uint32_t c) { return std::uint32_t{unpacked[c]}; });
                } else {
                    gather([&](std::uint32_t c) {
                        return static_cast<std::uint32_t>(s[c >> 1] >> (~c & 1) * 4) & 0xFu;
                    });
                }
            }
            std::uint32_t* d = dTop - j * dStride;
            for (int k = 0; k < words; ++k) {
                d[k] = rule.Apply(prepared[k], d[k]);
            }
        }
        c0 = c1;
    }
    return true;
}

}  // namespace

bool ClipBlitRects(int& dstX, int& dstY, int& srcX, int& srcY, int& w, int& h, int dstW, int dstH,
                   int srcW, int srcH) {
    ClipRect r{dstX, dstY, srcX, srcY, w, h};
    const bool drawn = r.Clip(dstW, dstH, srcW, srcH);
    dstX = static_cast<int>(r.dstX);
    dstY = static_cast<int>(r.dstY);
    srcX = static_cast<int>(r.srcX);
    srcY = static_cast<int>(r.srcY);
    w = static_cast<int>(r.w);
    h = static_cast<int>(r.h);
    return drawn;
}

bool DIB4::Blit(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX, int srcY) {
    return Copy(src, dst, x, y, w, h, srcX, srcY, BlitRule{});
}

bool DIB4::BlitOpaque(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                      int srcY) {
    return Copy(src, dst, x, y, w, h, srcX, srcY, OpaqueRule{});
}

bool BlitSilhouette(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX, int srcY) {
    return Copy(src, dst, x, y, w, h, srcX, srcY, SilhouetteRule(BlitFillColour));
}

bool DIB4::BlitTinted(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                      int srcY) {
    return Copy(src, dst, x, y, w, h, srcX, srcY, TintedRule(BlitFillColour));
}

bool DIB4::BlitAdditive(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                        int srcY) {
    return Copy(src, dst, x, y, w, h, srcX, srcY, AdditiveRule{});
}

bool DIB4::StretchBlit(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX, int srcY,
                       int srcW, int srcH) {
    return Stretch(src, dst, x, y, w, h, srcX, srcY, srcW, srcH, BlitRule{});
}

bool DIB4::StretchBlitOpaque(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                             int srcY, int srcW, int srcH) {
    return Stretch(src, dst, x, y, w, h, srcX, srcY, srcW, srcH, OpaqueRule{});
}

bool StretchBlitSilhouette(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                           int srcY, int srcW, int srcH) {
    return Stretch(src, dst, x, y, w, h, srcX, srcY, srcW, srcH, SilhouetteRule(BlitFillColour));
}

bool DIB4::StretchBlitAdditive(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                               int srcY, int srcW, int srcH) {
    return Stretch(src, dst, x, y, w, h, srcX, srcY, srcW, srcH, AdditiveRule{});
}

bool DIB4::FillRect(DIB4* dst, int x, int y, int w, int h, std::uint8_t colour) {
    if (dst == nullptr || !dst->HasPixels() || w == 0 || h == 0) {
        return false;
    }
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + std::llabs(w), dst->Width());
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + std::llabs(h), dst->Height());
    if (x0 >= x1 || y0 >= y1) {
        return true;
    }
    const std::uint32_t fill = nibble::Repeat(colour);
    const std::int64_t firstWord = x0 >> 3;
    const std::int64_t lastWord = (x1 - 1) >> 3;
    const int firstPixel = static_cast<int>(x0 & 7);
    const int lastEnd = static_cast<int>(((x1 - 1) & 7) + 1);
    std::uint32_t firstMask = nibble::RunMask(firstPixel, 8 - firstPixel);
    const std::uint32_t lastMask = nibble::RunMask(0, lastEnd);
    if (firstWord == lastWord) {
        firstMask &= lastMask;
    }
    for (std::int64_t row = y0; row < y1; ++row) {
        std::uint32_t* d = dst->RowWords(static_cast<int>(row));
        d[firstWord] = Merge(d[firstWord], fill, firstMask);
        for (std::int64_t k = firstWord + 1; k < lastWord; ++k) {
            d[k] = fill;
        }
        if (lastWord != firstWord) {
            d[lastWord] = Merge(d[lastWord], fill, lastMask);
        }
    }
    return true;
}

void DIB4::SetPixel(DIB4* dst, int x, int y, std::uint8_t colour) {
    if (dst == nullptr || !dst->HasPixels() || x < 0 || y < 0 || x >= dst->Width() ||
        y >= dst->Height()) {
        return;
    }
    std::uint32_t& word = dst->RowWords(y)[x >> 3];
    const int shift = nibble::PixelShift(x & 7);
    word = Merge(word, std::uint32_t{colour} << shift, 0xFu << shift);
}
