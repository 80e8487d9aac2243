/*
 * Carries out window operations on an SDL window and turns SDL events into WindowMessages, which
 * the caller fetches one at a time with PeekMessage. Callers give positions and sizes for the
 * client area, which lies below the self-drawn menu bar; the SDL window is taller by the bar's
 * height, and the code converts between the two. In full screen the bar takes no height, and
 * windowedRect_ holds the client rectangle to return to. Changes that call for drawing set
 * invalid_, which PeekMessage reports as Paint; Present hands over pixels, and Redraw draws them
 * through the presenter.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/PlacementRules.h"
#include "platform/PresentLayout.h"
#include "platform/VirtualKey.h"
#include "platform/sdl/SdlKeyMap.h"

namespace {
std::vector<PixelRect> UsableDisplayBounds() {
    std::vector<PixelRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        // The usable bounds leave out task bars and the like; the full bounds stand in when SDL
        // cannot tell them. A display that gives neither is skipped, and an error count below zero
        // yields an empty list.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) {
            displays.push_back({r.x, r.y, r.w, r.h});
        }
    }
    return displays;
}

WindowMessage Message(WindowMessageType type) {
    WindowMessage m;
    m.type = type;
    return m;
}
}  // namespace

bool SdlWindow::Create() {
    if (window_ != nullptr) {
        return true;
    }
    // Made hidden, so that it can be sized and placed before Show.
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               kDefaultClientWidth, kDefaultClientHeight,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        return false;
    }
    if (!presenter_.Attach(window_)) {
        DestroyNative();
        return false;
    }
    // The game takes no text: no input method may compose over it.
    SDL_StopTextInput();
    AcceptDroppedFiles(acceptDrops_);
    // Messages left from an earlier window are dropped here, an unread Destroy among them.
    queue_.clear();
    quitPosted_ = false;
    invalid_ = false;
    return true;
}

void SdlWindow::DestroyNative() {
    // The order matters: the bar lets go of its texture while the presenter's renderer still
    // exists, and the presenter lets go of the window before SDL destroys it. The cursor is shown
    // again because EnterFullscreen hid it.
    menuBar_.ReleaseTexture();
    if (fullscreen_) {
        SDL_ShowCursor(SDL_ENABLE);
        fullscreen_ = false;
    }
    presenter_.Detach();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void SdlWindow::Destroy() {
    if (window_ == nullptr) {
        return;
    }
    DestroyNative();
    invalid_ = false;
    // Queued after the window is gone; PeekMessage hands out queued messages without needing a
    // window.
    queue_.push_back(Message(WindowMessageType::Destroy));
}

void SdlWindow::SetCaption(std::string_view utf8) {
    if (window_ != nullptr) {
        const std::string caption(utf8);
        SDL_SetWindowTitle(window_, caption.c_str());
    }
}

void SdlWindow::SetClientSize(int width, int height) {
    width = std::clamp(width, 1, kMaxWindowExtent);
    height = std::clamp(height, 1, kMaxWindowExtent);
    if (fullscreen_) {
        // In full screen only the remembered rectangle changes; LeaveFullscreen applies it.
        windowedRect_.width = width;
        windowedRect_.height = height;
    } else if (window_ != nullptr) {
        SDL_SetWindowSize(window_, width, height + BarHeightFor(width));
    }
    invalid_ = true;
}

// The height the bar takes from the window now. Code that works out the windowed layout during
// full screen asks menuBar_.Height instead, since this gives 0 there.
int SdlWindow::BarHeightFor(int width) const { return fullscreen_ ? 0 : menuBar_.Height(width); }

int SdlWindow::MenuBarHeight() const {
    if (window_ == nullptr) {
        return 0;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return BarHeightFor(w);
}

// Places the window so that its client area lands on `client`: with a bar of 20 pixels, a client
// at y 100 puts the window at y 80 and makes it 20 taller. The window must exist and be out of
// full screen, or the bar counts as 0.
void SdlWindow::PlaceClient(const PixelRect& client) {
    const int bar = BarHeightFor(client.width);
    SDL_SetWindowSize(window_, client.width, client.height + bar);
    SDL_SetWindowPosition(window_, client.x, client.y - bar);
}

void SdlWindow::SetMenu(const MenuBar* menu) {
    const bool keep = window_ != nullptr && !fullscreen_;
    // Measured before the menu changes, since the new bar may have another height. Placing the
    // client again lets the window grow or shrink upwards while the picture stays where it was.
    const PixelRect client = keep ? ClientRect() : PixelRect{};
    menuBar_.SetMenu(menu);
    if (keep) {
        PlaceClient(client);
    }
    invalid_ = true;
}

PixelRect SdlWindow::ClientRect() const {
    PixelRect r;
    if (window_ == nullptr) {
        return r;
    }
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    if (fullscreen_) {
        // In full screen the client counts as the fixed full-screen size, even when the window
        // covers a larger desktop.
        r.width = kFullscreenWidth;
        r.height = kFullscreenHeight;
    } else {
        SDL_GetWindowSize(window_, &r.width, &r.height);
        const int bar = BarHeightFor(r.width);
        r.y += bar;
        r.height = std::max(0, r.height - bar);
    }
    return r;
}

void SdlWindow::MoveTo(int x, int y) {
    if (fullscreen_) {
        windowedRect_.x = x;
        windowedRect_.y = y;
    } else if (window_ != nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_SetWindowPosition(window_, x, y - BarHeightFor(w));
    }
}

void SdlWindow::CentreOnPrimaryDisplay() {
    SDL_Rect screen;
    if (window_ == nullptr || SDL_GetDisplayBounds(0, &screen) != 0) {
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
    // Centres the outer frame, then steps in by the borders and the bar to get the client's
    // corner. On a 1920x1080 display, a 640x480 client with a bar of 20, a top border of 30 and 4
    // on the other sides has a frame of 648x534, so the client goes to 640, 323. MoveTo takes the
    // bar off again, or stores the corner during full screen.
    const PixelRect client = fullscreen_ ? windowedRect_ : ClientRect();
    const int bar = menuBar_.Height(client.width);
    const int frameWidth = client.width + left + right;
    const int frameHeight = client.height + bar + top + bottom;
    MoveTo(screen.x + (screen.w - frameWidth) / 2 + left,
           screen.y + (screen.h - frameHeight) / 2 + top + bar);
}

void SdlWindow::Show() {
    if (window_ != nullptr) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        invalid_ = true;
        // The frame can be measured only now that the window is shown. If it differs from the one
        // SetPlacement reckoned with, the requested outer rectangle is placed again with the true
        // borders.
        if (pendingOuter_ && !fullscreen_ && !(Frame() == pendingFrame_)) {
            SetPlacement(PlacementFromRect(*pendingOuter_, WindowPlacement::kShowNormal));
        }
        pendingOuter_.reset();
    }
}

void SdlWindow::Hide() {
    if (window_ != nullptr) {
        SDL_HideWindow(window_);
    }
}

bool SdlWindow::IsVisible() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

bool SdlWindow::IsActive() const {
    if (window_ == nullptr) {
        return false;
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_INPUT_FOCUS) != 0 &&
           (flags & SDL_WINDOW_MINIMIZED) == 0;
}

// Picks the 640x480 mode with the highest refresh rate: of 60 and 75 Hz it takes 75, and of equal
// rates the first listed. The mode must be set before the switch to full screen, which then uses
// it. The caller makes sure that the window exists.
bool SdlWindow::EnterDisplayMode640x480() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) {
        return false;
    }
    const int modes = SDL_GetNumDisplayModes(display);
    SDL_DisplayMode best{};
    bool found = false;
    for (int i = 0; i < modes; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w == kFullscreenWidth &&
            mode.h == kFullscreenHeight && (!found || mode.refresh_rate > best.refresh_rate)) {
            best = mode;
            found = true;
        }
    }
    return found && SDL_SetWindowDisplayMode(window_, &best) == 0 &&
           SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
}

bool SdlWindow::EnterFullscreen() {
    if (window_ == nullptr) {
        return false;
    }
    if (fullscreen_) {
        return true;
    }
    // Taken before the switch, while the window still has its windowed place; it is stored only
    // once the switch has worked, so a failure leaves windowedRect_ as it was.
    const PixelRect windowed = ClientRect();
    if (!EnterDisplayMode640x480() &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        SDL_SetWindowFullscreen(window_, 0);
        return false;
    }
    windowedRect_ = windowed;
    fullscreen_ = true;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_ShowWindow(window_);
    invalid_ = true;
    return true;
}

void SdlWindow::LeaveFullscreen() {
    if (window_ == nullptr || !fullscreen_) {
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Must be cleared before PlaceClient, which would otherwise reckon without the bar.
    fullscreen_ = false;
    SDL_ShowCursor(SDL_ENABLE);
    PlaceClient(windowedRect_);
    SDL_ShowWindow(window_);
    invalid_ = true;
}

void SdlWindow::AcceptDroppedFiles(bool accept) {
    // Remembered as well as applied, because SDL's switch is not tied to a window and Create sets
    // it again from this value.
    acceptDrops_ = accept;
    SDL_EventState(SDL_DROPFILE, accept ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindow::ForThisWindow(Uint32 windowId) const {
    // Id 0 stands for an event that SDL ties to no window; it is taken as this window's.
    return window_ != nullptr && (windowId == 0 || windowId == SDL_GetWindowID(window_));
}

// Turns one SDL event into at most one message. False means there is nothing to hand out, though
// the event may still have had an effect, such as setting invalid_ or collecting a dropped file.
// `out` counts only when the result is true.
bool SdlWindow::Translate(SDL_Event& event, WindowMessage& out) {
    switch (event.type) {
        case SDL_QUIT:
            // The system asks the program to end: the same as the close box.
            if (window_ == nullptr) {
                return false;
            }
            out = Message(WindowMessageType::Close);
            return true;
        case SDL_WINDOWEVENT:
            if (!ForThisWindow(event.window.windowID)) {
                return false;
            }
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out = Message(WindowMessageType::Close);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out = Message(WindowMessageType::Activate);
                    out.active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    return true;
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // The maximise button is a request, not a new size.
                    SDL_RestoreWindow(window_);
                    out = Message(WindowMessageType::Maximize);
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    // Only marks the window: several such events in a row end in a single Paint.
                    invalid_ = true;
                    return false;
                default:
                    return false;
            }
        case SDL_KEYDOWN: {
            if (!ForThisWindow(event.key.windowID)) {
                return false;
            }
            const Uint16 mod = event.key.keysym.mod;
            const std::uint32_t code = VirtualKey::Generic(
                VirtualKeyFromScancode(event.key.keysym.scancode, (mod & KMOD_NUM) != 0));
            // A key without a virtual-key code is dropped.
            if (code == 0) {
                return false;
            }
            // Alt turns key presses into system keys, unless Ctrl is held too
            // (Ctrl+Alt is AltGr on many layouts); F10 alone is one as well.
            const bool alt = (mod & KMOD_ALT) != 0 || code == VirtualKey::Menu;
            const bool system = (alt && (mod & KMOD_CTRL) == 0) || code == VirtualKey::F10;
            out = Message(system ? WindowMessageType::SysKeyDown : WindowMessageType::KeyDown);
            out.virtualKey = code;
            out.repeat = event.key.repeat != 0;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Only a left click on the bar is handled, and full screen has no bar. The click and
            // the bar's height are both in window units, so no scaling is needed.
            if (!ForThisWindow(event.button.windowID) || event.button.button != SDL_BUTTON_LEFT ||
                fullscreen_ || event.button.y >= MenuBarHeight()) {
                return false;
            }
            return TrackMenu(event.button.x, event.button.y, out);
        case SDL_DROPBEGIN:
            inDrop_ = true;
            dropped_.clear();
            return false;
        case SDL_DROPFILE: {
            // A file that comes outside a begin/complete pair is a whole drop by itself and falls
            // through to the completion below; within a pair, files gather until SDL_DROPCOMPLETE.
            const bool single = !inDrop_;
            if (event.drop.file != nullptr) {
                if (acceptDrops_) {
                    dropped_.emplace_back(event.drop.file);
                }
                // SDL leaves freeing the name to the receiver, so this happens even when drops are
                // refused. The null keeps a later holder of the event from using the freed name.
                SDL_free(event.drop.file);
                event.drop.file = nullptr;
            }
            if (!single) {
                return false;
            }
            [[fallthrough]];
        }
        case SDL_DROPCOMPLETE:
            inDrop_ = false;
            if (!acceptDrops_ || dropped_.empty() || window_ == nullptr) {
                dropped_.clear();
                return false;
            }
            out = Message(WindowMessageType::DropFiles);
            // The swap hands over the names without copying them and leaves dropped_ empty for the
            // next drop.
            out.files.swap(dropped_);
            return true;
        case SDL_DROPTEXT:
            SDL_free(event.drop.file);
            event.drop.file = nullptr;
            return false;
        default:
            return false;
    }
}

// Takes events that arrive while a menu or message box runs its own loop. They are translated at
// once, and the messages wait in queue_ for PeekMessage.
void SdlWindow::HoldEvent(SDL_Event& event) {
    WindowMessage m;
    if (Translate(event, m)) {
        queue_.push_back(std::move(m));
    }
}

bool SdlWindow::TrackMenu(int x, int y, WindowMessage& out) {
    SdlMenuBar::Hooks hooks;
    hooks.repaintOwner = [this] { Redraw(); };
    // What happens to the window while the menu is open is kept for later.
    hooks.forward = [this](SDL_Event& e) { HoldEvent(e); };
    const std::optional<std::uint32_t> command = menuBar_.Track(window_, x, y, hooks);
    // The menu was drawn over the picture, so a Paint follows whether or not a command was chosen.
    invalid_ = true;
    if (!command) {
        return false;
    }
    out = Message(WindowMessageType::Command);
    out.command = *command;
    return true;
}

bool SdlWindow::PeekMessage(WindowMessage& out) {
    // Held messages go first, since their events were read before those still waiting in SDL's
    // queue.
    if (!queue_.empty()) {
        out = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Events that give no message are used up here, and the loop goes on to the next.
        if (Translate(event, out)) {
            return true;
        }
    }
    // Quit waits until queue and events are exhausted, and Paint comes after it, so that a burst
    // of input leads to one drawing at its end. Both flags are cleared as they are reported.
    if (quitPosted_) {
        quitPosted_ = false;
        out = Message(WindowMessageType::Quit);
        return true;
    }
    if (invalid_ && window_ != nullptr) {
        invalid_ = false;
        out = Message(WindowMessageType::Paint);
        return true;
    }
    return false;
}

bool SdlWindow::Present(const std::uint32_t* pixels, int width, int height) {
    // The sizes are checked before SetPicture, which multiplies them and reads that many pixels
    // without checks of its own.
    if (window_ == nullptr || pixels == nullptr || width <= 0 || height <= 0 || width > kMaxWindowExtent ||
        height > kMaxWindowExtent || !presenter_.SetPicture(pixels, width, height)) {
        return false;
    }
    Redraw();
    return true;
}

void SdlWindow::Redraw() {
    int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
    if (window_ == nullptr || !presenter_.OutputSize(drawableWidth, drawableHeight)) {
        return;
    }
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Drawable pixels per window unit: 1280 over 640 gives 2, and a bar of 20 units then takes 40
    // pixels. The layout below works in drawable pixels.
    const float scale = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    const int bar = static_cast<int>(static_cast<float>(BarHeightFor(windowWidth)) * scale);
    const int width = presenter_.PictureWidth(), height = presenter_.PictureHeight();
    PixelRect r = fullscreen_ ? FullscreenPictureRect(drawableWidth, drawableHeight, width, height)
                              : WholeScaleRect(drawableWidth, drawableHeight - bar, width, height);
    if (!fullscreen_) {
        // WholeScaleRect laid the picture out in the space under the bar, as if that began at 0.
        r.y += bar;
    }
    // The picture never covers the bar, even when cropped.
    const PixelRect clip{0, bar, drawableWidth, drawableHeight - bar};
    presenter_.Draw(r, clip, fullscreen_ ? nullptr : &menuBar_, windowWidth, scale);
}

// Measures the borders when the window is shown and not full screen; otherwise, or when SDL cannot
// tell, it returns the last ones measured.
WindowFrame SdlWindow::Frame() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window_ != nullptr && !fullscreen_ && IsVisible() &&
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        frame_ = {top, left, bottom, right};
    }
    return frame_;
}

bool SdlWindow::GetPlacement(WindowPlacement& out) {
    if (window_ == nullptr) {
        return false;
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    std::uint32_t show = WindowPlacement::kShowNormal;
    if ((flags & SDL_WINDOW_MINIMIZED) != 0) {
        show = WindowPlacement::kShowMinimized;
    } else if ((flags & SDL_WINDOW_MAXIMIZED) != 0) {
        show = WindowPlacement::kShowMaximized;
    }
    // During full screen the placement describes the windowed rectangle, so a restored window does
    // not come back at full-screen size.
    const PixelRect client = fullscreen_ ? windowedRect_ : ClientRect();
    out = PlacementFromRect(OuterFromClient(client, Frame(), menuBar_.Height(client.width)), show);
    return true;
}

bool SdlWindow::SetPlacement(const WindowPlacement& placement) {
    PixelRect outer;
    if (window_ == nullptr || !RectFromPlacement(placement, outer)) {
        return false;
    }
    const WindowFrame frame = Frame();
    // Passed as a function because the bar's height depends on the client's width, which
    // ClientFromOuter has yet to find.
    const auto bar = [this](int width) { return menuBar_.Height(width); };
    PixelRect client = ClientFromOuter(outer, frame, bar, kDefaultClientWidth, kDefaultClientHeight);
    // The whole window, frame and bar included, must come out on a display.
    const PixelRect onScreen =
        ClampToDisplays(OuterFromClient(client, frame, bar(client.width)), UsableDisplayBounds());
    client = ClientFromOuter(onScreen, frame, bar, kDefaultClientWidth, kDefaultClientHeight);
    // A hidden window learns its frame only once shown; Show places it again
    // then, so that the frame lands where it was.
    pendingOuter_ = IsVisible() ? std::nullopt : std::optional<PixelRect>(outer);
    pendingFrame_ = frame;
    if (fullscreen_) {
        windowedRect_ = client;
    } else {
        PlaceClient(client);
    }
    invalid_ = true;
    return true;
}
