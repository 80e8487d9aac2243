#pragma once

class DIB4;

// A bitmap font: a grid of glyph cells on a sprite sheet.
struct FontSpec {
    const DIB4* sheet = nullptr;
    int sheetX = 0;
    int sheetY = 0;
    int cellW = 0;
    int cellH = 0;
    float advance = 0.0f;
};
