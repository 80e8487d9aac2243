#pragma once

#include <string>
#include <vector>

// Drops files on an X window the way a file manager does, through the XDND
// protocol (kept apart from the tests: the X11 headers define names that
// clash with GoogleTest's). The window's top-left on the screen is where
// the pointer is said to be, plus (x, y). True once the target has taken
// the drop and said it is finished.
bool DropFilesOnWindow(unsigned long window, int x, int y, const std::vector<std::string>& paths);
