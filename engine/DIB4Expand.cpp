/*
 * Expands 4-bit palette images into 32-bit ones, either copying every pixel or leaving the target
 * untouched where the index is 0. Both public functions share one template: it clips the area,
 * turns the palette into whole pixels and then walks each row two pixels at a time.
 */
#include "engine/DIB4Expand.h"

#include <cstdint>
#include <cstring>

#include "engine/DIB.h"
#include "engine/DIB4.h"
#include "engine/DIB4Draw.h"

namespace {

// The clipped area, or false when there is none.
bool ClipExpansion(const DIB4* src, const DIB* dst, int& width, int& height) {
    if (src == nullptr || dst == nullptr || !src->HasPixels() || !dst->HasPixels() ||
        src->Width() <= 0 || src->Height() <= 0 || dst->Width() <= 0 || dst->Height() <= 0) {
        return false;
    }
    int dstX = 0, dstY = 0, srcX = 0, srcY = 0;
    // Width and height are cut down in place for the caller. The offsets are dropped, because
    // Expand starts at the first pixel of row 0 in both images.
    return ClipBlitRects(dstX, dstY, srcX, srcY, width, height, dst->Width(), dst->Height(),
                         src->Width(), src->Height());
}

// The palette as whole 32-bit pixels, bytes in the order they are stored.
struct PixelPalette {
    explicit PixelPalette(const DIB4& image) {
        for (int i = 0; i < DIB4::kColours; ++i) {
            // Copying the four bytes keeps their stored order and avoids reading a byte array
            // through a wider pointer.
            std::memcpy(&colour[i], image.palette[i], sizeof colour[i]);
        }
    }
    std::uint32_t colour[DIB4::kColours];
};

template <bool Transparent>
bool Expand(const DIB4* src, DIB* dst, int width, int height) {
    if (!ClipExpansion(src, dst, width, height)) {
        return false;
    }
    const PixelPalette palette(*src);
    const int pairs = width / 2;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = src->Row(y);
        std::uint32_t* out = dst->Row(y);
        for (int p = 0; p < pairs; ++p) {
            const std::uint8_t two = in[p];
            if (Transparent) {
                // Both indices are 0, so the whole pair is skipped with one test.
                if (two == 0) {
                    continue;
                }
                // The high half of the byte is the left pixel: 0x30 writes colour 3 on the left
                // and keeps what was on the right.
                if ((two >> 4) != 0) {
                    out[2 * p] = palette.colour[two >> 4];
                }
                if ((two & 0x0F) != 0) {
                    out[2 * p + 1] = palette.colour[two & 0x0F];
                }
            } else {
                out[2 * p] = palette.colour[two >> 4];
                out[2 * p + 1] = palette.colour[two & 0x0F];
            }
        }
        // An odd width leaves one pixel in the high half of the next byte: width 5 has 2 pairs,
        // then in[2] >> 4 goes to out[4].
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
