#pragma once

// The SDL2 backend, without SDL in sight of the game.
//
// StartSdlPlatform initialises video, events and joysticks, installs the
// backend as Platform::Current() and registers its shutdown with std::atexit.
// Call it before the first GameState::Instance(): the game state is a
// function-local static, and exit-time work runs in reverse order of
// registration, so a shutdown registered first runs after the game state's
// destructor, which still releases input and sound through this layer.
//
// False when SDL cannot start, or starts only on a driver that shows nothing
// (offscreen, dummy) which SDL_VIDEODRIVER did not ask for: no display.
// Nothing is installed then.
// Starting twice returns the state of the first start.
bool StartSdlPlatform();

// Closes every device and the window and shuts the SDL subsystems down that
// the start opened (audio keeps its own). Runs at exit; calling it earlier
// is allowed and makes the exit-time call do nothing.
void ShutdownSdlPlatform();
