/*
 * Checks which sheet cells the text and number functions put on the screen, and at which pixel.
 * The common sheet is filled with random pixels, so a wrong cell is almost sure to show. Shows
 * builds a second image from a list of cells with the plain blit functions and compares it with
 * the screen. That image starts out blank, so a test that draws more than once must create the
 * screen anew in between. Sheet and fonts come from the shared GameState, and SetUp replaces the
 * sheet before each test.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/image/ImageFixtures.h"
#include "engine/image/ReferenceDraw.h"
#include "engine/image/DIB4.h"
#include "engine/image/DIB4Draw.h"
#include "engine/image/BitmapText.h"
#include "engine/core/GameState.h"

namespace {

using imagetest::RandomImage;
using imagetest::SamePixels;

// Where one cell of the sheet is expected on the screen.
struct Cell {
    int x, y, sheetX, sheetY;
};

class BitmapText : public testing::Test {
protected:
    void SetUp() override {
        GameState& game = GameState::Instance();
        game.commonSheet = RandomImage(512, 512, rng_);
        ASSERT_TRUE(screen_.Create(160, 144));
    }

    // The screen as it must look when exactly these cells were drawn, in
    // this order, with the given copy.
    ::testing::AssertionResult Shows(const std::vector<Cell>& cells, int cellW, int cellH,
                                     bool silhouette = false) {
        // Cells wider than the pen step overlap, so the same cells blitted in another order could
        // give another picture.
        DIB4 expected;
        expected.Create(160, 144);
        for (const Cell& c : cells) {
            if (silhouette) {
                BlitSilhouette(Sheet(), &expected, c.x, c.y, cellW, cellH, c.sheetX, c.sheetY);
            } else {
                DIB4::Blit(Sheet(), &expected, c.x, c.y, cellW, cellH, c.sheetX, c.sheetY);
            }
        }
        return SamePixels(screen_, expected);
    }

    // The cell of character code c in a font's grid.
    static Cell At(const FontSpec& f, int x, int y, char c) {
        // Code 32 is cell 0 and a row holds 16 cells: 'x' is 120, so g is 88, which is row 5,
        // column 8.
        const int g = c - 32;
        return Cell{x, y, f.sheetX + g % 16 * f.cellW, f.sheetY + g / 16 * f.cellH};
    }

    static const DIB4* Sheet() { return &GameState::Instance().commonSheet; }
    static const FontSpec& Font(int i) { return GameState::Instance().fonts[i]; }
    void Draw(int font, const char16_t* text, int x, int y) {
        const FontSpec& f = Font(font);
        DrawText(&screen_, f.sheet, text, x, y, f.cellW, f.sheetX, f.sheetY, f.advance, f.cellH);
    }

    std::mt19937 rng_{17};
    DIB4 screen_;
};

TEST_F(BitmapText, TwoLettersOfTheSmallFont) {
    Draw(1, u"AB", 10, 20);
    // Codes 65 and 66: row 2, columns 1 and 2 of the grid at (128, 368).
    EXPECT_TRUE(Shows({{10, 20, 136, 384}, {15, 20, 144, 384}}, 8, 8));
}

TEST_F(BitmapText, PenPositionsOfTheFiveFonts) {
    // 8-pixel steps for the large font; for the small ones the pen is a
    // float stepping 5.6 from x, and each glyph lands at its truncation.
    struct Line {
        int x;
        int small[6];
    };
    // From x = 0 the pen stands at 0, 5.6, 11.2, 16.8, 22.4 and 28. From x = 37 the exact position
    // of the last glyph is 65, but 64 is expected: the float built up by repeated steps stays just
    // below 65. Computing x + 5.6 * i in one go, or rounding, would move glyphs by a pixel.
    const Line lines[] = {
        {0, {0, 5, 11, 16, 22, 28}},
        {10, {10, 15, 21, 26, 32, 38}},
        {37, {37, 42, 48, 53, 59, 64}},
    };
    const char text[] = "Hi, 42";
    for (int font = 0; font < GameState::kFonts; ++font) {
        SCOPED_TRACE(font);
        for (const Line& line : lines) {
            screen_.Create(160, 144);
            Draw(font, u"Hi, 42", line.x, 30);
            std::vector<Cell> cells;
            for (int i = 0; i < 6; ++i) {
                cells.push_back(At(Font(font), font == 0 ? line.x + 8 * i : line.small[i], 30, text[i]));
            }
            EXPECT_TRUE(Shows(cells, Font(font).cellW, Font(font).cellH)) << "x = " << line.x;
        }
    }
}

TEST_F(BitmapText, NewlinesEndALineOrStartTheNext) {
    const FontSpec& f = Font(2);
    Draw(2, u"AB\nCD", 4, 50);
    EXPECT_TRUE(Shows({At(f, 4, 50, 'A'), At(f, 9, 50, 'B')}, 8, 8));

    screen_.Create(160, 144);
    // Each newline moves down by the cell height of 8 and puts the pen back at x = 4. The empty
    // third line counts too, so E lands at 50 + 3 * 8 = 74.
    DrawTextMultiLine(&screen_, f.sheet, u"AB\nCD\n\nE", 4, 50, f.cellW, f.sheetX, f.sheetY, f.advance, f.cellH);
    EXPECT_TRUE(Shows({At(f, 4, 50, 'A'), At(f, 9, 50, 'B'), At(f, 4, 58, 'C'), At(f, 9, 58, 'D'),
                       At(f, 4, 74, 'E')},
                      8, 8));
}

TEST_F(BitmapText, SilhouettesUseTheFillColour) {
    const FontSpec& f = Font(3);
    // The functions under test and BlitSilhouette in Shows both take their colour from this
    // global, so it must not change between a drawing and its comparison.
    BlitFillColour = 0x55555555u;
    FontSpec::DrawSilhouette(&f, &screen_, u"Go", 7, 9);
    EXPECT_TRUE(Shows({At(f, 7, 9, 'G'), At(f, 12, 9, 'o')}, 8, 8, true));

    screen_.Create(160, 144);
    DrawTextSilhouette(&screen_, f.sheet, u"G\no", 7, 9, f.cellW, f.sheetX, f.sheetY, f.advance, f.cellH);
    EXPECT_TRUE(Shows({At(f, 7, 9, 'G')}, 8, 8, true));

    screen_.Create(160, 144);
    DrawTextMultiLineSilhouette(&screen_, f.sheet, u"G\no", 7, 9, f.cellW, f.sheetX, f.sheetY, f.advance, f.cellH);
    EXPECT_TRUE(Shows({At(f, 7, 9, 'G'), At(f, 7, 17, 'o')}, 8, 8, true));
}

TEST_F(BitmapText, SpacesDrawCellZeroAndOtherUnitsDrawQuestionMarks) {
    const FontSpec& f = Font(0);
    // The é takes one UTF-16 unit and U+1F600 takes two, hence three question marks, at 8, 16 and
    // 24.
    Draw(0, u" é\U0001F600x", 0, 0);
    // A space is cell 0; one question mark per code unit outside ASCII.
    EXPECT_TRUE(Shows({At(f, 0, 0, ' '), At(f, 8, 0, '?'), At(f, 16, 0, '?'), At(f, 24, 0, '?'),
                       At(f, 32, 0, 'x')},
                      16, 16));
    screen_.Create(160, 144);
    Draw(0, nullptr, 0, 0);
    EXPECT_TRUE(Shows({}, 16, 16));
}

TEST_F(BitmapText, AtMost255CharactersAreDrawn) {
    // One-pixel cells, every one solid, drawn one pixel apart.
    DIB4 sheet, line;
    // One-pixel cells in 16 columns and 6 rows cover codes 32 to 127; 'A' falls on column 1, row
    // 2.
    ASSERT_TRUE(sheet.Create(16, 6));
    DIB4::FillRect(&sheet, 0, 0, 16, 6, 3);
    ASSERT_TRUE(line.Create(300, 1));
    const std::u16string text(300, u'A');
    DrawText(&line, &sheet, text.c_str(), 0, 0, 1, 0, 0, 1.0f, 1);
    for (int x = 0; x < 300; ++x) ASSERT_EQ(reference::GetPixel(line, x, 0), x < 255 ? 3 : 0) << x;
}

TEST_F(BitmapText, NumbersRunRightToLeftFromTheUnitsDigit) {
    // The digits of each font are its codes 48 to 57: row 1 of its grid.
    for (int font = 0; font < GameState::kFonts; ++font) {
        SCOPED_TRACE(font);
        const FontSpec& f = Font(font);
        // '0' is code 48 and so cell 16, which puts the digits one row below the font's corner.
        const int digitsX = f.sheetX, digitsY = f.sheetY + f.cellH;
        auto digit = [&](int x, int d) { return Cell{x, 40, digitsX + d * f.cellW, digitsY}; };

        screen_.Create(160, 144);
        // Zero must still give one digit; a loop that stops as soon as nothing is left to divide
        // would draw none.
        DrawNumber(&screen_, f.sheet, 0, 100, 40, f.cellW, f.cellH, digitsX, digitsY, f.advance);
        EXPECT_TRUE(Shows({digit(100, 0)}, f.cellW, f.cellH));

        screen_.Create(160, 144);
        DrawNumber(&screen_, f.sheet, 1205, 100, 40, f.cellW, f.cellH, digitsX, digitsY, f.advance);
        // 8-pixel steps: 100, 92, 84, 76; 5.6-pixel steps: 100, 94.4, 88.8, 83.2.
        const std::vector<int> at = font == 0 ? std::vector<int>{100, 92, 84, 76}
                                              : std::vector<int>{100, 94, 88, 83};
        EXPECT_TRUE(Shows({digit(at[0], 5), digit(at[1], 0), digit(at[2], 2), digit(at[3], 1)},
                          f.cellW, f.cellH));
    }
}

TEST_F(BitmapText, LargestNumberDrawsAllTenDigits) {
    const FontSpec& f = Font(0);
    // The advance is a share of the cell width: 0.5 of 16 pixels makes the step of 8 used below.
    // The tenth digit lands at 150 - 72 = 78, still on the screen.
    DrawNumber(&screen_, f.sheet, 2147483647, 150, 0, 16, 16, 0, 432, 0.5f);
    std::vector<Cell> cells;
    const char digits[] = "2147483647";
    // The digits are read from the end because the units digit is drawn first: for i = 0, '7'
    // gives sheet x 7 * 16 = 112.
    for (int i = 0; i < 10; ++i) cells.push_back(Cell{150 - 8 * i, 0, (digits[9 - i] - '0') * 16, 432});
    EXPECT_TRUE(Shows(cells, 16, 16));
}

}  // namespace
