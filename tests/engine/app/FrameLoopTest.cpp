// A frame loop as the application runs one, on the headless platform: the
// pump handles every waiting message, then the pacing waits, then a frame
// reads the keyboard into the input filter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Config.h"
#include "engine/app/FPSControlHigh.h"
#include "engine/app/FrameRateCounter.h"
#include "engine/input/Input.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

struct Loop {
    HeadlessPlatform platform;
    PlatformWindow& window = platform.Window();
    FPSControlHigh pacing{platform.Clock(), 0.75};
    FrameRateCounter rate;
    KeyboardState keyboard;
    JoystickList joysticks;
    Config config;
    InputEx input;
    std::vector<std::uint32_t> backBuffer = std::vector<std::uint32_t>(160 * 144);
    std::vector<std::uint32_t> rates;
    std::vector<std::uint32_t> button1;
    int frames = 0;

    bool Pump() {
        window.Invalidate();
        for (;;) {
            WindowMessage m;
            if (window.PeekMessage(m)) {
                switch (m.type) {
                    case WindowMessageType::Quit:
                        return false;
                    case WindowMessageType::Paint:
                        window.Present(backBuffer.data(), 160, 144);
                        break;
                    case WindowMessageType::KeyDown:
                        if (m.virtualKey == VirtualKey::Escape) window.Destroy();
                        break;
                    case WindowMessageType::Destroy:
                        window.PostQuit();
                        break;
                    default:
                        break;
                }
            } else if (!window.IsActive()) {
                platform.Clock().Sleep(100);
            } else {
                pacing.Wait();
                rate.Count(pacing.LastTime());
                return true;
            }
        }
    }

    void Run() {
        window.Create();
        window.SetClientSize(640, 576);
        window.Show();
        joysticks.Enumerate();
        pacing.SetFPS(60);
        while (Pump()) {
            keyboard.Update();
            joysticks.Poll();
            input.Update(MapInputByte(joysticks, config, keyboard));
            button1.push_back(input.counters[InputCounter::Button1]);
            rates.push_back(rate.Rate());
            backBuffer[0] = static_cast<std::uint32_t>(frames++);
        }
    }
};

TEST(FrameLoop, RunsAtSixtyFramesPerSecondOfVirtualTimeUntilEscape) {
    Loop loop;
    loop.platform.Script().PressKey('Z', 100, 3);
    loop.platform.Script().PressKey(VirtualKey::Escape, 180);
    loop.Run();

    EXPECT_EQ(loop.frames, 180) << "Esc arrives in the pump before frame 180";
    // Three seconds of frames at 60 per second.
    EXPECT_NEAR(static_cast<double>(loop.platform.VirtualTime().Nanoseconds()) / 1e9, 3.0, 0.01);
    for (std::size_t i = 72; i < loop.rates.size(); ++i) {
        EXPECT_GE(loop.rates[i], 59u) << i;
        EXPECT_LE(loop.rates[i], 61u) << i;
    }
    // Z held on frames 100 to 102: the filter reads 0, 1, 2.
    EXPECT_EQ(loop.button1[99], 0u);
    EXPECT_EQ(loop.button1[100], 0u);
    EXPECT_EQ(loop.button1[101], 1u);
    EXPECT_EQ(loop.button1[102], 2u);
    EXPECT_EQ(loop.button1[103], 0u);
    // Every pass presented the frame drawn in the pass before, except the
    // last, whose Esc came before its paint and destroyed the window.
    const auto& kept = loop.platform.Screen().Frames();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().pixels[143 * 160], 178u);
    EXPECT_EQ(loop.platform.Screen().PresentCount(), 180u);
}

}  // namespace
