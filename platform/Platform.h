#pragma once

#include "platform/JoystickDevices.h"
#include "platform/KeyboardDevice.h"
#include "platform/PlatformDialogs.h"
#include "platform/PlatformFonts.h"
#include "platform/PlatformShell.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformWindow.h"

// One backend of the platform layer: the window, the clock, the input
// devices, message boxes, the desktop shell and the system's text fonts,
// which the game reaches through Platform::Current().
//
// Backends: the SDL one (SdlPlatform.h, started once by the program) and the
// headless one (headless/HeadlessPlatform.h, an object a test or a tool
// owns). Engine code that runs with no backend up (unit tests, the game state
// built before any start) sees no platform and reads no devices.
class Platform {
public:
    virtual ~Platform() = default;

    virtual PlatformWindow& Window() = 0;
    virtual PlatformClock& Clock() = 0;
    virtual KeyboardDevice& Keyboard() = 0;
    virtual JoystickDevices& Joysticks() = 0;
    virtual PlatformDialogs& Dialogs() = 0;
    virtual PlatformShell& Shell() = 0;
    virtual PlatformFonts& Fonts() = 0;

    // The backend in use, or null.
    static Platform* Current();
    // Installs a backend (null removes it). Backends install themselves.
    static void SetCurrent(Platform* platform);
};
