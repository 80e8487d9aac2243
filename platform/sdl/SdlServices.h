#pragma once

#include "platform/PlatformDialogs.h"
#include "platform/PlatformShell.h"

class SdlWindow;

// SDL's message boxes, over the game's window when asked to be; a box SDL
// cannot show goes to the standard error (see PlatformDialogs.h).
class SdlDialogs final : public PlatformDialogs {
public:
    explicit SdlDialogs(SdlWindow& window) : window_(window) {}
    MessageAnswer Show(const MessageBoxRequest& request) override;

private:
    SdlWindow& window_;
};

// SDL_OpenURL: the desktop's handler for the URL, started without a shell.
class SdlShell final : public PlatformShell {
public:
    bool OpenUrl(const std::string& url) override;
};
