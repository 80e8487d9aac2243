#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/image/BitmapInfoHeader.h"

class PackFileReader;

// The game's working image: 4-bit palette indices with a 16-colour palette,
// laid out like the pixels of a 4-bit Windows bitmap. Rows are bottom-up
// (y = 0 is the last row in memory) and hold a whole number of 32-bit words
// of 8 pixels each, which the drawing primitives work on directly.
class DIB4 {
public:
    static constexpr int kColours = 16;
    // The largest size a bitmap from a file may have either way.
    static constexpr int kMaxFileSide = 4096;

    DIB4() = default;
    DIB4(const DIB4&) = delete;
    DIB4& operator=(const DIB4&) = delete;
    DIB4(DIB4&& other) noexcept;
    DIB4& operator=(DIB4&& other) noexcept;
    virtual ~DIB4();

    // Bytes per row: whole words of 8 pixels.
    static std::int64_t StrideFor(std::int64_t width) { return (width + 7) / 8 * 4; }

    // False, with the image unchanged, unless both sizes are at least 1.
    // Otherwise the image is freed and made anew, pixels 0 and palette 0;
    // false, and empty, when the pixels cannot be had.
    virtual bool Create(int width, int height);
    // Empty again: no pixels, header and palette zero.
    virtual void Free();
    // Releases the pixels but keeps the palette readable (the teardown at
    // exit frees pixels while tasks may still look at palettes).
    void FreePixels();

    // A 4-bit BMP entry of a pack: a 40-byte info header, 16 palette entries,
    // the pixels right after them. On any refusal the image keeps what it had.
    bool LoadFromPack(PackFileReader* pack, const char16_t* name);

    bool HasPixels() const { return pixels_ != nullptr; }
    int Width() const { return header_.biWidth; }
    int Height() const { return header_.biHeight; }
    int Stride() const { return stride_; }
    int StrideWords() const { return stride_ / 4; }
    const BitmapInfoHeader& Header() const { return header_; }
    std::size_t PixelBytes() const { return static_cast<std::size_t>(stride_) * Height(); }

    std::uint8_t* Pixels() { return reinterpret_cast<std::uint8_t*>(pixels_.get()); }
    const std::uint8_t* Pixels() const { return reinterpret_cast<const std::uint8_t*>(pixels_.get()); }
    // Row y (0 = top) as bytes or words; y must lie inside the image.
    std::uint8_t* Row(int y) { return Pixels() + RowOffset(y) * 4; }
    const std::uint8_t* Row(int y) const { return Pixels() + RowOffset(y) * 4; }
    std::uint32_t* RowWords(int y) { return pixels_.get() + RowOffset(y); }
    const std::uint32_t* RowWords(int y) const { return pixels_.get() + RowOffset(y); }

    // The drawing primitives. Copies take the source, the destination, the
    // destination rectangle and the source position (and, stretched, the
    // source size); they return true when something was drawn.
    static bool Blit(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX, int srcY);
    static bool BlitOpaque(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                           int srcY);
    static bool BlitTinted(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                           int srcY);
    static bool BlitAdditive(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                             int srcY);
    static bool StretchBlit(const DIB4* src, DIB4* dst, int x, int y, int w, int h, int srcX,
                            int srcY, int srcW, int srcH);
    static bool StretchBlitOpaque(const DIB4* src, DIB4* dst, int x, int y, int w, int h,
                                  int srcX, int srcY, int srcW, int srcH);
    static bool StretchBlitAdditive(const DIB4* src, DIB4* dst, int x, int y, int w, int h,
                                    int srcX, int srcY, int srcW, int srcH);
    static bool FillRect(DIB4* dst, int x, int y, int w, int h, std::uint8_t colour);
    static void SetPixel(DIB4* dst, int x, int y, std::uint8_t colour);

    // Entries in RGBQUAD order: blue, green, red, reserved (RgbQuadByte).
    std::uint8_t palette[kColours][kRgbQuadBytes] = {};

private:
    std::ptrdiff_t RowOffset(int y) const {
        return static_cast<std::ptrdiff_t>(Height() - 1 - y) * StrideWords();
    }

    std::unique_ptr<std::uint32_t[]> pixels_;
    int stride_ = 0;
    BitmapInfoHeader header_;
};
