/*
 * Shows a message box through SdlMessageBox, or hands the request to ReportOnStandardError when no
 * box gave an answer, so Show returns an answer either way. It also opens URLs.
 */
#include "platform/sdl/SdlServices.h"

#include <SDL.h>

#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlVideoDriver.h"
#include "platform/sdl/SdlWindow.h"

MessageAnswer SdlDialogs::Show(const MessageBoxRequest& request) {
    const std::optional<MessageAnswer> answer = ShowOwnBox(request);
    return answer ? *answer : ReportOnStandardError(request);
}

std::optional<MessageAnswer> SdlDialogs::ShowOwnBox(const MessageBoxRequest& request) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || CurrentVideoDriverShowsNothing()) {
        return std::nullopt;
    }
    if (!fontTried_) {
        // Set before the attempt, so that a font that fails to open is not looked for again at
        // each box.
        fontTried_ = true;
        font_ = TtfFont::Open(SdlMenuBar::kFace, SdlMessageBox::kLineHeight, false);
    }
    if (font_ == nullptr) {
        return std::nullopt;
    }
    // Without an owner, as when the window is hidden or full screen, Run centres the box on the
    // primary display.
    SDL_Window* owner = request.ownedByWindow && !window_.IsFullscreen() && window_.IsVisible() ? window_.Native()
                                                                                                 : nullptr;
    SdlMessageBox::Hooks hooks;
    hooks.repaintOwner = [this] { window_.Repaint(); };
    hooks.forward = [this](SDL_Event& e) { window_.HoldEvent(e); };
    return SdlMessageBox::Run(request, *font_, owner, hooks);
}

bool SdlShell::OpenUrl(const std::string& url) { return !url.empty() && SDL_OpenURL(url.c_str()) == 0; }
