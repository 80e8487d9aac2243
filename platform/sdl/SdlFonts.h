#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/PlatformFonts.h"

// A font file as fontconfig names it.
struct FontFile {
    std::string path;
    int index = 0;       // the face within a collection
    bool bold = false;   // the face itself is bold (else bold is synthesised)
};

// The face of that family when it can write Japanese, otherwise the
// system's best Japanese-capable face (IPA Gothic on Debian). False when
// fontconfig knows none.
bool FindJapaneseFont(std::string_view family, bool bold, FontFile& out);

// An SDL_ttf font sized so that a line is `cellHeight` pixels high, as a
// Windows font of that height is. Holds its own reference on SDL_ttf.
class TtfFont {
public:
    static std::unique_ptr<TtfFont> Open(std::string_view family, int cellHeight, bool bold);
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;
    ~TtfFont();

    int LineHeight() const { return TTF_FontHeight(font_); }
    int Width(std::string_view utf8) const;
    // Antialiased text in the colour, on a transparent ARGB8888 surface;
    // null for empty text or on failure. The caller frees it.
    SDL_Surface* Render(std::string_view utf8, SDL_Color colour) const;

private:
    explicit TtfFont(TTF_Font* font) : font_(font) {}
    TTF_Font* font_;
};

// Surface drawing shared by the menu and the message boxes: the text blended
// onto the surface with its line's top-left at (x, y), and a rectangle
// filled with a 0xRRGGBB colour.
void BlitText(SDL_Surface* surface, const TtfFont& font, std::string_view utf8, int x, int y, SDL_Color colour);
void FillRgb(SDL_Surface* surface, int x, int y, int width, int height, Uint32 rgb);

class SdlFonts final : public PlatformFonts {
public:
    std::unique_ptr<PlatformFont> Open(std::string_view face, int cellHeight, bool bold) override;
};
