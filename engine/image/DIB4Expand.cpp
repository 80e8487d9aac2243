#include "engine/image/DIB4Expand.h"

#include <cstdint>
#include <cstring>

#include "engine/image/DIB.h"
#include "engine/image/DIB4.h"
#include "engine/image/DIB4Draw.h"

namespace {

// The clipped area, or false when there is none.
bool ClipExpansion(const DIB4* src, const DIB* dst, int& width, int& height) {
    if (src == nullptr || dst == nullptr || !src->HasPixels() || !dst->HasPixels() ||
        src->Width() <= 0 || src->Height() <= 0 || dst->Width() <= 0 || dst->Height() <= 0) {
        return false;
    }
    int dstX = 0, dstY = 0, srcX = 0, srcY = 0;
    return ClipBlitRects(dstX, dstY, srcX, srcY, width, height, dst->Width(), dst->Height(),
                         src->Width(), src->Height());
}

// The palette as whole 32-bit pixels, bytes in the order they are stored.
struct PixelPalette {
    explicit PixelPalette(const DIB4& image) {
        for (int i = 0; i < DIB4::kColours; ++i) {
            std::memcpy(&colour[i], image.palette[i], sizeof colour[i]);
        }
    }
    std::uint32_t colour[DIB4::kColours];
};

// Two pixels from one byte, the left one in the high nibble.
// The transparent form selects without branching: a busy screen mixes index
// 0 and colours too finely for branches to be guessed well.
template <bool Transparent>
void ExpandPair(std::uint8_t two, const PixelPalette& palette, std::uint32_t* out) {
    if (Transparent) {
        const std::uint32_t left = two >> 4;
        const std::uint32_t right = two & 0x0Fu;
        const std::uint32_t keepLeft = left == 0 ? ~0u : 0u;
        const std::uint32_t keepRight = right == 0 ? ~0u : 0u;
        out[0] = (out[0] & keepLeft) | (palette.colour[left] & ~keepLeft);
        out[1] = (out[1] & keepRight) | (palette.colour[right] & ~keepRight);
    } else {
        out[0] = palette.colour[two >> 4];
        out[1] = palette.colour[two & 0x0F];
    }
}

template <bool Transparent>
bool Expand(const DIB4* src, DIB* dst, int width, int height) {
    if (!ClipExpansion(src, dst, width, height)) {
        return false;
    }
    const PixelPalette palette(*src);
    const int pairs = width / 2;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = src->Row(y);
        const std::uint32_t* words = src->RowWords(y);
        std::uint32_t* out = dst->Row(y);
        int p = 0;
        if (Transparent) {
            // Most of a pass above the background is empty: whole words of
            // eight transparent pixels are passed over at once.
            for (; p + 4 <= pairs; p += 4) {
                if (words[p / 4] != 0) {
                    for (int k = p; k < p + 4; ++k) {
                        ExpandPair<true>(in[k], palette, out + 2 * k);
                    }
                }
            }
        }
        for (; p < pairs; ++p) {
            ExpandPair<Transparent>(in[p], palette, out + 2 * p);
        }
        if ((width & 1) != 0) {
            const std::uint8_t index = in[pairs] >> 4;
            if (!Transparent || index != 0) {
                out[width - 1] = palette.colour[index];
            }
        }
    }
    return true;
}

}  // namespace

bool ExpandDIB4ToDIB(const DIB4* src, DIB* dst, int width, int height) {
    return Expand<false>(src, dst, width, height);
}

bool ExpandDIB4ToDIBTransparent(const DIB4* src, DIB* dst, int width, int height) {
    return Expand<true>(src, dst, width, height);
}
