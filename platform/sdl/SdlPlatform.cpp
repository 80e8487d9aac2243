#include "platform/SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/Platform.h"
#include "platform/SystemClock.h"
#include "platform/sdl/SdlJoysticks.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlKeyboard.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SdlVideoDriver.h"
#include "platform/sdl/SdlWindow.h"

namespace {
// Audio is not among them: the sound device starts and stops on its own.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK;
constexpr int kStartAttempts = 10;
constexpr Uint32 kStartRetryMs = 50;

class SdlPlatform final : public Platform {
public:
    PlatformWindow& Window() override { return window_; }
    PlatformClock& Clock() override { return clock_; }
    KeyboardDevice& Keyboard() override { return keyboard_; }
    JoystickDevices& Joysticks() override { return joysticks_; }
    PlatformDialogs& Dialogs() override { return dialogs_; }
    PlatformShell& Shell() override { return shell_; }
    PlatformFonts& Fonts() override { return fonts_; }

private:
    SdlWindow window_;
    SdlDialogs dialogs_{window_};
    SdlShell shell_;
    SdlFonts fonts_;
    SystemClock clock_;
    SdlKeyboard keyboard_;
    SdlJoysticks joysticks_;
};

SdlPlatform* g_platform = nullptr;
bool g_shutdownRegistered = false;

void SetHints() {
    // The game leaves full screen itself when it loses the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Closing the window is the game's decision (it writes "save" first).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
    // Pacing is the game's own; pixels stay square.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Device state stays true even while another window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}
}  // namespace

bool StartSdlPlatform() {
    if (g_platform != nullptr) {
        return true;
    }
    SetHints();
    // An X server that is busy accepting other clients refuses a connection
    // now and then (the connect finds its queue full); a few short retries
    // ride that out instead of ending the game at its start.
    bool started = false;
    for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
        if (attempt > 0) {
            SDL_Delay(kStartRetryMs);
        }
        started = SDL_InitSubSystem(kSubsystems) == 0;
    }
    if (!started) {
        return false;
    }
    // Where no display answers, SDL falls back on a driver that draws into
    // memory, and the game would run unseen for ever.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (CurrentVideoDriverShowsNothing() &&
        (asked == nullptr || driver == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    // X11 shows a window's own surface through shared memory, far cheaper
    // than the renderer SDL would otherwise put behind it (see
    // SdlPresenter). Other systems may have no such surface of their own.
    if (driver != nullptr && std::string_view(driver) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    g_platform = new SdlPlatform;
    Platform::SetCurrent(g_platform);
    // Registered now, before the game state exists, so that it runs after
    // the game state's destructor at exit (see SdlPlatform.h).
    if (!g_shutdownRegistered) {
        g_shutdownRegistered = std::atexit(ShutdownSdlPlatform) == 0;
    }
    return true;
}

void ShutdownSdlPlatform() {
    if (g_platform == nullptr) {
        return;
    }
    if (Platform::Current() == g_platform) {
        Platform::SetCurrent(nullptr);
    }
    delete g_platform;
    g_platform = nullptr;
    SDL_QuitSubSystem(kSubsystems);
}
