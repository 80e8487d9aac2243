#pragma once

#include <cstdint>

class DIB4;

// Bitmap text: fixed-size glyph cells on a sprite sheet, one glyph per byte.
// The grid is 16 cells wide; character c is cell c - 32, so the 96 printable
// ASCII characters fill 6 rows. The pen steps cellW * advance pixels, kept as
// a float, so 8-pixel cells with advance 0.7 land 5 or 6 pixels apart.
struct FontSpec {
    const DIB4* sheet = nullptr;
    int sheetX = 0;  // top-left corner of the cell grid
    int sheetY = 0;
    int cellW = 0;
    int cellH = 0;
    float advance = 0.0f;  // pen step as a fraction of cellW

    // DrawTextSilhouette with this font's sheet, cells and advance.
    static void DrawSilhouette(const FontSpec* font, DIB4* dst, const char16_t* text, int x,
                               int y);
};

// Text is UTF-16, drawn one byte per code unit: a unit below 0x80 is that
// byte, anything else is '?'; at most 255 characters are drawn.
inline constexpr int kMaxTextChars = 255;

// One line, colour 0 of the cells transparent; stops at the first newline.
void DrawText(DIB4* dst, const DIB4* sheet, const char16_t* text, int x, int y, int cellW,
              int sheetX, int sheetY, float advance, int cellH);
// The same in the BlitFillColour index (shadows, outlines).
void DrawTextSilhouette(DIB4* dst, const DIB4* sheet, const char16_t* text, int x, int y,
                        int cellW, int sheetX, int sheetY, float advance, int cellH);
// A newline starts the next line at x, cellH lower.
void DrawTextMultiLine(DIB4* dst, const DIB4* sheet, const char16_t* text, int x, int y,
                       int cellW, int sheetX, int sheetY, float advance, int cellH);
void DrawTextMultiLineSilhouette(DIB4* dst, const DIB4* sheet, const char16_t* text, int x, int y,
                                 int cellW, int sheetX, int sheetY, float advance, int cellH);

// A non-negative number right-aligned: the units digit at x, each further
// digit one pen step to the left; digit d is the cell at
// (digitsX + d * cellW, digitsY).
void DrawNumber(DIB4* dst, const DIB4* sheet, int n, int x, int y, int cellW, int cellH,
                int digitsX, int digitsY, float advance);
