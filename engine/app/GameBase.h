#pragma once

#include <cstdint>
#include <memory>

#include "engine/image/DIB.h"
#include "engine/app/FPSControl.h"
#include "engine/app/FrameRateCounter.h"
#include "engine/app/WndBase.h"
#include "platform/Platform.h"

// The application frame: the window with its menu, keys, scaling and full
// screen, the message pump, and the loop that the game runs in. Everything
// here runs on the main thread, and messages are handled only inside
// PumpMessages, so never during a frame's update or draw.
class GameBase : public WndBase {
public:
    // The window class name of the game, which is also the name the single
    // instance is kept by.
    static constexpr const char* kClassName = "Sat Jun 18 21:12:44 2011";
    static constexpr const char* kCreationFailed = "重要なオブジェクトの生成に失敗しました。";
    static constexpr const char* kAlreadyRunning = "すでに起動しています。";
    static constexpr int kStartScale = 4;
    static constexpr double kSleepRatio = 0.75;

    // The back buffer and the pacing on the current platform (none without
    // one, which Run then reports).
    GameBase();
    ~GameBase() override;

    std::intptr_t WindowProc(PlatformWindow& window, const WindowMessage& message) override;

    // Start-up, loop and shut-down: 0 when the loop ran or the start was
    // refused (a second instance, objects that could not be made), -1 when
    // the window could not be made.
    virtual int Run();
    // The loop; the base only paces frames and shows the frame rate as the
    // caption.
    virtual int MainLoop();
    virtual void BackToTitle() = 0;
    virtual void Quit() = 0;
    virtual void SaveSettings() = 0;

    // Handles every waiting message, idles while the window is inactive and
    // then waits for the frame time. False once the loop is to end.
    bool PumpMessages();
    // Sizes the client area to 160*scale x 144*scale, centred on the primary
    // display if asked, shown or hidden.
    void SetWindowScale(bool show, int scale, bool centre);
    void EnterFullscreen();
    void LeaveFullscreen();
    // Full screen is the window's own flag, never a guess from the display.
    bool IsFullscreen() const { return window != nullptr && window->IsFullscreen(); }

    DIBSection& BackBuffer() { return backBuffer; }
    PlatformWindow* Window() const { return window; }
    const FrameRateCounter& FrameRate() const { return frameRate; }

protected:
    // "Sends" a message: hands it to the window procedure at once.
    void Send(const WindowMessage& message);
    static WindowMessage Message(WindowMessageType type);

    Platform* platform = nullptr;
    PixelRect windowRect{};
    DIBSection backBuffer;
    PlatformWindow* window = nullptr;
    std::unique_ptr<FPSControl> fpsControl;
    FrameRateCounter frameRate;
    const MenuBar* savedMenu = nullptr;

private:
    struct MessageHandler;
    struct KeyHandler;
    struct CommandHandler;
    struct ScaleCommand;
    static const MessageHandler kMessageHandlers[];
    static const KeyHandler kKeyHandlers[];
    static const KeyHandler kSysKeyHandlers[];
    static const CommandHandler kCommandHandlers[];
    static const ScaleCommand kScaleCommands[];

    void OnDestroy(const WindowMessage& message);
    void OnActivate(const WindowMessage& message);
    void OnPaint(const WindowMessage& message);
    void OnClose(const WindowMessage& message);
    void OnKeyDown(const WindowMessage& message);
    void OnSysKeyDown(const WindowMessage& message);
    void OnCommand(const WindowMessage& message);
    void OnMaximize(const WindowMessage& message);
    void OnDropFiles(const WindowMessage& message);

    void SendClose();
    void SendFullscreenToggle();
    void SendScreenshot();
    void ToggleFullscreen();
    void SwapScale();
    void TakeScreenshot();
    void OpenReplayFolder();
    void CentreWindow();
    void OpenReadme();
    // A file or folder of the game folder, by its file:// URL.
    void OpenInDesktop(const char* name);
    void ShowVersion();
    void ShowMessage(const char* text, MessageIcon icon);
};
