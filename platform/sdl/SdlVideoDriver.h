#pragma once

#include <SDL.h>

#include <cstring>

// SDL's video drivers that draw into memory only: with one of them the game
// would run where nobody sees it, and a message box would wait for an
// answer nobody can give. They serve only when SDL_VIDEODRIVER names them.
inline bool VideoDriverShowsNothing(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

inline bool CurrentVideoDriverShowsNothing() { return VideoDriverShowsNothing(SDL_GetCurrentVideoDriver()); }
