#pragma once

#include "platform/Platform.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessScript.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/VirtualClock.h"

// The platform without a display: a virtual clock, scripted keys, joysticks
// and window messages, presented pictures kept in memory, and message boxes,
// opened URLs and written texts recorded. It installs
// itself as Platform::Current() for its lifetime. A program that builds the
// game state must create it first (for instance as a static constructed
// before GameState::Instance()), so that it outlives the game state.
class HeadlessPlatform final : public Platform {
public:
    struct Options {
        HeadlessWindow::Options window;
        std::int64_t clockReadStepNs = 1000;
        LocalTime clockStart = VirtualClock::DefaultStart();
    };

    HeadlessPlatform() : HeadlessPlatform(Options{}) {}
    explicit HeadlessPlatform(Options options);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
    ~HeadlessPlatform() override;

    PlatformWindow& Window() override { return window_; }
    PlatformClock& Clock() override { return clock_; }
    KeyboardDevice& Keyboard() override { return keyboard_; }
    JoystickDevices& Joysticks() override { return joysticks_; }
    PlatformDialogs& Dialogs() override { return dialogs_; }
    PlatformShell& Shell() override { return shell_; }
    PlatformFonts& Fonts() override { return fonts_; }

    HeadlessScript& Script() { return script_; }
    HeadlessWindow& Screen() { return window_; }
    VirtualClock& VirtualTime() { return clock_; }
    HeadlessJoysticks& Pads() { return joysticks_; }
    HeadlessDialogs& MessageBoxes() { return dialogs_; }
    HeadlessShell& Desktop() { return shell_; }
    HeadlessFonts& TextFonts() { return fonts_; }

private:
    HeadlessScript script_;
    VirtualClock clock_;
    HeadlessKeyboard keyboard_;
    HeadlessJoysticks joysticks_;
    HeadlessWindow window_;
    HeadlessDialogs dialogs_;
    HeadlessShell shell_;
    HeadlessFonts fonts_;
};
