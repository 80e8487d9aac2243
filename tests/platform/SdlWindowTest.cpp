// The SDL window on a real X server. The case that CTest runs starts a
// private Xvfb through xvfb-run and runs the on-display cases in a child
// process there; those cases skip themselves anywhere else.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "X11WindowId.h"
#include "support/Subprocess.h"
#include "support/Xvfb.h"
#include "platform/Platform.h"
#include "platform/PresentLayout.h"
#include "platform/SdlPlatform.h"
#include "platform/VirtualKey.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int kScreenW = 1280;
constexpr int kScreenH = 1024;
constexpr int kWidth = 160;
constexpr int kHeight = 144;

// Runs an X tool against the test's display with a hard time-out.
int RunTool(std::vector<std::string> args) { return RunXClient(args, 10).status; }

TEST(SdlWindowX11, OnDisplayCasesPassUnderXvfb) {
    if (OnXvfb()) GTEST_SKIP() << "already on the display";
    EXPECT_EQ(RunSelfUnderXvfb("SdlWindowOnDisplay.*", kScreenW, kScreenH, 90), 0);
}

// A picture in which every pixel differs from its neighbours, in the game's
// layout: bottom-up rows of blue, green, red, unused.
struct Pattern {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight);
    Pattern() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels[(kHeight - 1 - y) * kWidth + x] = Colour(x, y);
    }
    static std::uint32_t Colour(int x, int y) {
        return (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(y) << 8) |
               static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF);
    }
};

// The window's contents as the X server holds them.
using Capture = RgbCapture;

class SdlWindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnXvfb()) GTEST_SKIP() << "runs under Xvfb only";
        ASSERT_TRUE(StartSdlPlatform()) << SDL_GetError();
        window_ = static_cast<SdlWindow*>(&Platform::Current()->Window());
        ASSERT_TRUE(window_->Create());
    }
    void TearDown() override { ShutdownSdlPlatform(); }

    std::vector<WindowMessage> Pump(int ms) {
        std::vector<WindowMessage> got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            WindowMessage m;
            while (window_->PeekMessage(m)) got.push_back(m);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return got;
    }

    // Handles messages until one satisfies `seen`, for at most two seconds.
    template <class Pred>
    bool PumpUntil(Pred seen) {
        for (int i = 0; i < 100; ++i) {
            for (const WindowMessage& m : Pump(20))
                if (seen(m)) return true;
        }
        return false;
    }

    void OpenAtScale(int scale) {
        window_->SetClientSize(kWidth * scale, kHeight * scale);
        window_->CentreOnPrimaryDisplay();
        window_->Show();
        for (int i = 0; i < 100 && !window_->IsActive(); ++i) Pump(20);
    }

    // Presents as the game does, once per frame: the first frame after a
    // resize may still be drawn at the old size by the GL driver.
    void PresentFrames(const Pattern& pattern) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(window_->Present(pattern.pixels.data(), kWidth, kHeight));
            Pump(30);
        }
        Pump(100);
    }

    Capture Grab() {
        const std::string id = std::to_string(X11WindowId(window_->Native()));
        const ProcessResult grabbed = RunXClient({"import", "-window", id, "-depth", "8", "ppm:-"}, 10);
        EXPECT_EQ(grabbed.status, 0);
        const Capture c = ParsePpm(grabbed.out);
        EXPECT_FALSE(c.pixels.empty()) << "not a binary PPM of 8-bit colours";
        return c;
    }

    // Every pixel of the capture is the pattern scaled into `r`, black around.
    static int Mismatches(const Capture& c, const PixelRect& r) {
        int bad = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                const std::uint32_t want =
                    inside ? Pattern::Colour((x - r.x) * kWidth / r.width, (y - r.y) * kHeight / r.height) : 0;
                bad += c.At(x, y) != want;
            }
        return bad;
    }

    SdlWindow* window_ = nullptr;
};

TEST_F(SdlWindowOnDisplay, OpensWithA640By576ClientAreaAndTheFocus) {
    OpenAtScale(4);
    EXPECT_TRUE(window_->IsActive());
    const PixelRect r = window_->ClientRect();
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 576);
    // Centred on the 1280 x 1024 screen (no window manager, no frame).
    EXPECT_EQ(r.x, (kScreenW - 640) / 2);
    EXPECT_EQ(r.y, (kScreenH - 576) / 2);
    PresentFrames(Pattern{});
    const Capture c = Grab();
    EXPECT_EQ(c.width, 640);
    EXPECT_EQ(c.height, 576);
}

TEST_F(SdlWindowOnDisplay, PresentedPatternReadsBackAtEachWholeScale) {
    const Pattern pattern;
    for (int scale : {1, 2, 4}) {
        SCOPED_TRACE(scale);
        OpenAtScale(scale);
        PresentFrames(pattern);
        const Capture c = Grab();
        ASSERT_EQ(c.width, kWidth * scale);
        ASSERT_EQ(c.height, kHeight * scale);
        EXPECT_EQ(Mismatches(c, {0, 0, kWidth * scale, kHeight * scale}), 0);
    }
    // A client area between scales takes the smaller one, centred on black.
    window_->SetClientSize(400, 300);
    PresentFrames(pattern);
    const Capture c = Grab();
    ASSERT_EQ(c.width, 400);
    EXPECT_EQ(Mismatches(c, {40, 6, 320, 288}), 0);
}

TEST_F(SdlWindowOnDisplay, KeysArriveAsTheirVirtualKeyCodes) {
    OpenAtScale(4);
    ASSERT_TRUE(window_->IsActive());
    const std::string id = std::to_string(X11WindowId(window_->Native()));
    struct Case {
        const char* keys;
        WindowMessageType type;
        std::uint32_t code;
    };
    const Case cases[] = {
        {"z", WindowMessageType::KeyDown, 'Z'},
        {"Left", WindowMessageType::KeyDown, VirtualKey::Left},
        {"Escape", WindowMessageType::KeyDown, VirtualKey::Escape},
        {"F5", WindowMessageType::KeyDown, VirtualKey::F5},
        {"alt+Return", WindowMessageType::SysKeyDown, VirtualKey::Return},
        {"alt+F4", WindowMessageType::SysKeyDown, VirtualKey::F4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys);
        Pump(20);
        ASSERT_EQ(RunTool({"xdotool", "key", "--window", id, k.keys}), 0);
        EXPECT_TRUE(PumpUntil([&](const WindowMessage& m) { return m.type == k.type && m.virtualKey == k.code; }));
    }
    // While held, the keyboard state shows the sided and the generic code.
    ASSERT_EQ(RunTool({"xdotool", "keydown", "--window", id, "x", "Shift_R"}), 0);
    EXPECT_TRUE(PumpUntil([](const WindowMessage& m) { return m.virtualKey == VirtualKey::Shift; }));
    std::uint8_t state[VirtualKey::kCount];
    Platform::Current()->Keyboard().Read(state);
    EXPECT_EQ(state['X'], 0x80);
    EXPECT_EQ(state[VirtualKey::RShift], 0x80);
    EXPECT_EQ(state[VirtualKey::Shift], 0x80);
    ASSERT_EQ(RunTool({"xdotool", "keyup", "--window", id, "x", "Shift_R"}), 0);
    for (int i = 0; i < 100; ++i) {
        Pump(20);
        Platform::Current()->Keyboard().Read(state);
        if (state['X'] == 0 && state[VirtualKey::Shift] == 0) break;
    }
    EXPECT_EQ(state['X'], 0);
    EXPECT_EQ(state[VirtualKey::Shift], 0);
}

TEST_F(SdlWindowOnDisplay, FullScreenReportsThe640By480ScreenAndGoesBack) {
    // Xvfb has no 640 x 480 mode, so this is the desktop kind. Without a
    // window manager nothing resizes the window, so only the window's own
    // account is checked here; the picture's place is the layout's rule.
    OpenAtScale(4);
    const PixelRect before = window_->ClientRect();
    ASSERT_TRUE(window_->EnterFullscreen());
    EXPECT_TRUE(window_->IsFullscreen());
    EXPECT_EQ(window_->ClientRect().width, 640);
    EXPECT_EQ(window_->ClientRect().height, 480);
    PresentFrames(Pattern{});
    window_->LeaveFullscreen();
    Pump(200);
    EXPECT_FALSE(window_->IsFullscreen());
    EXPECT_EQ(window_->ClientRect(), before);
}

TEST_F(SdlWindowOnDisplay, PlacementRoundTripsAndStaysOnTheScreen) {
    OpenAtScale(2);
    WindowPlacement p;
    ASSERT_TRUE(window_->GetPlacement(p));
    EXPECT_EQ(p.showCmd, WindowPlacement::kShowNormal);
    const PixelRect r = window_->ClientRect();
    EXPECT_EQ(p.normalPosition.left, r.x);
    EXPECT_EQ(p.normalPosition.right - p.normalPosition.left, 320);
    EXPECT_EQ(p.normalPosition.bottom - p.normalPosition.top, 288);

    // A place saved on a larger desktop comes back inside this one, at its size.
    p.normalPosition = {3000, 2000, 3000 + 640, 2000 + 576};
    ASSERT_TRUE(window_->SetPlacement(p));
    Pump(200);
    EXPECT_EQ(window_->ClientRect(), (PixelRect{kScreenW - 640, kScreenH - 576, 640, 576}));
}

}  // namespace
