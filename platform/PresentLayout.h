#pragma once

#include "platform/PixelRect.h"

// The largest whole scale of the source that fits the area (at least 1),
// centred; offsets are halved toward zero, so a picture larger than the area
// is cropped equally on both sides.
PixelRect WholeScaleRect(int areaWidth, int areaHeight, int sourceWidth, int sourceHeight);

// The largest rectangle of the logical aspect that fits the area, centred:
// how a fixed-size full-screen picture is shown on a display of another size.
PixelRect FitRect(int areaWidth, int areaHeight, int logicalWidth, int logicalHeight);

// Maps a rectangle given in logical coordinates into the fitted rectangle.
PixelRect MapRect(const PixelRect& logicalRect, int logicalWidth, int logicalHeight,
                    const PixelRect& fitted);

// Full screen always shows the picture of a 640 x 480 screen: a real
// 640 x 480 display mode shows it as it is, a desktop of another size shows
// that screen fitted and centred.
inline constexpr int kFullscreenWidth = 640;
inline constexpr int kFullscreenHeight = 480;
PixelRect FullscreenPictureRect(int drawableWidth, int drawableHeight, int sourceWidth,
                                int sourceHeight);
