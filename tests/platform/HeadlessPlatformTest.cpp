// The headless backend as a frame loop uses it: messages drained before the
// frame's keyboard read, scripted keys by frame, pictures kept in memory.
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test gets a new fixture, so the script's frame count, the window and the kept pictures
// start afresh.
class Headless : public ::testing::Test {
protected:
    // Must stay the first member: the two references below are bound to parts of it, and members
    // are initialised in the order they are declared.
    HeadlessPlatform platform;
    PlatformWindow& window = platform.Window();
    HeadlessScript& script = platform.Script();

    // A failed ASSERT here returns from Open alone; the calling test carries on.
    void Open() {
        ASSERT_TRUE(window.Create());
        window.SetClientSize(640, 576);
        window.CentreOnPrimaryDisplay();
        window.Show();
    }

    // One pass of a frame loop: all waiting messages, then the keyboard.
    std::vector<WindowMessage> Pass(std::uint8_t (&keys)[VirtualKey::kCount]) {
        std::vector<WindowMessage> got;
        WindowMessage m;
        while (window.PeekMessage(m)) got.push_back(m);
        // This read ends the script's frame, so eight passes bring Frame() to 8. Reading before
        // the messages are drained would hand a frame's messages to the wrong pass.
        platform.Keyboard().Read(keys);
        return got;
    }
};

TEST_F(Headless, InstallsItselfForItsLifetime) {
    EXPECT_EQ(Platform::Current(), &platform);
    {
        HeadlessPlatform inner;
        EXPECT_EQ(Platform::Current(), &inner);
    }
    // The inner platform does not put the outer one back when it goes; the current platform is
    // then null.
    EXPECT_EQ(Platform::Current(), nullptr);
}

TEST_F(Headless, ScriptedMessagesAndKeysArriveInTheirFrame) {
    Open();
    // The arguments are key, first frame and number of frames: Z is down in frames 2, 3 and 4.
    script.PressKey('Z', 2, 3);
    script.PressKey(VirtualKey::LMenu, 4, 2);
    script.PressKey(VirtualKey::Return, 5);
    WindowMessage close;
    close.type = WindowMessageType::Close;
    script.PostAt(6, close);

    std::uint8_t keys[VirtualKey::kCount];
    std::vector<std::vector<WindowMessage>> passes;
    std::vector<int> zHeld, altHeld;
    for (int frame = 0; frame < 8; ++frame) {
        passes.push_back(Pass(keys));
        // A held key has its top bit set, so the shift gives 1 or 0.
        zHeld.push_back(keys['Z'] >> 7);
        // Both codes must be down together: pressing the left Alt has to show as the general Alt
        // key too.
        altHeld.push_back((keys[VirtualKey::LMenu] & keys[VirtualKey::Menu]) >> 7);
    }
    EXPECT_EQ(zHeld, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(altHeld, (std::vector<int>{0, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(script.Frame(), 8u);

    // Picks the key codes of one message type out of a pass. For types without a key just the
    // number of results matters.
    auto only = [](const std::vector<WindowMessage>& ms, WindowMessageType type) {
        std::vector<std::uint32_t> codes;
        for (const WindowMessage& m : ms)
            if (m.type == type) codes.push_back(m.virtualKey);
        return codes;
    };
    EXPECT_EQ(only(passes[2], WindowMessageType::KeyDown), std::vector<std::uint32_t>{'Z'});
    // Alt itself, then Enter while Alt is held, are system keys (Alt+Enter).
    EXPECT_EQ(only(passes[4], WindowMessageType::SysKeyDown), std::vector<std::uint32_t>{VirtualKey::Menu});
    EXPECT_EQ(only(passes[5], WindowMessageType::SysKeyDown), std::vector<std::uint32_t>{VirtualKey::Return});
    EXPECT_EQ(only(passes[6], WindowMessageType::Close).size(), 1u);
    EXPECT_TRUE(only(passes[7], WindowMessageType::Close).empty());
}

TEST_F(Headless, PaintComesLastAndQuitAfterDestroy) {
    Open();
    WindowMessage m;
    ASSERT_TRUE(window.PeekMessage(m));
    EXPECT_EQ(m.type, WindowMessageType::Paint) << "showing asks for a paint";
    EXPECT_FALSE(window.PeekMessage(m));
    window.Invalidate();
    window.Invalidate();
    ASSERT_TRUE(window.PeekMessage(m));
    EXPECT_EQ(m.type, WindowMessageType::Paint);
    EXPECT_FALSE(window.PeekMessage(m)) << "one paint for any number of invalidations";

    window.Destroy();
    EXPECT_FALSE(window.Exists());
    ASSERT_TRUE(window.PeekMessage(m));
    EXPECT_EQ(m.type, WindowMessageType::Destroy);
    window.PostQuit();
    // Asks for a paint after the window is gone, so that the last check can show that none is
    // delivered.
    window.Invalidate();
    ASSERT_TRUE(window.PeekMessage(m));
    EXPECT_EQ(m.type, WindowMessageType::Quit);
    EXPECT_FALSE(window.PeekMessage(m)) << "no paint for a destroyed window";
}

TEST_F(Headless, AnInactiveWindowStillLetsTheScriptGoOn) {
    Open();
    WindowMessage off, on;
    off.type = on.type = WindowMessageType::Activate;
    off.active = false;
    on.active = true;
    script.PostAt(1, off);
    script.PostAt(5, on);
    std::uint8_t keys[VirtualKey::kCount];
    // This pass is frame 0, which has no message yet.
    Pass(keys);
    Pass(keys);  // frame 1 deactivates
    EXPECT_FALSE(window.IsActive());
    // No frame runs, but idle polls count until the window is active again.
    WindowMessage m;
    int polls = 0;
    // After two passes the script stands at frame 2, and polls that find no message must carry it
    // to 5, where the activation waits. The limit of 100 makes a stalled script fail the test
    // instead of hanging it.
    while (!window.IsActive() && polls < 100) {
        while (window.PeekMessage(m)) {
        }
        ++polls;
    }
    EXPECT_TRUE(window.IsActive());
    EXPECT_EQ(script.Frame(), 5u);
}

TEST_F(Headless, PresentKeepsTopDownPicturesAndWhereTheyWent) {
    HeadlessWindow& screen = platform.Screen();
    Open();
    // Bottom-up input: row 0 is the bottom line.
    std::vector<std::uint32_t> pixels(160 * 144);
    // Marks the first pixel of each row with the row's number, which is enough to see the order of
    // the lines.
    for (int row = 0; row < 144; ++row) pixels[row * 160] = static_cast<std::uint32_t>(row);
    int seen = 0;
    screen.OnPresent([&](const PresentedFrame&) { ++seen; });
    ASSERT_TRUE(window.Present(pixels.data(), 160, 144));
    const PresentedFrame& f = screen.Frames().back();
    EXPECT_EQ(f.pixels[0], 143u) << "the top line was the last row";
    EXPECT_EQ(f.pixels[143 * 160], 0u);
    // 640 x 576 is exactly four times 160 x 144, so there is no border.
    EXPECT_EQ(f.picture, (PixelRect{0, 0, 640, 576}));

    window.SetClientSize(100, 100);
    ASSERT_TRUE(window.Present(pixels.data(), 160, 144));
    // A client area smaller than the picture does not shrink it. It is centred at full size and
    // overhangs: (100 - 160) / 2 = -30 and (100 - 144) / 2 = -22.
    EXPECT_EQ(screen.Frames().back().picture, (PixelRect{-30, -22, 160, 144}));

    ASSERT_TRUE(window.EnterFullscreen());
    EXPECT_EQ(window.ClientRect().width, 640);
    EXPECT_EQ(window.ClientRect().height, 480);
    ASSERT_TRUE(window.Present(pixels.data(), 160, 144));
    // In 640 x 480 the picture is drawn at three times its size, 480 x 432, since four times would
    // need 576 lines. The margins are (640 - 480) / 2 = 80 and (480 - 432) / 2 = 24.
    EXPECT_EQ(screen.Frames().back().picture, (PixelRect{80, 24, 480, 432}));
    window.LeaveFullscreen();
    EXPECT_EQ(window.ClientRect().width, 100);

    EXPECT_FALSE(window.Present(nullptr, 160, 144));
    EXPECT_FALSE(window.Present(pixels.data(), 0, 144));
    // The two refused calls neither reach the callback nor raise the count.
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(screen.PresentCount(), 3u);
}

TEST(HeadlessOptions, DesktopFullScreenAndKeptFrameLimit) {
    HeadlessPlatform::Options options;
    // Without this mode full screen takes the desktop's size, 1920 x 1080 here.
    options.window.has640x480Mode = false;
    options.window.keptFrames = 2;
    HeadlessPlatform platform(options);
    PlatformWindow& window = platform.Window();
    ASSERT_TRUE(window.Create());
    ASSERT_TRUE(window.EnterFullscreen());
    std::vector<std::uint32_t> pixels(160 * 144);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.Present(pixels.data(), 160, 144));
    const auto& frames = platform.Screen().Frames();
    // Three pictures were presented and the limit is two, so the oldest was dropped.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.back().drawableWidth, 1920);
    // This is the 640 x 480 layout enlarged by 1080 / 480 = 2.25: 480 x 432 becomes 1080 x 972.
    // Centring gives (1920 - 1080) / 2 = 420 and (1080 - 972) / 2 = 54.
    EXPECT_EQ(frames.back().picture, (PixelRect{420, 54, 1080, 972}));
}

TEST_F(Headless, PlacementIsClampedToTheDisplayAndKeptThroughFullScreen) {
    Open();
    WindowPlacement p;
    ASSERT_TRUE(window.GetPlacement(p));
    EXPECT_EQ(p.normalPosition.left, (1920 - 640) / 2);
    EXPECT_EQ(p.normalPosition.right - p.normalPosition.left, 640);

    // Lies wholly off the left edge. The window is moved to x = 0 with its 320 x 288 size kept.
    p.normalPosition = {-5000, 200, -5000 + 320, 200 + 288};
    ASSERT_TRUE(window.SetPlacement(p));
    EXPECT_EQ(window.ClientRect(), (PixelRect{0, 200, 320, 288}));
    EXPECT_FALSE(window.SetPlacement(WindowPlacement{})) << "an empty record is not applied";
    EXPECT_EQ(window.ClientRect(), (PixelRect{0, 200, 320, 288}));
    p.normalPosition = {300, 100, 301, 101};
    ASSERT_TRUE(window.SetPlacement(p));
    EXPECT_EQ(window.ClientRect(), (PixelRect{300, 100, 160, 144})) << "1 x 1 grows to the picture";

    ASSERT_TRUE(window.EnterFullscreen());
    ASSERT_TRUE(window.GetPlacement(p));
    EXPECT_EQ(p.normalPosition.right - p.normalPosition.left, 160) << "the windowed place";
}

TEST_F(Headless, ScriptedJoysticksAnswerFromTheirFrame) {
    HeadlessJoysticks& pads = platform.Pads();
    JoystickCaps caps;
    caps.hasPov = true;
    // The arguments are the frame and then the slot. Keyboard reads advance the frame, so each
    // event shows after the read that reaches it.
    pads.PlugAt(1, 3, caps);
    JoystickPosition moved;
    moved.x = 0;
    moved.buttons = 0x4;
    pads.SetPositionAt(2, 3, moved);
    pads.UnplugAt(3, 3);

    JoystickPosition p;
    std::uint8_t keys[VirtualKey::kCount];
    EXPECT_EQ(pads.DeviceCount(), JoystickDevices::kSlots);
    EXPECT_FALSE(pads.GetPosition(3, p));
    platform.Keyboard().Read(keys);  // frame 1
    ASSERT_TRUE(pads.GetPosition(3, p));
    // A pad with no scripted position rests at the middle of its axis, with the POV centred.
    EXPECT_EQ(p.x, 32767u);
    EXPECT_EQ(p.pov, JoystickPosition::kPovCentred);
    ASSERT_TRUE(pads.GetCaps(3, caps));
    EXPECT_TRUE(caps.hasPov);
    platform.Keyboard().Read(keys);  // frame 2
    ASSERT_TRUE(pads.GetPosition(3, p));
    EXPECT_EQ(p.x, 0u);
    EXPECT_EQ(p.buttons, 0x4u);
    platform.Keyboard().Read(keys);  // frame 3
    EXPECT_FALSE(pads.GetPosition(3, p));
    // Slots count from 0, so kSlots is the first number out of range.
    EXPECT_FALSE(pads.GetPosition(JoystickDevices::kSlots, p));
}

TEST(VirtualClock, MovesOnlyWhenUsedAndGivesACalendarTime) {
    LocalTime start;
    start.year = 2011;
    start.month = 12;
    start.day = 31;
    start.hour = 23;
    start.minute = 59;
    start.second = 59;
    start.millisecond = 990;
    // With a read step of 0, reading the counter does not move the time; Sleep does.
    VirtualClock clock(0, start);
    EXPECT_EQ(clock.Counter(), 0);
    EXPECT_EQ(clock.Frequency(), 1000000000);
    clock.Sleep(25);
    EXPECT_EQ(clock.Milliseconds(), 25u);
    EXPECT_EQ(clock.SleepCalls(), 1u);
    // 23:59:59.990 plus 25 ms passes midnight by 15 ms and carries through day, month and year.
    const LocalTime t = clock.Now();
    EXPECT_EQ(t.year, 2012);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.millisecond, 15);
    // With a read step, a spinning reader reaches any deadline.
    VirtualClock spinning(1000);
    std::int64_t now = 0;
    int reads = 0;
    // Every read adds 1000 before it returns, so the first gives 1000 and the thousandth gives
    // 1000000, which ends the loop.
    while (now < 1000000) {
        now = spinning.Counter();
        ++reads;
    }
    EXPECT_EQ(reads, 1000);
}

}  // namespace
