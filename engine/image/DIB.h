#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/image/BitmapInfoHeader.h"
#include "engine/image/DIB4Draw.h"
#include "platform/PlatformFonts.h"

// A 32-bit image, pixels 0xXXRRGGBB (bytes blue, green, red, unused), rows
// bottom-up like every bitmap of the game.
class DIB {
public:
    DIB() = default;
    DIB(const DIB&) = delete;
    DIB& operator=(const DIB&) = delete;
    virtual ~DIB();

    // Changes the size keeping the top-left part; new pixels get fill.
    // False, with the image unchanged, unless both sizes are at least 1.
    virtual bool Resize(int width, int height, std::uint32_t fill);
    // False unless both sizes are at least 1; the pixels start at 0.
    virtual bool Create(int width, int height);
    virtual void Free();

    // Fills the rectangle clipped to the image; a negative size counts as
    // its absolute value. False only when the image has no pixels.
    static bool FillRect(DIB* dib, int x, int y, int w, int h, std::uint32_t colour);
    // The top-left w x h pixels of src to the top-left of dst, clipped.
    static bool Copy(const DIB* src, DIB* dst, int w, int h);
    // 0 outside the image or when it has no pixels.
    static std::uint32_t GetPixel(const DIB* dib, int x, int y);

    bool HasPixels() const { return pixels_ != nullptr; }
    int Width() const { return header_.biWidth; }
    int Height() const { return header_.biHeight; }
    const BitmapInfoHeader& Header() const { return header_; }
    std::uint32_t* Pixels() { return pixels_.get(); }
    const std::uint32_t* Pixels() const { return pixels_.get(); }
    // Row y (0 = top); y must lie inside the image.
    std::uint32_t* Row(int y) { return pixels_.get() + RowOffset(y); }
    const std::uint32_t* Row(int y) const { return pixels_.get() + RowOffset(y); }

protected:
    // Allocates width x height cleared pixels and sets the header; the old
    // pixels are released only when that succeeds.
    bool Allocate(int width, int height, std::int32_t pixelsPerMetre);

private:
    std::ptrdiff_t RowOffset(int y) const {
        return static_cast<std::ptrdiff_t>(Height() - 1 - y) * Width();
    }

    std::unique_ptr<std::uint32_t[]> pixels_;
    BitmapInfoHeader header_;
    std::uint8_t unusedColour_[kRgbQuadBytes] = {};  // a 32-bit image has no palette
};

// The application's back buffer, which the frame passes fill from the 4-bit
// screen and the platform layer presents. It is plain memory here; the
// system's text font that writes into it comes from the platform layer.
class DIBSection : public DIB {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 144;
    // The frame-rate overlay's font.
    static constexpr const char* kTextFace = "MS UI Gothic";
    static constexpr int kTextHeight = 16;

    DIBSection() { DIBSection::Create(kWidth, kHeight); }

    using DIB::Resize;
    bool Create(int width, int height) override;
    // Keeps the old contents in the top-left corner; new pixels are 0.
    virtual bool Resize(int width, int height);

    // Gives the image the overlay font (kTextFace, or the system's Japanese
    // face, 16 pixels, bold), replacing an earlier one. False when the
    // platform has no such font; text then writes nothing.
    bool SelectTextFont();
    // UTF-8 text with its top-left at (x, y), on a transparent background.
    void TextOut(int x, int y, std::string_view utf8, std::uint32_t colour);

private:
    std::unique_ptr<PlatformFont> font_;
};

// The clipping rule of the 32-bit copies: the one of the 4-bit copies.
inline bool ClipDIBRects(int& dstX, int& dstY, int& srcX, int& srcY, int& w, int& h, int dstW,
                         int dstH, int srcW, int srcH) {
    return ClipBlitRects(dstX, dstY, srcX, srcY, w, h, dstW, dstH, srcW, srcH);
}
