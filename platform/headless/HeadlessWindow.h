#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/PlatformWindow.h"
#include "platform/headless/HeadlessScript.h"

// One presented picture, kept in memory.
struct PresentedFrame {
    std::uint64_t frame = 0;  // the script frame it was presented in
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // top-down rows, as on screen
    PixelRect picture;                  // where it went in the drawable
    int drawableWidth = 0, drawableHeight = 0;
};

// A window without a display: it keeps its state, takes its messages from
// the script and keeps the last presented pictures.
class HeadlessWindow final : public PlatformWindow {
public:
    struct Options {
        std::vector<PixelRect> displays{{0, 0, 1920, 1080}};  // the first is primary
        bool has640x480Mode = true;  // else full screen fills the primary display
        std::size_t keptFrames = 60;
    };

    HeadlessWindow(HeadlessScript& script, Options options);

    bool Create() override;
    bool Exists() const override { return exists_; }
    void Destroy() override;

    void SetCaption(std::string_view utf8) override { caption_.assign(utf8); }
    void SetClientSize(int width, int height) override;
    PixelRect ClientRect() const override;
    void MoveTo(int x, int y) override;
    void CentreOnPrimaryDisplay() override;
    void Show() override;
    void Hide() override { visible_ = false; }
    bool IsVisible() const override { return exists_ && visible_; }
    bool IsActive() const override { return exists_ && visible_ && active_; }

    bool EnterFullscreen() override;
    void LeaveFullscreen() override;
    bool IsFullscreen() const override { return fullscreen_; }

    void AcceptDroppedFiles(bool accept) override { acceptDrops_ = accept; }
    void SetMenu(const MenuBar* menu) override { menu_ = menu; }

    void Invalidate() override { invalid_ = true; }
    bool PeekMessage(WindowMessage& out) override;
    void PostQuit() override { quitPosted_ = true; }

    bool Present(const std::uint32_t* pixels, int width, int height) override;

    bool GetPlacement(WindowPlacement& out) override;
    bool SetPlacement(const WindowPlacement& placement) override;

    // What a test or tool looks at.
    const std::string& Caption() const { return caption_; }
    bool AcceptsDroppedFiles() const { return acceptDrops_; }
    const MenuBar* Menu() const { return menu_; }
    // The menu bar is shown while the window has one and is not full screen.
    bool MenuShown() const { return menu_ != nullptr && !fullscreen_; }
    const std::deque<PresentedFrame>& Frames() const { return frames_; }
    std::uint64_t PresentCount() const { return presentCount_; }
    // Called with every presented picture, kept or not.
    void OnPresent(std::function<void(const PresentedFrame&)> callback) { onPresent_ = std::move(callback); }

private:
    PixelRect Drawable() const;

    HeadlessScript& script_;
    Options options_;
    bool exists_ = false;
    bool visible_ = false;
    bool active_ = false;
    bool fullscreen_ = false;
    bool acceptDrops_ = false;
    bool invalid_ = false;
    bool quitPosted_ = false;
    const MenuBar* menu_ = nullptr;
    std::string caption_;
    PixelRect client_{64, 64, kDefaultClientWidth, kDefaultClientHeight};
    PixelRect windowed_{};
    std::deque<WindowMessage> queue_;
    std::deque<PresentedFrame> frames_;
    std::uint64_t presentCount_ = 0;
    std::function<void(const PresentedFrame&)> onPresent_;
};
