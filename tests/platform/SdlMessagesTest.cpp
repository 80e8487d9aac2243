// How SDL's events become the game's window messages, on SDL's own event
// queue with its display-less video driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/SdlPlatform.h"
#include "platform/VirtualKey.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Call this before StartSdlPlatform, because SDL looks at these variables when it starts its
// subsystems. The last argument of 1 replaces values already in the environment, so a developer's
// own driver setting cannot leak in.
void UseDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Keeps SDL from catching SIGINT and SIGTERM and turning them into SDL_QUIT events, so an
    // interrupt still ends the test run.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
}

class SdlMessages : public ::testing::Test {
protected:
    void SetUp() override {
        UseDummyDrivers();
        ASSERT_TRUE(StartSdlPlatform()) << SDL_GetError();
        // The cast is unchecked and relies on StartSdlPlatform having just installed the SDL
        // platform. The window belongs to that platform, so the fixture only borrows it.
        window_ = static_cast<SdlWindow*>(&Platform::Current()->Window());
        ASSERT_TRUE(window_->Create());
        window_->Show();
        // Creating and showing the window may queue messages of their own. They are thrown away
        // here because the tests compare exact counts and positions.
        Drain();
    }
    // GoogleTest calls this even when an assertion in SetUp failed, so it has to work on a
    // platform that never started.
    void TearDown() override { ShutdownSdlPlatform(); }

    // Takes messages until PeekMessage returns false and keeps them in delivery order, which the
    // tests index into.
    std::vector<WindowMessage> Drain() {
        std::vector<WindowMessage> got;
        WindowMessage m;
        while (window_->PeekMessage(m)) got.push_back(m);
        return got;
    }
    Uint32 Id() const { return SDL_GetWindowID(window_->Native()); }
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // Without this id the event would count as another window's and be ignored.
        e.window.windowID = Id();
        e.window.event = what;
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    }
    void PushKey(SDL_Scancode scancode, Uint16 mod, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = Id();
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    // Begin and complete events carry no file and pass null.
    void PushDrop(Uint32 type, const char* file) {
        SDL_Event e{};
        e.type = type;
        e.drop.windowID = Id();
        // In SDL 2 whoever receives a drop event releases its file with SDL_free, so a string
        // literal has to be copied into SDL's own heap first.
        e.drop.file = file != nullptr ? SDL_strdup(file) : nullptr;
        SDL_PushEvent(&e);
    }

    // Valid from SetUp until ShutdownSdlPlatform, even after the window itself is destroyed.
    SdlWindow* window_ = nullptr;
};

TEST_F(SdlMessages, WindowEventsBecomeTheGamesMessages) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    const std::vector<WindowMessage> got = Drain();
    // Five events give five messages in the order they were pushed; both focus events share the
    // Activate type and differ only in the active flag.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].type, WindowMessageType::Close);
    EXPECT_EQ(got[1].type, WindowMessageType::Activate);
    EXPECT_FALSE(got[1].active);
    EXPECT_EQ(got[2].type, WindowMessageType::Activate);
    EXPECT_TRUE(got[2].active);
    EXPECT_EQ(got[3].type, WindowMessageType::Maximize);
    EXPECT_EQ(got[4].type, WindowMessageType::Paint) << "exposure asks for a paint, last";

    // Events of another window are not ours.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = Id() + 100;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlMessages, KeysBecomeKeyOrSystemKeyMessages) {
    struct Case {
        SDL_Scancode scancode;
        Uint16 mod;
        WindowMessageType type;
        std::uint32_t code;
    };
    // Alt turns a key into a system key, and F10 is one even without Alt. Alt together with Ctrl
    // gives an ordinary key again. Right Shift reports the generic Shift code, and keypad 8 means
    // Up or Numpad0 + 8 depending on Num Lock.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, KMOD_NUM, WindowMessageType::KeyDown, VirtualKey::Escape},
        {SDL_SCANCODE_F1, KMOD_NONE, WindowMessageType::KeyDown, VirtualKey::F1},
        {SDL_SCANCODE_RETURN, KMOD_LALT, WindowMessageType::SysKeyDown, VirtualKey::Return},
        {SDL_SCANCODE_F4, KMOD_RALT, WindowMessageType::SysKeyDown, VirtualKey::F4},
        {SDL_SCANCODE_LALT, KMOD_LALT, WindowMessageType::SysKeyDown, VirtualKey::Menu},
        {SDL_SCANCODE_F10, KMOD_NONE, WindowMessageType::SysKeyDown, VirtualKey::F10},
        {SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL, WindowMessageType::KeyDown, 'Q'},  // AltGr
        {SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, WindowMessageType::KeyDown, VirtualKey::Shift},
        {SDL_SCANCODE_KP_8, KMOD_NONE, WindowMessageType::KeyDown, VirtualKey::Up},
        {SDL_SCANCODE_KP_8, KMOD_NUM, WindowMessageType::KeyDown, VirtualKey::Numpad0 + 8},
    };
    for (const Case& c : cases) PushKey(c.scancode, c.mod);
    PushKey(SDL_SCANCODE_UNKNOWN, KMOD_NONE);  // no code: no message
    PushKey(SDL_SCANCODE_F5, KMOD_NONE, true);
    const std::vector<WindowMessage> got = Drain();
    // Ten table rows plus the repeated F5 make eleven; the unknown scancode adds nothing and must
    // not shift the positions compared below.
    ASSERT_EQ(got.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, cases[i].type);
        EXPECT_EQ(got[i].virtualKey, cases[i].code);
        EXPECT_FALSE(got[i].repeat);
    }
    EXPECT_EQ(got.back().virtualKey, VirtualKey::F5);
    EXPECT_TRUE(got.back().repeat);
}

TEST_F(SdlMessages, DroppedFilesArriveTogetherOnlyWhileAccepted) {
    window_->AcceptDroppedFiles(true);
    PushDrop(SDL_DROPBEGIN, nullptr);
    PushDrop(SDL_DROPFILE, "/tmp/a.rpl");
    PushDrop(SDL_DROPFILE, "/tmp/b.RPL");
    // Files are collected from the begin event on, and only this event releases them as one
    // message.
    PushDrop(SDL_DROPCOMPLETE, nullptr);
    std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, WindowMessageType::DropFiles);
    EXPECT_EQ(got[0].files, (std::vector<std::string>{"/tmp/a.rpl", "/tmp/b.RPL"}));

    PushDrop(SDL_DROPFILE, "/tmp/single.rpl");  // a drop without its begin
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    // One message without waiting for a complete event, and its list holds nothing from the
    // earlier batch.
    EXPECT_EQ(got[0].files, std::vector<std::string>{"/tmp/single.rpl"});

    // When drops are refused, the whole sequence yields nothing, not even a DropFiles message with
    // an empty list.
    window_->AcceptDroppedFiles(false);
    PushDrop(SDL_DROPBEGIN, nullptr);
    PushDrop(SDL_DROPFILE, "/tmp/c.rpl");
    PushDrop(SDL_DROPCOMPLETE, nullptr);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlMessages, DestroyThenQuitAndTheWindowIsGone) {
    std::vector<std::uint32_t> pixels(160 * 144, 0x00FF0000);
    EXPECT_TRUE(window_->Present(pixels.data(), 160, 144));
    // The window is gone at once, but its Destroy message stays queued, so PeekMessage must still
    // deliver after this call.
    window_->Destroy();
    EXPECT_FALSE(window_->Exists());
    EXPECT_FALSE(window_->IsActive());
    EXPECT_FALSE(window_->Present(pixels.data(), 160, 144));
    window_->PostQuit();
    const std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, WindowMessageType::Destroy);
    EXPECT_EQ(got[1].type, WindowMessageType::Quit);
    // A system quit request once the window is gone asks nothing more.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(Drain().empty());
}

// The platform outlives an object built after it starts and destroyed at
// exit, as the game state is: its exit-time shutdown runs later.
TEST(SdlPlatformLifetime, ShutsDownAfterStaticsBuiltAfterTheStart) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The check concerns what happens inside std::exit, which would end the test runner, so a
    // child does it and reports through the pipe.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        UseDummyDrivers();
        // _exit skips static destructors, so no byte is written and the parent can tell a failed
        // start by status 2.
        if (!StartSdlPlatform()) _exit(2);
        struct Probe {
            int fd;
            ~Probe() {
                const char alive = Platform::Current() != nullptr ? '1' : '0';
                [[maybe_unused]] const ssize_t n = write(fd, &alive, 1);
            }
        };
        // Constructed after the platform starts, so std::exit, which undoes registrations in
        // reverse order, destroys it before running an exit handler registered during the start.
        static Probe probe{fds[1]};
        std::exit(0);
    }
    // The parent must drop its own write end, or read would block forever if the child died
    // without writing.
    close(fds[1]);
    char alive = 0;
    EXPECT_EQ(read(fds[0], &alive, 1), 1);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The shutdown that follows the probe must also finish without a crash, which the byte alone
    // would not show.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(alive, '1');
}

TEST(SdlPlatformLifetime, StartIsIdempotentAndShutdownUninstalls) {
    UseDummyDrivers();
    ASSERT_TRUE(StartSdlPlatform());
    Platform* first = Platform::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(StartSdlPlatform());
    EXPECT_EQ(Platform::Current(), first);
    ShutdownSdlPlatform();
    EXPECT_EQ(Platform::Current(), nullptr);
    ShutdownSdlPlatform();
    // SDL_WasInit returns those of the asked subsystems that are still running, so 0 means the
    // joystick part was closed too.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
}

}  // namespace
