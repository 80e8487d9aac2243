#pragma once

#include <memory>
#include <optional>

#include "platform/PlatformDialogs.h"
#include "platform/PlatformShell.h"
#include "platform/sdl/SdlFonts.h"

class SdlWindow;

// The game's own message boxes (SdlMessageBox), over the game's window when
// asked to be. Where none can be shown (no display anyone sees, no Japanese
// font, no window) the box goes to the standard error (see
// PlatformDialogs.h).
class SdlDialogs final : public PlatformDialogs {
public:
    explicit SdlDialogs(SdlWindow& window) : window_(window) {}
    MessageAnswer Show(const MessageBoxRequest& request) override;

private:
    std::optional<MessageAnswer> ShowOwnBox(const MessageBoxRequest& request);

    SdlWindow& window_;
    std::unique_ptr<TtfFont> font_;
    bool fontTried_ = false;
};

// SDL_OpenURL: the desktop's handler for the URL, started without a shell.
class SdlShell final : public PlatformShell {
public:
    bool OpenUrl(const std::string& url) override;
};
