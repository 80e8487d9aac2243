/*
 * Runs the window and its message loop: Run checks the objects, claims the single instance,
 * creates the window and enters MainLoop, which calls PumpMessages once per frame. Messages from
 * the queue and those raised by Send both go through WindowProc, which finds the handler in a
 * table; keys and menu commands are then looked up in tables of their own. Some keys just send
 * another message, so a key and its menu entry end in the same handler. The window pointer is null
 * until Run takes it from the platform, and the scaling and full-screen methods do nothing while
 * it is.
 */
#include "engine/app/GameBase.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/CopyDroppedReplays.h"
#include "engine/app/FPSControlHigh.h"
#include "engine/app/FPSControlNormal.h"
#include "engine/image/WritePngScreenshot.h"
#include "platform/SingleInstance.h"
#include "platform/VirtualKey.h"
#include "resources/VersionDialog.h"
#include "resources/WindowMenu.h"

namespace {
constexpr int kWidth = DIBSection::kWidth;
constexpr int kHeight = DIBSection::kHeight;
constexpr const char* kReplayFolder = "replay";
constexpr const char* kReadme = "readme.txt";

// A file of the game folder (the working directory), empty when that is
// not known.
std::filesystem::path InGameFolder(const char* name) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path() : folder / name;
}
}  // namespace

// Pairs a message type with the member function that WindowProc calls on this object. A type
// missing from the table goes to the base class instead.
struct GameBase::MessageHandler {
    WindowMessageType type;
    void (GameBase::*handle)(const WindowMessage&);
};
struct GameBase::KeyHandler {
    std::uint32_t key;
    void (GameBase::*handle)();
};
struct GameBase::CommandHandler {
    std::uint32_t command;
    void (GameBase::*handle)();
};
struct GameBase::ScaleCommand {
    std::uint32_t command;
    int scale;
};

const GameBase::MessageHandler GameBase::kMessageHandlers[] = {
    {WindowMessageType::Destroy, &GameBase::OnDestroy},
    {WindowMessageType::Activate, &GameBase::OnActivate},
    {WindowMessageType::Paint, &GameBase::OnPaint},
    {WindowMessageType::Close, &GameBase::OnClose},
    {WindowMessageType::KeyDown, &GameBase::OnKeyDown},
    {WindowMessageType::SysKeyDown, &GameBase::OnSysKeyDown},
    {WindowMessageType::Command, &GameBase::OnCommand},
    {WindowMessageType::Maximize, &GameBase::OnMaximize},
    {WindowMessageType::DropFiles, &GameBase::OnDropFiles},
};

// These keys act without Alt; the system keys have their own table, so Return toggles full screen
// only when it arrives as a system key.
const GameBase::KeyHandler GameBase::kKeyHandlers[] = {
    {VirtualKey::Escape, &GameBase::SendClose},
    {VirtualKey::F1, &GameBase::SendFullscreenToggle},
    {VirtualKey::F2, &GameBase::SendScreenshot},
    {VirtualKey::F5, &GameBase::SwapScale},
};

// Alt+F4 is a close request like the close box, so "save" is written.
const GameBase::KeyHandler GameBase::kSysKeyHandlers[] = {
    {VirtualKey::Return, &GameBase::ToggleFullscreen},
    {VirtualKey::F4, &GameBase::SendClose},
};

const GameBase::CommandHandler GameBase::kCommandHandlers[] = {
    {kCommandBackToTitle, &GameBase::BackToTitle},
    {kCommandScreenshot, &GameBase::TakeScreenshot},
    {kCommandOpenReplayFolder, &GameBase::OpenReplayFolder},
    {kCommandExit, &GameBase::Quit},
    {kCommandFullscreen, &GameBase::SendFullscreenToggle},
    {kCommandCentre, &GameBase::CentreWindow},
    {kCommandReadme, &GameBase::OpenReadme},
    {kCommandVersion, &GameBase::ShowVersion},
};

const GameBase::ScaleCommand GameBase::kScaleCommands[] = {
    {kCommandScale1, 1}, {kCommandScale2, 2}, {kCommandScale4, 4}, {kCommandScale6, 6}, {kCommandScale8, 8},
};

GameBase::GameBase() : platform(Platform::Current()) {
    // Without a platform fpsControl stays null, and Run uses that to refuse the start.
    if (platform == nullptr) {
        return;
    }
    // The high-resolution counter when the platform has one that runs.
    PlatformClock& clock = platform->Clock();
    // A zero frequency would make the high-resolution pacing return from Wait at once, so such a
    // counter is passed over for the millisecond tick.
    if (clock.Counter() != 0 && clock.Frequency() > 0) {
        fpsControl = std::make_unique<FPSControlHigh>(clock, kSleepRatio);
    } else {
        fpsControl = std::make_unique<FPSControlNormal>(clock, kSleepRatio);
    }
}

GameBase::~GameBase() = default;

WindowMessage GameBase::Message(WindowMessageType type) {
    WindowMessage m;
    m.type = type;
    return m;
}

void GameBase::ShowMessage(const char* text, MessageIcon icon) {
    MessageBoxRequest r;
    r.text = text;
    r.icon = icon;
    // Run also reports a missing platform through here, so there may be no dialogs to show the
    // text with.
    if (platform != nullptr) {
        platform->Dialogs().Show(r);
    } else {
        ReportOnStandardError(r);
    }
}

int GameBase::Run() {
    // A non-null fpsControl also proves that platform is set, which is why the code below uses
    // platform without a test.
    if (!backBuffer.HasPixels() || backBuffer.Width() <= 0 || backBuffer.Height() <= 0 || fpsControl == nullptr) {
        ShowMessage(kCreationFailed, MessageIcon::Error);
        return 0;
    }
    // Held until the process ends, past the game state's teardown.
    static SingleInstance instance;
    // Only a lock held by another instance refuses the start; with any other result the game goes
    // on.
    if (instance.Acquire(kClassName) == SingleInstance::Result::HeldByOther) {
        ShowMessage(kAlreadyRunning, MessageIcon::None);
        return 0;
    }
    window = &platform->Window();
    if (!window->Create()) {
        // Cleared again so that later calls see no window rather than one that was never created.
        window = nullptr;
        return -1;
    }
    savedMenu = &WindowMenu();
    window->SetMenu(savedMenu);
    // The starting scale of 4 gives a client area of 640 x 576, sized and centred while the window
    // is hidden.
    SetWindowScale(false, kStartScale, true);
    // Read after the sizing, so it holds the starting rectangle until EnterFullscreen stores a
    // newer one.
    windowRect = window->ClientRect();
    window->AcceptDroppedFiles(true);
    MainLoop();
    return 0;
}

int GameBase::MainLoop() {
    while (PumpMessages()) {
        window->SetCaption(std::to_string(static_cast<int>(frameRate.Rate())));
    }
    return 0;
}

bool GameBase::PumpMessages() {
    if (window == nullptr) {
        return false;
    }
    // Asks for one repaint per pump, so that OnPaint can present what the last frame left in the
    // back buffer.
    window->Invalidate();
    for (;;) {
        WindowMessage m;
        // Each handled message leads back to this check, so the frame wait is reached only once
        // the queue is empty.
        if (window->PeekMessage(m)) {
            if (m.type == WindowMessageType::Quit) {
                // Left for any loop further out.
                window->PostQuit();
                return false;
            }
            WindowProc(*window, m);
            continue;
        }
        // While inactive the loop stays in here, so MainLoop does not advance and the game stands
        // still. The short sleep still lets messages be seen about ten times a second.
        if (!window->IsActive()) {
            platform->Clock().Sleep(100);
            continue;
        }
        fpsControl->Wait();
        // Must follow Wait, because LastTime is the moment that wait ended.
        frameRate.Count(fpsControl->LastTime());
        return true;
    }
}

void GameBase::Send(const WindowMessage& message) {
    // Before the window exists a sent message is dropped.
    if (window != nullptr) {
        WindowProc(*window, message);
    }
}

// The first entry with the message's type handles it, and the base class is then not called.
std::intptr_t GameBase::WindowProc(PlatformWindow& w, const WindowMessage& message) {
    for (const MessageHandler& h : kMessageHandlers) {
        if (h.type == message.type) {
            (this->*h.handle)(message);
            return 0;
        }
    }
    return WndBase::WindowProc(w, message);
}

void GameBase::OnDestroy(const WindowMessage&) {
    window->Hide();
    // The quit message this posts is what makes PumpMessages return false and ends the loop.
    window->PostQuit();
}

void GameBase::OnActivate(const WindowMessage& message) {
    // Losing the focus ends full screen; getting it back does not restore it.
    if (!message.active) {
        LeaveFullscreen();
    }
}

void GameBase::OnPaint(const WindowMessage&) {
    if (backBuffer.HasPixels()) {
        window->Present(backBuffer.Pixels(), backBuffer.Width(), backBuffer.Height());
    }
}

void GameBase::OnClose(const WindowMessage&) {
    // Full screen ends first, so the settings are saved with the window back at its normal size
    // and place. Destroy comes last, while the two steps before it can still use the window.
    LeaveFullscreen();
    SaveSettings();
    window->Destroy();
}

void GameBase::OnKeyDown(const WindowMessage& message) {
    for (const KeyHandler& h : kKeyHandlers) {
        if (h.key == message.virtualKey) {
            (this->*h.handle)();
            return;
        }
    }
}

void GameBase::OnSysKeyDown(const WindowMessage& message) {
    for (const KeyHandler& h : kSysKeyHandlers) {
        if (h.key == message.virtualKey) {
            (this->*h.handle)();
            return;
        }
    }
}

void GameBase::OnCommand(const WindowMessage& message) {
    for (const CommandHandler& h : kCommandHandlers) {
        if (h.command == message.command) {
            (this->*h.handle)();
            return;
        }
    }
    // Reached only when no command handler matched. The scale 6 entry, for example, gives a client
    // area of 960 x 864 without centring; an unknown command does nothing.
    for (const ScaleCommand& c : kScaleCommands) {
        if (c.command == message.command) {
            SetWindowScale(true, c.scale, false);
            return;
        }
    }
}

void GameBase::OnMaximize(const WindowMessage&) { SendFullscreenToggle(); }

void GameBase::OnDropFiles(const WindowMessage& message) {
    const std::filesystem::path folder = InGameFolder(kReplayFolder);
    // With no known working directory the dropped files are ignored.
    if (!folder.empty()) {
        CopyDroppedReplays(message.files, folder, platform->Dialogs());
    }
}

void GameBase::SendClose() { Send(Message(WindowMessageType::Close)); }

void GameBase::SendFullscreenToggle() {
    // Sent as the system key Return, so F1, the menu entry and maximizing all arrive at
    // ToggleFullscreen through kSysKeyHandlers. Send does not queue, so the switch has been made
    // when this returns.
    WindowMessage m = Message(WindowMessageType::SysKeyDown);
    m.virtualKey = VirtualKey::Return;
    Send(m);
}

void GameBase::SendScreenshot() {
    // Goes through the command table, so F2 and the menu entry share TakeScreenshot.
    WindowMessage m = Message(WindowMessageType::Command);
    m.command = kCommandScreenshot;
    Send(m);
}

void GameBase::ToggleFullscreen() {
    if (IsFullscreen()) {
        LeaveFullscreen();
    } else {
        EnterFullscreen();
    }
}

void GameBase::SwapScale() {
    LeaveFullscreen();
    // Read after leaving full screen, so it is the normal window's size. At exactly 160 x 144 the
    // window grows to scale 4; at any other size, such as 320 x 288, it goes to scale 1.
    const PixelRect client = window->ClientRect();
    SetWindowScale(true, client.width == kWidth && client.height == kHeight ? kStartScale : 1, false);
}

void GameBase::TakeScreenshot() {
    // Taken from the back buffer, so the picture's size does not follow the window's scale.
    WritePngScreenshot(ScreenshotName(platform->Clock().Now()), &backBuffer);
}

void GameBase::OpenReplayFolder() { OpenInDesktop(kReplayFolder); }

void GameBase::OpenReadme() { OpenInDesktop(kReadme); }

void GameBase::OpenInDesktop(const char* name) {
    const std::string url = FileUrlFromPath(InGameFolder(name).string());
    if (!url.empty()) {
        platform->Shell().OpenUrl(url);
    }
}

void GameBase::CentreWindow() {
    window->CentreOnPrimaryDisplay();
    window->Show();
}

void GameBase::ShowVersion() { platform->Dialogs().Show(VersionDialog()); }

void GameBase::SetWindowScale(bool show, int scale, bool centre) {
    if (window == nullptr || scale < 1) {
        return;
    }
    window->SetClientSize(kWidth * scale, kHeight * scale);
    // Centring comes after the resize so that it works with the new size.
    if (centre) {
        window->CentreOnPrimaryDisplay();
    }
    if (show) {
        window->Show();
    } else {
        window->Hide();
    }
}

void GameBase::EnterFullscreen() {
    // Entering twice would overwrite windowRect with the full-screen rectangle and lose the size
    // and place to return to.
    if (window == nullptr || IsFullscreen()) {
        return;
    }
    windowRect = window->ClientRect();
    // The platform takes the menu away and hides the cursor while it lasts.
    window->EnterFullscreen();
}

void GameBase::LeaveFullscreen() {
    if (window == nullptr || !IsFullscreen()) {
        return;
    }
    // Full screen is left before the stored size and position are applied, so they act on the
    // normal window. The window is then shown, even if it was hidden before.
    window->LeaveFullscreen();
    window->SetClientSize(windowRect.width, windowRect.height);
    window->MoveTo(windowRect.x, windowRect.y);
    window->Show();
}
