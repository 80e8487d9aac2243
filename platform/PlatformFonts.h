#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

// A text font of the system, for what the game writes with the system's
// text functions rather than its bitmap fonts (the frame-rate overlay).
class PlatformFont {
public:
    virtual ~PlatformFont() = default;
    // Draws UTF-8 text with its cell's top-left at (x, y) into a 32-bit
    // picture stored bottom-up (0xXXRRGGBB), on a transparent background,
    // clipped to the picture.
    virtual void Draw(std::uint32_t* pixels, int width, int height, int x, int y,
                      std::string_view utf8, std::uint32_t colour) = 0;
};

class PlatformFonts {
public:
    virtual ~PlatformFonts() = default;
    // A font of the face, or the system's Japanese-capable face when it has
    // none by that name, `cellHeight` pixels from top to bottom of a line.
    // Null when no font can be had.
    virtual std::unique_ptr<PlatformFont> Open(std::string_view face, int cellHeight, bool bold) = 0;
};
