#pragma once

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/PlatformWindow.h"

// The game window over SDL: one SDL window with a renderer and a streaming
// texture of the picture, vsync off (the frame pacing is the game's own).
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

    void Invalidate() override { invalid_ = true; }
    bool PeekMessage(WindowMessage& out) override;
    void PostQuit() override { quitPosted_ = true; }

    bool Present(const std::uint32_t* pixels, int width, int height) override;

    bool GetPlacement(WindowPlacement& out) override;
    bool SetPlacement(const WindowPlacement& placement) override;

    // The native window, for tests that look at it from outside.
    SDL_Window* Native() const { return window_; }

private:
    bool Translate(SDL_Event& event, WindowMessage& out);
    bool ForThisWindow(Uint32 windowId) const;
    void DestroyNative();
    bool EnsureTexture(int width, int height);
    bool EnterDisplayMode640x480();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;

    std::deque<WindowMessage> queue_;
    bool invalid_ = false;
    bool quitPosted_ = false;
    bool acceptDrops_ = false;
    bool inDrop_ = false;
    std::vector<std::string> dropped_;

    bool fullscreen_ = false;
    PixelRect windowedRect_{};  // the client area to go back to
};
