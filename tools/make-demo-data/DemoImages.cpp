#include "DemoImages.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "DemoEffects.h"
#include "DemoScoring.h"
#include "DemoGlyphs.h"
#include "DemoPaint.h"
#include "DemoShip.h"
#include "DemoShots.h"
#include "engine/image/DIB4.h"

namespace demo {

namespace {

// Index 2 is the menus' highlight bar, 3 their flash, 7 every shadow.
constexpr Rgb kCommonPalette[DIB4::kColours] = {
    {0, 0, 0},       {14, 20, 44},    {40, 56, 120},   {236, 240, 255},
    {56, 86, 168},   {88, 136, 216},  {152, 200, 248}, {28, 28, 40},
    {200, 60, 40},   {248, 148, 40},  {248, 228, 88},  {60, 180, 92},
    {248, 120, 128}, {120, 228, 240}, {248, 216, 120}, {255, 255, 255},
};

namespace Ink {
enum : std::uint8_t {
    Night = 1,
    Deep = 4,
    Sky = 5,
    Pale = 6,
    Shadow = 7,
    Ember = 8,
    Flame = 9,
    Glow = 10,
    White = 15,
};
}

// The fonts' cell grids and colours: font 0 has 16 x 16 cells with tall,
// shaded glyphs, fonts 1 to 4 have 8 x 8 cells in one colour each.
struct FontCells {
    int x, y, cell;
    std::uint8_t colour;
};
constexpr FontCells kFontCells[] = {
    {0, 416, 16, Ink::White}, {128, 368, 8, 15}, {0, 368, 8, 14}, {256, 368, 8, 13}, {256, 464, 8, 12},
};
constexpr int kGridColumns = 16;

constexpr int kLogoX = 0;
constexpr int kLogoY = 640;
constexpr int kLogoWidth = 160;
constexpr int kLogoHeight = 144;

// A character at (x, y), every dot scale x scale pixels; the colour of a dot
// may depend on its row.
template <class Colour>
void DrawGlyph(DIB4& image, char c, int x, int y, int scaleX, int scaleY, Colour colour) {
    for (int gy = 0; gy < kGlyphHeight; ++gy) {
        for (int gx = 0; gx < kGlyphWidth; ++gx) {
            if (GlyphDot(c, gx, gy)) {
                DIB4::FillRect(&image, x + gx * scaleX, y + gy * scaleY, scaleX, scaleY, colour(gy));
            }
        }
    }
}

void DrawFonts(DIB4& sheet) {
    for (std::size_t f = 0; f < std::size(kFontCells); ++f) {
        const FontCells& font = kFontCells[f];
        for (int g = 0; g < kGlyphCount; ++g) {
            const char c = static_cast<char>(kFirstGlyph + g);
            const int cellX = font.x + (g % kGridColumns) * font.cell;
            const int cellY = font.y + (g / kGridColumns) * font.cell;
            if (f == 0) {
                // Twice as tall, one pixel bolder, light on top and deeper
                // toward the foot; the pen steps 8 pixels.
                const auto shade = [](int row) {
                    return row < 3 ? Ink::White : row < 5 ? Ink::Pale : Ink::Sky;
                };
                DrawGlyph(sheet, c, cellX + 1, cellY + 1, 1, 2, shade);
                DrawGlyph(sheet, c, cellX + 2, cellY + 1, 1, 2, shade);
            } else {
                DrawGlyph(sheet, c, cellX, cellY, 1, 1, [&](int) { return font.colour; });
            }
        }
    }
}

void DrawLogoText(DIB4& sheet, std::string_view text, int x, int y, int scale, int step) {
    for (char c : text) {
        // A drop shadow first, then the letter shading from white to sky.
        DrawGlyph(sheet, c, x + 2, y + 2, scale, scale, [](int) { return Ink::Shadow; });
        DrawGlyph(sheet, c, x, y, scale, scale, [](int row) {
            return row < 2 ? Ink::White : row < 4 ? Ink::Pale : row < 6 ? Ink::Sky : Ink::Deep;
        });
        x += step;
    }
}

// Every pixel of the logo is a colour, none transparent: a night sky with
// stars, the name, a thin horizon and the version in the corner.
void DrawLogo(DIB4& sheet) {
    DIB4::FillRect(&sheet, kLogoX, kLogoY, kLogoWidth, kLogoHeight, Ink::Night);
    Scatter stars{0x5EED};
    for (int i = 0; i < 90; ++i) {
        const int x = static_cast<int>(stars.Next() % kLogoWidth);
        const int y = static_cast<int>(stars.Next() % (kLogoHeight - 8));
        const std::uint8_t ink = (stars.Next() % 5 == 0) ? Ink::White : Ink::Deep;
        DIB4::SetPixel(&sheet, kLogoX + x, kLogoY + y, ink);
    }
    constexpr std::string_view kName = "CORVANE";
    constexpr int kScale = 3;
    constexpr int kStep = (kGlyphWidth + 1) * kScale;
    const int nameWidth = static_cast<int>(kName.size()) * kStep - kScale;
    const int nameX = kLogoX + (kLogoWidth - nameWidth) / 2;
    const int nameY = kLogoY + 44;
    DrawLogoText(sheet, kName, nameX, nameY, kScale, kStep);
    // The horizon: a glowing line fading out to both sides.
    const int lineY = nameY + kGlyphHeight * kScale + 8;
    DIB4::FillRect(&sheet, kLogoX + 16, lineY, kLogoWidth - 32, 1, Ink::Deep);
    DIB4::FillRect(&sheet, kLogoX + 32, lineY, kLogoWidth - 64, 1, Ink::Flame);
    DIB4::FillRect(&sheet, kLogoX + 56, lineY, kLogoWidth - 112, 1, Ink::Glow);
    DIB4::FillRect(&sheet, kLogoX + 44, lineY + 2, kLogoWidth - 88, 1, Ink::Ember);
    int x = kLogoX + kLogoWidth - 24;
    for (char c : std::string_view("v1.0")) {
        DrawGlyph(sheet, c, x, kLogoY + kLogoHeight - 14, 1, 1, [](int) { return Ink::Pale; });
        x += kGlyphWidth + 1;
    }
}

// Colour 15 is the hit flash's silhouette; 1 the craft's outline, 14 its
// canopy, 2 to 13 their bodies.
constexpr Rgb kEnemyPalette[DIB4::kColours] = {
    {0, 0, 0},       {24, 20, 32},    {120, 40, 40},   {168, 72, 40},
    {200, 128, 48},  {176, 176, 64},  {96, 160, 64},   {48, 136, 96},
    {48, 120, 152},  {64, 88, 176},   {104, 72, 176},  {152, 64, 152},
    {128, 128, 136}, {184, 160, 128}, {240, 232, 160}, {255, 255, 255},
};

constexpr int kEnemySheetWidth = 1024;
constexpr int kEnemySheetHeight = 512;
constexpr int kEnemyCell = 16;

// A small craft pointing down, its body a diamond with swept wings, drawn
// pixel by pixel so that the cell's edges stay clear.
void DrawPlaceholderCraft(DIB4& sheet, int cellX, int cellY, std::uint8_t body) {
    for (int y = 0; y < kEnemyCell; ++y) {
        for (int x = 0; x < kEnemyCell; ++x) {
            const int dx = std::abs(2 * x - 15);  // odd distances from the centre line
            const int dy = 2 * y - 15;
            const bool hull = dx + std::abs(dy) <= 13;
            const bool wing = dy >= -5 && dy <= 1 && dx >= 3 && dx <= 13 - (dy + 5);
            if (!hull && !wing) continue;
            const bool edge = dx + std::abs(dy) >= 11 || (wing && !hull && (dy == -5 || dy == 1));
            std::uint8_t ink = edge ? std::uint8_t{1} : body;
            if (dx <= 1 && dy >= -1 && dy <= 5) ink = 14;
            DIB4::SetPixel(&sheet, cellX + x, cellY + y, ink);
        }
    }
}

}  // namespace

void PaintEnemySheet(DIB4& sheet) {
    sheet.Create(kEnemySheetWidth, kEnemySheetHeight);
    SetPalette(sheet, kEnemyPalette);
    constexpr int kColumns = kEnemySheetWidth / kEnemyCell;
    for (int row = 0; row < kEnemySheetHeight / kEnemyCell; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const auto body = static_cast<std::uint8_t>(2 + (row * kColumns + column) % 12);
            DrawPlaceholderCraft(sheet, column * kEnemyCell, row * kEnemyCell, body);
        }
    }
    PaintEnemyEffectCells(sheet);
    PaintSecretBoxCell(sheet);
}

void PaintCommonSheet(DIB4& sheet) {
    sheet.Create(1024, 784);
    SetPalette(sheet, kCommonPalette);
    DrawFonts(sheet);
    DrawLogo(sheet);
    PaintPlaySprites(sheet);
    PaintShipSprites(sheet);
    PaintShotSprites(sheet);
    PaintScoringSprites(sheet);
}

}  // namespace demo
