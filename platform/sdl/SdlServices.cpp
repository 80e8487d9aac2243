#include "platform/sdl/SdlServices.h"

#include <SDL.h>

#include "platform/sdl/SdlWindow.h"

namespace {
Uint32 IconFlags(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return SDL_MESSAGEBOX_ERROR;
        case MessageIcon::Question:
        case MessageIcon::Information:
            return SDL_MESSAGEBOX_INFORMATION;
        case MessageIcon::None:
            break;
    }
    return 0;
}

enum ButtonId { kOk = 1, kYes = 2, kNo = 3 };

// Button texts stay ASCII: a system whose message boxes lack a Japanese font
// still shows which button is which.
constexpr SDL_MessageBoxButtonData kOkButtons[] = {
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kOk, "OK"},
};
constexpr SDL_MessageBoxButtonData kYesNoButtons[] = {
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
    {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
};
}  // namespace

MessageAnswer SdlDialogs::Show(const MessageBoxRequest& request) {
    const bool yesNo = request.buttons == MessageButtons::YesNo;
    SDL_MessageBoxData box{};
    box.flags = IconFlags(request.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = request.ownedByWindow && !window_.IsFullscreen() ? window_.Native() : nullptr;
    box.title = request.caption.c_str();
    box.message = request.text.c_str();
    box.numbuttons = yesNo ? 2 : 1;
    box.buttons = yesNo ? kYesNoButtons : kOkButtons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        return ReportOnStandardError(request);
    }
    if (!yesNo) {
        return MessageAnswer::Ok;
    }
    // Closing the box without a button is no consent.
    return pressed == kYes ? MessageAnswer::Yes : MessageAnswer::No;
}

bool SdlShell::OpenUrl(const std::string& url) { return !url.empty() && SDL_OpenURL(url.c_str()) == 0; }
