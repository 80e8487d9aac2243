#include <csignal>
#include <cstdio>

#include "engine/app/Main.h"
#include "platform/SdlPlatform.h"
#include "platform/audio/AudioOutput.h"

int main() {
    // A write past a file-size limit then fails like one to a full disk,
    // which every writer handles, instead of ending the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    // Both before the game state is first built (see SdlPlatform.h).
    if (!StartSdlPlatform()) {
        std::fputs("Corvane: no display: no X11 or Wayland display could be opened (DISPLAY and "
                   "WAYLAND_DISPLAY name the one to use).\n",
                   stderr);
        return 1;
    }
    // Without a sound device the game goes on silently.
    AudioOutput::Start(AudioBackendKind::Sdl);
    Main app;
    return app.Run();
}
