/*
 * Draws strings and numbers by copying fixed-size cells from a sprite sheet. The four text
 * functions all go through DrawLines and differ only in the cell copy they pass (normal or
 * silhouette) and in how a newline is treated. DrawLines first turns the UTF-16 text into bytes,
 * then moves a float pen from cell to cell. DrawNumber needs no text: it peels decimal digits off
 * the value and moves its pen leftwards.
 */
#include "engine/image/BitmapText.h"

#include "engine/image/DIB4.h"
#include "engine/image/DIB4Draw.h"

namespace {

using CellCopy = bool (*)(const DIB4*, DIB4*, int, int, int, int, int, int);

// The extra byte holds the terminating zero, which length does not count.
struct TextBytes {
    std::uint8_t bytes[kMaxTextChars + 1];
    int length = 0;
};

// A fixed rule instead of a code page, so text draws the same everywhere.
TextBytes ToTextBytes(const char16_t* text) {
    // Null text leaves length at 0, so nothing is drawn.
    TextBytes out;
    if (text != nullptr) {
        for (; out.length < kMaxTextChars && text[out.length] != u'\0'; ++out.length) {
            // Units are converted singly, so a character stored as a surrogate pair comes out as
            // two question marks.
            const char16_t unit = text[out.length];
            out.bytes[out.length] = unit < 0x80 ? static_cast<std::uint8_t>(unit) : '?';
        }
    }
    out.bytes[out.length] = 0;
    return out;
}

void DrawLines(CellCopy copy, bool multiLine, DIB4* dst, const DIB4* sheet, const char16_t* text,
               int x, int y, int cellW, int sheetX, int sheetY, float advance, int cellH) {
    const TextBytes line = ToTextBytes(text);
    const float step = static_cast<float>(cellW) * advance;
    float penX = static_cast<float>(x);
    for (int i = 0; i < line.length; ++i) {
        const std::uint8_t c = line.bytes[i];
        if (c == '\n') {
            if (!multiLine) {
                return;
            }
            penX = static_cast<float>(x);
            y += cellH;
            continue;
        }
        // Signed, so that control characters pick cells above the grid
        // rather than far below it.
        const int glyph = static_cast<std::int8_t>(c - 32);
        // 'A' is 65, so glyph 33 gives column 1, row 2. A tab is 9, so glyph -23 gives column 9,
        // row -2: the mask and the arithmetic shift keep the column within 0 to 15 even for
        // negative glyphs.
        const int column = glyph & 15;
        const int row = glyph >> 4;
        // Only the drawn position is truncated; penX keeps its fraction, so rounding does not
        // build up. With a step of 5.6 from x = 0 the cells land at 0, 5, 11 and 16.
        copy(sheet, dst, static_cast<int>(penX), y, cellW, cellH, sheetX + column * cellW,
             sheetY + row * cellH);
        penX += step;
    }
}

}  // namespace

void DrawText(DIB4* dst, const DIB4* sheet, const char16_t* text, int x, int y, int cellW,
              int sheetX, int sheetY, float advance, int cellH) {
    DrawLines(&DIB4::Blit, false, dst, sheet, text, x, y, cellW, sheetX, sheetY, advance, cellH);
}

void DrawTextSilhouette(DIB4* dst, const DIB4* sheet, const char16_t* text, int x, int y,
                        int cellW, int sheetX, int sheetY, float advance, int cellH) {
    DrawLines(&BlitSilhouette, false, dst, sheet, text, x, y, cellW, sheetX, sheetY, advance,
              cellH);
}

void DrawTextMultiLine(DIB4* dst, const DIB4* sheet, const char16_t* text, int x, int y,
                       int cellW, int sheetX, int sheetY, float advance, int cellH) {
    DrawLines(&DIB4::Blit, true, dst, sheet, text, x, y, cellW, sheetX, sheetY, advance, cellH);
}

void DrawTextMultiLineSilhouette(DIB4* dst, const DIB4* sheet, const char16_t* text, int x, int y,
                                 int cellW, int sheetX, int sheetY, float advance, int cellH) {
    DrawLines(&BlitSilhouette, true, dst, sheet, text, x, y, cellW, sheetX, sheetY, advance,
              cellH);
}

void FontSpec::DrawSilhouette(const FontSpec* font, DIB4* dst, const char16_t* text, int x,
                              int y) {
    // A null font draws nothing.
    if (font == nullptr) {
        return;
    }
    DrawTextSilhouette(dst, font->sheet, text, x, y, font->cellW, font->sheetX, font->sheetY,
                       font->advance, font->cellH);
}

// For 307 the 7 is drawn at x, the 0 one step to the left and the 3 two steps to the left.
void DrawNumber(DIB4* dst, const DIB4* sheet, int n, int x, int y, int cellW, int cellH,
                int digitsX, int digitsY, float advance) {
    constexpr int kMaxDigits = 32;
    const float step = static_cast<float>(cellW) * advance;
    float penX = static_cast<float>(x);
    for (int drawn = 1;; ++drawn) {
        const int digit = n % 10;
        const int rest = n / 10;
        DIB4::Blit(sheet, dst, static_cast<int>(penX), y, cellW, cellH, digitsX + digit * cellW,
                   digitsY);
        // Tested after drawing, so that 0 still shows one digit.
        if (rest == 0 || drawn == kMaxDigits) {
            return;
        }
        n = rest;
        penX -= step;
    }
}
