/*
 * Simulates a window in plain fields, so that the game's message loop and drawing can run with no
 * display. Two rectangles carry the geometry: client_ is the current one, and windowed_ takes over
 * as the remembered one during full screen, when moves and resizes go there until LeaveFullscreen
 * copies it back. PeekMessage merges the window's own queue, the script's due messages and the
 * pending quit and paint flags in a fixed order. Present copies a picture, works out where it
 * would land on the screen and hands it to the callback and the history.
 */
#include "platform/headless/HeadlessWindow.h"

#include <algorithm>
#include <utility>

#include "platform/PlacementRules.h"
#include "platform/PresentLayout.h"

HeadlessWindow::HeadlessWindow(HeadlessScript& script, Options options)
    : script_(script), options_(std::move(options)) {}

bool HeadlessWindow::Create() {
    // On a window that already exists this changes nothing. The menu, the drop setting and the
    // kept frames are not reset even for a new one.
    if (!exists_) {
        exists_ = true;
        visible_ = false;
        active_ = false;
        fullscreen_ = false;
        client_ = {64, 64, kDefaultClientWidth, kDefaultClientHeight};
        caption_.clear();
        queue_.clear();
        quitPosted_ = false;
        invalid_ = false;
    }
    return true;
}

void HeadlessWindow::Destroy() {
    if (!exists_) {
        return;
    }
    exists_ = visible_ = active_ = fullscreen_ = false;
    invalid_ = false;
    WindowMessage m;
    m.type = WindowMessageType::Destroy;
    // Goes into queue_ because PeekMessage hands that out without checking exists_; the same
    // message from the script would be swallowed once the window is gone.
    queue_.push_back(std::move(m));
}

void HeadlessWindow::SetClientSize(int width, int height) {
    PixelRect& r = fullscreen_ ? windowed_ : client_;
    // A width of 0 or less becomes 1, so the client area never gets empty here.
    r.width = std::clamp(width, 1, kMaxWindowExtent);
    r.height = std::clamp(height, 1, kMaxWindowExtent);
    invalid_ = true;
}

PixelRect HeadlessWindow::ClientRect() const {
    if (!exists_) {
        return {};
    }
    if (fullscreen_) {
        return {client_.x, client_.y, kFullscreenWidth, kFullscreenHeight};
    }
    return client_;
}

void HeadlessWindow::MoveTo(int x, int y) {
    PixelRect& r = fullscreen_ ? windowed_ : client_;
    r.x = x;
    r.y = y;
}

void HeadlessWindow::CentreOnPrimaryDisplay() {
    if (options_.displays.empty()) {
        return;
    }
    const PixelRect& screen = options_.displays.front();
    const PixelRect& r = fullscreen_ ? windowed_ : client_;
    // On a 1920x1080 display at (0, 0), a 640x480 window lands at (640, 300). In full screen both
    // the size used and the position set are those of windowed_.
    MoveTo(screen.x + (screen.width - r.width) / 2, screen.y + (screen.height - r.height) / 2);
}

void HeadlessWindow::Show() {
    if (exists_) {
        visible_ = true;
        active_ = true;
        invalid_ = true;
    }
}

bool HeadlessWindow::EnterFullscreen() {
    if (!exists_) {
        return false;
    }
    // A second call must not copy client_ again, or it would overwrite moves and resizes stored in
    // windowed_ since the first.
    if (!fullscreen_) {
        windowed_ = client_;
        fullscreen_ = true;
        visible_ = true;
        invalid_ = true;
    }
    return true;
}

void HeadlessWindow::LeaveFullscreen() {
    if (exists_ && fullscreen_) {
        fullscreen_ = false;
        client_ = windowed_;
        invalid_ = true;
    }
}

bool HeadlessWindow::PeekMessage(WindowMessage& out) {
    if (!queue_.empty()) {
        out = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }
    // Keeps taking due messages until one may be delivered; those skipped are consumed and do not
    // come back. An Activate changes active_ even when no window exists to receive it.
    while (script_.TakeDue(out)) {
        if (out.type == WindowMessageType::DropFiles && !acceptDrops_) {
            continue;
        }
        if (out.type == WindowMessageType::Activate) {
            active_ = out.active;
        }
        if (exists_ || out.type == WindowMessageType::Quit) {
            return true;
        }
    }
    // The quit and paint flags are looked at only when nothing else is waiting, quit first. As
    // each is a flag, several requests give one message.
    if (quitPosted_) {
        quitPosted_ = false;
        out = WindowMessage{};
        out.type = WindowMessageType::Quit;
        return true;
    }
    if (invalid_ && exists_) {
        invalid_ = false;
        out = WindowMessage{};
        out.type = WindowMessageType::Paint;
        return true;
    }
    // Only an empty poll gets here. IsActive is also false for a hidden or destroyed window, so
    // script time moves on in those states too.
    if (!IsActive()) {
        script_.AdvanceFrame();
    }
    return false;
}

PixelRect HeadlessWindow::Drawable() const {
    if (fullscreen_ && !options_.has640x480Mode && !options_.displays.empty()) {
        const PixelRect& d = options_.displays.front();
        return {0, 0, d.width, d.height};
    }
    const PixelRect c = ClientRect();
    return {0, 0, c.width, c.height};
}

bool HeadlessWindow::Present(const std::uint32_t* pixels, int width, int height) {
    if (!exists_ || pixels == nullptr || width <= 0 || height <= 0 || width > kMaxWindowExtent ||
        height > kMaxWindowExtent) {
        return false;
    }
    PresentedFrame f;
    f.frame = script_.Frame();
    f.width = width;
    f.height = height;
    f.pixels.resize(static_cast<std::size_t>(width) * height);
    // The source has its bottom row first, so rows are copied in reverse: at height 480, output
    // row 0 comes from source row 479.
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels + static_cast<std::size_t>(height - 1 - y) * width, width,
                    f.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    const PixelRect d = Drawable();
    f.drawableWidth = d.width;
    f.drawableHeight = d.height;
    f.picture = fullscreen_ ? FullscreenPictureRect(d.width, d.height, width, height)
                            : WholeScaleRect(d.width, d.height, width, height);
    ++presentCount_;
    // The callback must run before the frame is moved into frames_, which would leave it without
    // its pixels.
    if (onPresent_) {
        onPresent_(f);
    }
    if (options_.keptFrames > 0) {
        // Makes room by dropping the oldest picture first, so the count stays within keptFrames.
        if (frames_.size() >= options_.keptFrames) {
            frames_.pop_front();
        }
        frames_.push_back(std::move(f));
    }
    return true;
}

bool HeadlessWindow::GetPlacement(WindowPlacement& out) {
    if (!exists_) {
        return false;
    }
    out = PlacementFromRect(fullscreen_ ? windowed_ : client_, WindowPlacement::kShowNormal);
    return true;
}

bool HeadlessWindow::SetPlacement(const WindowPlacement& placement) {
    PixelRect rect;
    if (!exists_ || !RectFromPlacement(placement, rect)) {
        return false;
    }
    // No frame and no menu bar: the outer rectangle is the client area.
    const auto noBar = [](int) { return 0; };
    rect = ClientFromOuter(rect, WindowFrame{}, noBar, kDefaultClientWidth, kDefaultClientHeight);
    (fullscreen_ ? windowed_ : client_) = ClampToDisplays(rect, options_.displays);
    invalid_ = true;
    return true;
}
