#pragma once

#include <cstdint>
#include <vector>

#include "platform/PixelRect.h"
#include "platform/WindowPlacement.h"

// The placement record keeps the window's normal rectangle. On this platform
// it is the client area in screen coordinates: the decorations belong to the
// window manager and are not known before the window is first shown, and the
// game sizes its window by the client area anyway.

// Largest window side a stored placement may ask for.
inline constexpr int kMaxWindowExtent = 16384;

// The normal rectangle of a stored placement; false when it is empty, turned
// inside out or absurdly large (a damaged or foreign "save").
bool RectFromPlacement(const WindowPlacement& placement, PixelRect& out);

WindowPlacement PlacementFromRect(const PixelRect& normal, std::uint32_t showCmd);

// Moves (and if need be shrinks) a window rectangle so that it lies within
// one display: the display it overlaps most, or the first (primary) display
// when it overlaps none. With no display known the rectangle is kept.
PixelRect ClampToDisplays(const PixelRect& rect, const std::vector<PixelRect>& displays);
