#pragma once

// A picture of the status display put together from its layout table (where
// each text and icon stands) with the game's own text and blit primitives,
// for the play tests to compare the drawn display with, pixel for pixel.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/GameState.h"
#include "engine/image/BitmapText.h"
#include "engine/image/DIB4.h"

class StatusLayout {
public:
    explicit StatusLayout(GameState& gs) : gs_(gs) {
        picture_.Create(160, 144);
        std::memset(picture_.Pixels(), 0, picture_.PixelBytes());
    }
    void Text(int x, int y, const std::string& text) {
        const std::u16string wide(text.begin(), text.end());
        const FontSpec& f = gs_.fonts[1];
        DrawText(&picture_, f.sheet, wide.c_str(), x, y, f.cellW, f.sheetX, f.sheetY, f.advance, f.cellH);
    }
    void Icon(int cellX, int cellY, int size, int x, int y) {
        DIB4::Blit(&gs_.commonSheet, &picture_, x, y, size, size, cellX, cellY);
    }
    // What the display shows at play time t, element by element.
    void Lives(int rest) {
        Icon(240, 176, 8, 4, 120);
        Text(12, 120, Format("x%02d", rest));
    }
    void Energy(std::uint32_t t, int energy) {
        Icon(256 + 16 * static_cast<int>(t % 48 / 3), 112, 16, 0, 128);
        Text(16, 136, std::to_string(energy));
    }
    void Score(int x, std::uint32_t score) { Text(x, 0, Format("%010u", score)); }
    void Paused(std::uint32_t t, bool practice, std::uint32_t stageScore, std::uint32_t hi, std::uint32_t stageHi,
                int crystal, int medal, const char* level, int rank, int gauge) {
        if (!practice) Text(0, 8, Format("%010u", stageScore));
        Text(80, 0, Format(" Hi%010u", hi));
        Text(80, 8, Format("SHi%010u", stageHi));
        Icon(16 * static_cast<int>(t % 48 / 3), 112, 16, 44, 128);
        Text(60, 136, Format("%05d", crystal));
        DIB4::StretchBlit(&gs_.commonSheet, &picture_, 112, 136, 8, 8, 16 * static_cast<int>(t % 32 / 4), 48, 16, 16);
        Text(120, 136, Format("%04d", medal));
        Text(108, 16, level);
        Text(96, 128, Format("rank %d.%03d", rank, gauge));
    }
    bool Matches(const DIB4& screen) const {
        return std::memcmp(screen.Pixels(), picture_.Pixels(), picture_.PixelBytes()) == 0;
    }

private:
    template <class... Args>
    static std::string Format(const char* format, Args... args) {
        char line[64];
        std::snprintf(line, sizeof line, format, args...);
        return line;
    }
    GameState& gs_;
    DIB4 picture_;
};
