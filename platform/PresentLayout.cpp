/*
 * Works out where a picture lands in a drawable, using integers only. Windowed layout needs just
 * the whole-scale rectangle; full screen lays the picture out on a virtual screen, fits that
 * screen to the drawable and maps the one into the other.
 */
#include "platform/PresentLayout.h"

#include <algorithm>
#include <cstdint>

PixelRect WholeScaleRect(int areaWidth, int areaHeight, int sourceWidth, int sourceHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0) {
        return {};
    }
    // The smaller ratio keeps both sides inside the area. The floor of 1 also covers an area
    // smaller than the source, where the offsets go negative: 100 for a source of 160 gives -30.
    const int scale = std::max(1, std::min(areaWidth / sourceWidth, areaHeight / sourceHeight));
    PixelRect r;
    r.width = sourceWidth * scale;
    r.height = sourceHeight * scale;
    r.x = (areaWidth - r.width) / 2;
    r.y = (areaHeight - r.height) / 2;
    return r;
}

PixelRect FitRect(int areaWidth, int areaHeight, int logicalWidth, int logicalHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
        return {};
    }
    PixelRect r;
    // Compare areaWidth / areaHeight with logicalWidth / logicalHeight exactly.
    if (static_cast<std::int64_t>(areaWidth) * logicalHeight >=
        static_cast<std::int64_t>(areaHeight) * logicalWidth) {
        // The area is at least as wide as the logical shape, so height limits and bars fall left
        // and right.
        r.height = areaHeight;
        r.width = static_cast<int>(static_cast<std::int64_t>(areaHeight) * logicalWidth / logicalHeight);
    } else {
        r.width = areaWidth;
        r.height = static_cast<int>(static_cast<std::int64_t>(areaWidth) * logicalHeight / logicalWidth);
    }
    r.x = (areaWidth - r.width) / 2;
    r.y = (areaHeight - r.height) / 2;
    return r;
}

PixelRect MapRect(const PixelRect& logicalRect, int logicalWidth, int logicalHeight,
                    const PixelRect& fitted) {
    if (logicalWidth <= 0 || logicalHeight <= 0) {
        return {};
    }
    auto mapX = [&](int x) {
        return fitted.x + static_cast<int>(static_cast<std::int64_t>(x) * fitted.width / logicalWidth);
    };
    auto mapY = [&](int y) {
        return fitted.y + static_cast<int>(static_cast<std::int64_t>(y) * fitted.height / logicalHeight);
    };
    PixelRect r;
    r.x = mapX(logicalRect.x);
    r.y = mapY(logicalRect.y);
    // Both edges are mapped and then subtracted, so rectangles that touch before mapping still
    // touch after rounding.
    r.width = mapX(logicalRect.x + logicalRect.width) - r.x;
    r.height = mapY(logicalRect.y + logicalRect.height) - r.y;
    return r;
}

PixelRect FullscreenPictureRect(int drawableWidth, int drawableHeight, int sourceWidth,
                                int sourceHeight) {
    // For 160 x 144 on 1920 x 1080: scale 3 gives 480 x 432 at (80, 24), the screen fits as 1440 x
    // 1080 at x 240, and the result is 1080 x 972 at (420, 54).
    const PixelRect picture =
        WholeScaleRect(kFullscreenWidth, kFullscreenHeight, sourceWidth, sourceHeight);
    const PixelRect screen = FitRect(drawableWidth, drawableHeight, kFullscreenWidth, kFullscreenHeight);
    return MapRect(picture, kFullscreenWidth, kFullscreenHeight, screen);
}
