#pragma once

#include <string>

#include "engine/image/DIB.h"
#include "platform/PlatformClock.h"

// Writes the image as an 8-bit RGB PNG, its top row first. The file appears
// only once it is complete: a failure returns false and leaves no file of
// that name behind (an older one stays as it was).
bool WritePngScreenshot(const std::string& path, const DIB* image);

// "capYYYYMMDD_hhmmss_mmm.png" of the local time.
std::string ScreenshotName(const LocalTime& time);
