#pragma once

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
