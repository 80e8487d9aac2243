/*
 * Finds a font file through fontconfig, opens it with SDL_ttf at a size that fits a given line
 * height, and draws text with it. FindJapaneseFont picks the file, TtfFont::Open turns it into a
 * sized font, and TtfFont::Render makes the ARGB surface that both ways of drawing start from.
 * BlitText puts that surface on another SDL surface, while SdlFont::Draw blends it by hand into a
 * bare pixel buffer whose bottom row comes first. Surfaces returned by Render belong to the
 * caller, and each drawing path frees its own.
 */
#include "platform/sdl/SdlFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

namespace {
// Faces to fall back on, in order, when the named one writes no Japanese.
constexpr const char* kJapaneseFamilies[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP",
                                             "VL Gothic", "TakaoGothic", "sans-serif"};
// Characters every face the game uses must have: kana and the kanji of its
// menus.
constexpr FcChar32 kProbe[] = {0x3042, 0x30B7, 0x8868, 0x7D42};

// The character set stays the property of the pattern, so it is not released here. A font without
// one counts as unable to write Japanese.
bool WritesJapanese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) {
        return false;
    }
    return std::all_of(std::begin(kProbe), std::end(kProbe),
                       [&](FcChar32 c) { return FcCharSetHasChar(chars, c) == FcTrue; });
}
}  // namespace

bool FindJapaneseFont(std::string_view family, bool bold, FontFile& out) {
    if (FcInit() != FcTrue) {
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return false;
    }
    const std::string named(family);
    // Fontconfig prefers families in the order they are added, so the requested one goes in ahead
    // of the fallbacks. An empty name leaves just the fallbacks.
    if (!named.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(named.c_str()));
    }
    for (const char* f : kJapaneseFamilies) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f));
    }
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to come before the sort, which expects a pattern already completed
    // by the configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Gives the candidates ordered from closest match to furthest, so the first one in the loop
    // that passes the probe is the best usable face. FcFalse keeps fonts in the list even if
    // earlier ones already cover their characters.
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    bool found = false;
    for (int i = 0; fonts != nullptr && i < fonts->nfont && !found; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !WritesJapanese(font)) {
            continue;
        }
        int index = 0, weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        // The path must be copied now: file points into the font set, which is destroyed below.
        out.path = reinterpret_cast<const char*>(file);
        out.index = index;
        out.bold = weight >= FC_WEIGHT_BOLD;
        found = true;
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return found;
}

std::unique_ptr<TtfFont> TtfFont::Open(std::string_view family, int cellHeight, bool bold) {
    FontFile file;
    // TTF_Init stands last so that the earlier failures leave nothing to undo. Once it has
    // succeeded, exactly one TTF_Quit must follow, either on the failed open below or in the
    // destructor.
    if (cellHeight <= 0 || !FindJapaneseFont(family, bold, file) || TTF_Init() != 0) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), cellHeight, file.index);
    if (font == nullptr) {
        TTF_Quit();
        return nullptr;
    }
    // A point size gives an em, a Windows height the whole line: shrink the
    // size until the line fits the cell.
    for (int size = cellHeight; size > 1 && TTF_FontHeight(font) > cellHeight; --size) {
        // For a cell of 16 the font opens at 16, then tries 15, 14 and so on while its line is too
        // high. Size 1 is the floor, even if the line is still higher than the cell.
        TTF_SetFontSize(font, size - 1);
    }
    // A face that is bold already must not get the style as well, or its strokes would be
    // thickened twice.
    if (bold && !file.bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return std::unique_ptr<TtfFont>(new TtfFont(font));
}

TtfFont::~TtfFont() {
    // The font has to be closed while SDL_ttf is still running, as TTF_Quit may end the last use
    // of it.
    TTF_CloseFont(font_);
    TTF_Quit();
}

int TtfFont::Width(std::string_view utf8) const {
    if (utf8.empty()) {
        return 0;
    }
    // A string_view need not end in a zero byte, which SDL_ttf relies on, hence the copy.
    const std::string text(utf8);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font_, text.c_str(), &w, &h) == 0 ? w : 0;
}

SDL_Surface* TtfFont::Render(std::string_view utf8, SDL_Color colour) const {
    if (utf8.empty()) {
        return nullptr;
    }
    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), colour);
    if (rendered == nullptr) {
        return nullptr;
    }
    // Fixes the pixel layout, since SdlFont::Draw reads each pixel as a 32-bit value with its
    // alpha in the top byte.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return argb;
}

void BlitText(SDL_Surface* surface, const TtfFont& font, std::string_view utf8, int x, int y, SDL_Color colour) {
    SDL_Surface* t = font.Render(utf8, colour);
    if (t == nullptr) {
        return;
    }
    // With blending on, the transparent parts of the text surface leave the background as it was.
    SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect at{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, surface, &at);
    SDL_FreeSurface(t);
}

void FillRgb(SDL_Surface* surface, int x, int y, int width, int height, Uint32 rgb) {
    const SDL_Rect r{x, y, width, height};
    SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

namespace {
// Weighted mean of each colour channel, where adding 127 rounds to the nearest value: over 200,
// under 100 and alpha 128 give (25600 + 12700 + 127) / 255 = 150. The top byte of the result is 0.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t u = (under >> shift) & 0xFF;
        const std::uint32_t o = (over >> shift) & 0xFF;
        out |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

class SdlFont final : public PlatformFont {
public:
    explicit SdlFont(std::unique_ptr<TtfFont> font) : font_(std::move(font)) {}

    void Draw(std::uint32_t* pixels, int width, int height, int x, int y, std::string_view utf8,
              std::uint32_t colour) override {
        if (pixels == nullptr || width <= 0 || height <= 0) {
            return;
        }
        // Rendered in white because only the alpha is used below; the colour itself comes from the
        // argument.
        SDL_Surface* text = font_->Render(utf8, SDL_Color{255, 255, 255, 255});
        if (text == nullptr) {
            return;
        }
        if (SDL_LockSurface(text) == 0) {
            const std::uint32_t rgb = colour & 0xFFFFFF;
            for (int ty = 0; ty < text->h; ++ty) {
                const int py = y + ty;
                if (py < 0 || py >= height) {
                    continue;
                }
                const auto* src = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(text->pixels) + static_cast<std::ptrdiff_t>(ty) * text->pitch);
                // y counts down from the top but the buffer starts with its bottom row: at height
                // 480, py 0 is row 479.
                std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(height - 1 - py) * width;
                for (int tx = 0; tx < text->w; ++tx) {
                    const int px = x + tx;
                    const std::uint32_t alpha = src[tx] >> 24;
                    if (px >= 0 && px < width && alpha != 0) {
                        // Leaves the top byte of the destination pixel as it was. Pixels outside
                        // the buffer are skipped, so text may hang over any edge.
                        row[px] = (row[px] & 0xFF000000u) | Blend(row[px] & 0xFFFFFF, rgb, alpha);
                    }
                }
            }
            SDL_UnlockSurface(text);
        }
        SDL_FreeSurface(text);
    }

private:
    std::unique_ptr<TtfFont> font_;
};
}  // namespace

std::unique_ptr<PlatformFont> SdlFonts::Open(std::string_view face, int cellHeight, bool bold) {
    std::unique_ptr<TtfFont> font = TtfFont::Open(face, cellHeight, bold);
    if (font == nullptr) {
        return nullptr;
    }
    return std::make_unique<SdlFont>(std::move(font));
}
