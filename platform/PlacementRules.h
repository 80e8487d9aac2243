#pragma once

#include <cstdint>
#include <vector>

#include "platform/PixelRect.h"
#include "platform/WindowPlacement.h"

// The placement record keeps the window's normal rectangle: its outer
// rectangle on the screen, the window manager's frame and the menu bar
// included, as Windows keeps it. Where the window manager reports no frame
// (or none is known yet) the frame counts as zero.

// Largest window side a stored placement may ask for.
inline constexpr int kMaxWindowExtent = 16384;

// The normal rectangle of a stored placement; false when it is empty, turned
// inside out or absurdly large (a damaged or foreign "save").
bool RectFromPlacement(const WindowPlacement& placement, PixelRect& out);

WindowPlacement PlacementFromRect(const PixelRect& normal, std::uint32_t showCmd);

// The frame a window manager puts around a window, in pixels.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const WindowFrame&) const = default;
};

// The outer rectangle of a window whose client area is `client`, with the
// menu bar of `barHeight` above the client area inside the frame.
PixelRect OuterFromClient(const PixelRect& client, const WindowFrame& frame, int barHeight);

// The client area inside a stored outer rectangle, never smaller than
// minWidth x minHeight (a damaged or foreign record can hold 1 x 1): the
// top-left corner stays, a client area too small grows right and down.
// The bar's height depends on the client width (the menu wraps).
template <class BarHeightForWidth>
PixelRect ClientFromOuter(const PixelRect& outer, const WindowFrame& frame, BarHeightForWidth barHeight,
                          int minWidth, int minHeight) {
    PixelRect client;
    client.x = outer.x + frame.left;
    client.width = outer.width - frame.left - frame.right;
    if (client.width < minWidth) {
        client.width = minWidth;
    }
    const int bar = barHeight(client.width);
    client.y = outer.y + frame.top + bar;
    client.height = outer.height - frame.top - frame.bottom - bar;
    if (client.height < minHeight) {
        client.height = minHeight;
    }
    return client;
}

// Moves (and if need be shrinks) a window rectangle so that it lies within
// one display: the display it overlaps most, or the first (primary) display
// when it overlaps none. With no display known the rectangle is kept.
PixelRect ClampToDisplays(const PixelRect& rect, const std::vector<PixelRect>& displays);
