#pragma once

struct SDL_Window;

// The X11 window behind an SDL window, or 0 (kept apart from the tests: the
// X11 headers define names that clash with GoogleTest's).
unsigned long X11WindowId(SDL_Window* window);
