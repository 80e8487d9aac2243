/*
 * Holds 32-bit images in memory: sizes, fills, copies and reads them, and writes text into the
 * back buffer. Create and Resize both get memory through Allocate, which replaces pixels and
 * header together, as Row depends on both. Create empties the image first, while Resize sets the
 * old pixels aside and copies them over. Text appears only after SelectTextFont has succeeded.
 */
#include "engine/image/DIB.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

DIB::~DIB() { DIB::Free(); }

bool DIB::Allocate(int width, int height, std::int32_t pixelsPerMetre) {
    if (width < 1 || height < 1) {
        return false;
    }
    const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // The header holds the byte size in 32 bits, so at most 1073741823 pixels pass: 32768 x 32767
    // does, 32768 x 32768 is one too many.
    if (count > std::numeric_limits<std::uint32_t>::max() / 4) {
        return false;
    }
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]());
    if (pixels == nullptr) {
        return false;
    }
    pixels_ = std::move(pixels);
    header_ = BitmapInfoHeader::ForImage(width, height, 32, static_cast<std::uint32_t>(count * 4));
    header_.biXPelsPerMeter = pixelsPerMetre;
    header_.biYPelsPerMeter = pixelsPerMetre;
    return true;
}

bool DIB::Create(int width, int height) {
    if (width < 1 || height < 1) {
        return false;
    }
    // Freeing first keeps two buffers from existing together, but a failed allocation then leaves
    // the image empty.
    Free();
    return Allocate(width, height, BitmapInfoHeader::kPixelsPerMetre);
}

void DIB::Free() {
    pixels_.reset();
    header_ = BitmapInfoHeader{};
    std::fill(std::begin(unusedColour_), std::end(unusedColour_), 0);
}

bool DIB::Resize(int width, int height, std::uint32_t fill) {
    if (width < 1 || height < 1) {
        return false;
    }
    if (HasPixels() && width == Width() && height == Height()) {
        return true;
    }
    // The old pixels need their own header for Row. header_ stays as it was, so Allocate can take
    // over its resolution and a failure only has to move the pixels back.
    DIB old;
    old.pixels_ = std::move(pixels_);
    old.header_ = header_;
    if (!Allocate(width, height, header_.biXPelsPerMeter)) {
        pixels_ = std::move(old.pixels_);
        return false;
    }
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(y);
        // Rows below the old image keep nothing: from 4 x 4 to 6 x 5, rows 0 to 3 keep 4 pixels
        // and row 4 is all fill.
        const int kept = y < old.Height() ? std::min(width, old.Width()) : 0;
        if (kept > 0) {
            std::copy_n(old.Row(y), kept, row);
        }
        std::fill(row + kept, row + width, fill);
    }
    return true;
}

bool DIB::FillRect(DIB* dib, int x, int y, int w, int h, std::uint32_t colour) {
    if (dib == nullptr || !dib->HasPixels()) {
        return false;
    }
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    // The 64-bit sum cannot wrap; x = -3 with w = 10 fills columns 0 to 6.
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + std::llabs(w), dib->Width());
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + std::llabs(h), dib->Height());
    for (std::int64_t row = y0; row < y1 && x0 < x1; ++row) {
        std::uint32_t* p = dib->Row(static_cast<int>(row));
        std::fill(p + x0, p + x1, colour);
    }
    return true;
}

bool DIB::Copy(const DIB* src, DIB* dst, int w, int h) {
    if (src == nullptr || dst == nullptr || !src->HasPixels() || !dst->HasPixels()) {
        return false;
    }
    int dstX = 0, dstY = 0, srcX = 0, srcY = 0;
    // Clipping shrinks w and h in place, so the loop below stays inside both images.
    if (!ClipDIBRects(dstX, dstY, srcX, srcY, w, h, dst->Width(), dst->Height(), src->Width(),
                      src->Height())) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        std::copy_n(src->Row(srcY + y) + srcX, w, dst->Row(dstY + y) + dstX);
    }
    return true;
}

std::uint32_t DIB::GetPixel(const DIB* dib, int x, int y) {
    if (dib == nullptr || !dib->HasPixels() || x < 0 || y < 0 || x >= dib->Width() ||
        y >= dib->Height()) {
        return 0;
    }
    return dib->Row(y)[x];
}

bool DIBSection::Create(int width, int height) {
    if (width < 1 || height < 1) {
        return false;
    }
    Free();
    return Allocate(width, height, 0);
}

bool DIBSection::Resize(int width, int height) {
    if (HasPixels() && width == Width() && height == Height()) {
        return true;
    }
    return DIB::Resize(width, height, 0);
}

bool DIBSection::SelectTextFont() {
    font_.reset();
    if (Platform* platform = Platform::Current()) {
        font_ = platform->Fonts().Open(kTextFace, kTextHeight, true);
    }
    return font_ != nullptr;
}

void DIBSection::TextOut(int x, int y, std::string_view utf8, std::uint32_t colour) {
    if (font_ != nullptr && HasPixels()) {
        // The buffer is passed anew on each call, so text reaches the current pixels even after
        // Create or Resize has replaced them.
        font_->Draw(Pixels(), Width(), Height(), x, y, utf8, colour);
    }
}
