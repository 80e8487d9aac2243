#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/Subprocess.h"

// Tests that need a real X server run in a child of the test program under a
// private Xvfb of this size: the case that CTest runs calls RunSelfUnderXvfb
// with a filter naming the on-display cases, which skip themselves unless
// OnXvfb() says they are there.
bool OnXvfb();
// The exit status of the child, or -1 (it is killed after `seconds`).
int RunSelfUnderXvfb(const std::string& gtestFilter, int screenWidth, int screenHeight, int seconds);

// Runs an X client (xdotool, import, xwininfo). A busy X server refuses a
// connection now and then; the client is run again when that is all that
// went wrong.
ProcessResult RunXClient(const std::vector<std::string>& args, int timeoutSeconds = 20);

// The id of a visible window whose name is exactly `name`, or "" when
// there is none. xdotool's own search cannot match names outside ASCII (the
// message boxes' Japanese captions), so every window's name is compared.
std::string FindWindowByName(const std::string& name);

// A picture read back from the screen or from a file, as 0xRRGGBB, top row
// first.
struct RgbCapture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
// A binary PPM ("P6", width, height, maximum 255, then RGB bytes), as
// ImageMagick writes it to "ppm:-"; empty when the bytes are not one.
RgbCapture ParsePpm(const std::string& bytes);
