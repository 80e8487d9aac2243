#pragma once

#include <SDL.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlacementRules.h"
#include "platform/PlatformWindow.h"
#include "platform/sdl/SdlMenuBar.h"
#include "platform/sdl/SdlPresenter.h"

// The game window over SDL: one SDL window, shown by its SdlPresenter, vsync
// off (the frame pacing is the game's own). With a menu, the SDL window is
// the menu bar's height taller than the client area, and the bar is drawn
// above the picture.
class SdlWindow final : public PlatformWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() override { DestroyNative(); }

    bool Create() override;
    bool Exists() const override { return window_ != nullptr; }
    void Destroy() override;

    void SetCaption(std::string_view utf8) override;
    void SetClientSize(int width, int height) override;
    PixelRect ClientRect() const override;
    void MoveTo(int x, int y) override;
    void CentreOnPrimaryDisplay() override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    bool IsActive() const override;

    bool EnterFullscreen() override;
    void LeaveFullscreen() override;
    bool IsFullscreen() const override { return fullscreen_; }

    void AcceptDroppedFiles(bool accept) override;
    void SetMenu(const MenuBar* menu) override;

    void Invalidate() override { invalid_ = true; }
    bool PeekMessage(WindowMessage& out) override;
    void PostQuit() override { quitPosted_ = true; }

    bool Present(const std::uint32_t* pixels, int width, int height) override;

    bool GetPlacement(WindowPlacement& out) override;
    bool SetPlacement(const WindowPlacement& placement) override;

    // The native window, for tests that look at it from outside.
    SDL_Window* Native() const { return window_; }
    // The menu bar's geometry, for tests that click it; null without a bar.
    const MenuLayout* MenuGeometry() const { return menuBar_.Layout(); }
    // The bar's height now (0 in full screen or without a menu).
    int MenuBarHeight() const;
    // How the picture is shown, for tests.
    SdlPresenter::Path PresentPath() const { return presenter_.Chosen(); }

    // For modal loops of other windows (the menu, message boxes): draws the
    // last picture and the bar again, and keeps an event of this window as
    // a message for later.
    void Repaint() { Redraw(); }
    void HoldEvent(SDL_Event& event);

private:
    bool Translate(SDL_Event& event, WindowMessage& out);
    bool ForThisWindow(Uint32 windowId) const;
    void DestroyNative();
    bool EnterDisplayMode640x480();
    // The bar's height for a window of this width, unless in full screen.
    int BarHeightFor(int width) const;
    // Sets the window so that its client area is this rectangle.
    void PlaceClient(const PixelRect& client);
    // Draws the last picture and the bar again and shows them.
    void Redraw();
    bool TrackMenu(int x, int y, WindowMessage& out);
    // The window manager's frame, as last seen while the window was shown.
    WindowFrame Frame();

    SDL_Window* window_ = nullptr;

    std::deque<WindowMessage> queue_;
    bool invalid_ = false;
    bool quitPosted_ = false;
    bool acceptDrops_ = false;
    bool inDrop_ = false;
    std::vector<std::string> dropped_;

    bool fullscreen_ = false;
    PixelRect windowedRect_{};  // the client area to go back to

    WindowFrame frame_{};
    std::optional<PixelRect> pendingOuter_;  // placed while hidden, with pendingFrame_
    WindowFrame pendingFrame_{};

    SdlMenuBar menuBar_;
    SdlPresenter presenter_;
};
