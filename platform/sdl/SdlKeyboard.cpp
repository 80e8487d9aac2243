/*
 * Fills the keyboard state from SDL's scancode array with Num Lock applied, or with zeros while
 * the video subsystem is down.
 */
#include "platform/sdl/SdlKeyboard.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/SdlKeyMap.h"

void SdlKeyboard::Read(std::uint8_t (&state)[VirtualKey::kCount]) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        std::memset(state, 0, sizeof state);
        return;
    }
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    FillKeyboardState(down, count, (SDL_GetModState() & KMOD_NUM) != 0, state);
}
