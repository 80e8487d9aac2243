// The application on the headless platform: its messages and commands, the
// loop's frame passes, start-up refusals and "save" on closing. A driver
// task, updated once per game update, plays the part of the game and posts
// what the player does; messages it posts arrive in the next pump.
#include "engine/app/Main.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameState.h"
#include "engine/image/WritePngScreenshot.h"
#include "frontend/TitleScreenInit.h"
#include "platform/SingleInstance.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/WindowMenu.h"
#include "support/SaveLayout.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Built once per test process, before the game state, and never destroyed,
// so that it outlives the game state's teardown at exit.
// A test whose name says so runs on a desktop that is already 640 x 480.
HeadlessPlatform& Headless() {
    // The name of the test that is running at the first call decides the display for the rest of
    // the process, since a static's initialiser runs once. That first call must come from inside a
    // test: gtest returns null for the current test info when no test is running.
    static HeadlessPlatform* const platform = [] {
        HeadlessPlatform::Options options;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (name.find("Desktop640By480") != std::string::npos) {
            options.window.displays = {{0, 0, 640, 480}};
        }
        return new HeadlessPlatform(options);
    }();
    return *platform;
}

// Counts what the loop does to it and hands control to the test through the log's callback. It
// keeps no results itself, because the task list may delete it before a test has made its checks.
class Driver final : public Task {
public:
    static constexpr int kLayer = TaskLayer::Ui;
    struct Log {
        int updates = 0;
        int draws = 0;
        bool released = false;
        // Called with the number of the current update, starting at 1; the tests call this number
        // the pass.
        std::function<void(int)> onUpdate;
    };
    explicit Driver(Log& log) : log_(log) {}
    // Writes through a reference, so the log has to outlive the task.
    ~Driver() override { log_.released = true; }
    // Stands in for the game: its first update ends the boot, so that what
    // a test sees comes from the test alone.
    void Update() override {
        if (++log_.updates == 1) {
            // The list's head and tail are passed over. Other tasks are marked dead rather than
            // unlinked here, so the list being walked keeps its shape.
            for (Task* t = owner->Head()->next; t != nullptr && t != owner->Tail(); t = t->next) {
                if (t != this) t->state = TaskState::Dead;
            }
        }
        // The check is needed because calling an empty std::function throws. The callback comes
        // after the clean-up above, so tasks that a test creates in pass 1 are not marked dead
        // with the boot's.
        if (log_.onUpdate) log_.onUpdate(log_.updates);
    }
    void Draw() override { ++log_.draws; }

private:
    Log& log_;
};

// Has no effect beyond being counted in the list's total, which is what the frame rate test needs.
class Filler final : public Task {
public:
    void Update() override {}
    void Draw() override {}
};

// Fields not set here keep the defaults of WindowMessage; a type that uses no key leaves
// virtualKey at 0.
WindowMessage Msg(WindowMessageType type, std::uint32_t key = 0) {
    WindowMessage m;
    m.type = type;
    m.virtualKey = key;
    return m;
}
WindowMessage Command(std::uint32_t id) {
    WindowMessage m = Msg(WindowMessageType::Command);
    m.command = id;
    return m;
}
WindowMessage Activate(bool active) {
    WindowMessage m = Msg(WindowMessageType::Activate);
    m.active = active;
    return m;
}

// Takes a snapshot, since later passes draw over the buffer. Pixels are stored row by row from y =
// 0, so (x, y) ends up at index y * width + x.
std::vector<std::uint32_t> Copy(const DIB& image) {
    std::vector<std::uint32_t> top;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) top.push_back(image.Row(y)[x]);
    return top;
}

// Fills the image with a pattern that depends on position and salt, so a shifted picture or one
// from another pass shows up in a comparison. With salt 7, pixel (10, 4) is 37 << 16 | 20 << 8 |
// 14, which is 0x25140E. The sums are not clipped: at x = 159 the first one is 484 and runs into
// the top byte, so a comparison with 24-bit colour has to mask that byte.
void Paint(DIB& image, int salt) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.Row(y)[x] = static_cast<std::uint32_t>((x * 3 + salt) << 16 | (y * 5) << 8 | ((x ^ y) & 0xFF));
}

// Gives each test a private game folder as the working directory and a driver already in the task
// list. A test then calls Run() with a callback, posts messages from it, and checks what is left
// after Run() has returned.
class App : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces a value inherited from the environment and is set before a test can fork, so a
        // child process gets the same directory.
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        std::filesystem::create_directories(game);
        cwd.emplace(game);
        platform.Screen();  // built before the game state
        state = &GameState::Instance();
        driver = state->tasks.CreateBack<Driver>(Driver::kLayer, log);
        // If this fails, gtest skips the test body but still calls TearDown().
        ASSERT_NE(driver, nullptr);
    }

    // The driver reports into the fixture: it goes before the fixture does.
    void TearDown() override {
        // The pointer is still null when set-up stopped before reaching the game state.
        if (state != nullptr) {
            // Killed tasks leave the list in an update pass, hence the UpdateAll() straight after.
            // Both run while the log is still alive, which the driver's destructor relies on.
            state->tasks.KillAll();
            state->tasks.UpdateAll();
        }
    }

    // Runs the application; the driver closes it after `limit` updates in
    // case a test's own ending never comes.
    int Run(std::function<void(int)> onUpdate, int limit = 300) {
        // The test's callback runs first, then the limit is compared for equality, so the close
        // message is posted once. The limit counts driver updates and not turns of the loop: an
        // inactive window gets no updates, so a test that deactivates it must also post what wakes
        // or closes it.
        log.onUpdate = [this, onUpdate = std::move(onUpdate), limit](int pass) {
            onUpdate(pass);
            if (pass == limit) Post(Msg(WindowMessageType::Close));
        };
        return app.Run();
    }
    // Arrives in the pump before the next frame.
    void Post(const WindowMessage& m) { platform.Script().PostAt(platform.Script().Frame(), m); }
    // The delay is in frames of the script, which also pass while the window is inactive and the
    // driver is not updated. A delay of 0 is the same as Post().
    void PostLater(std::uint64_t frames, const WindowMessage& m) {
        platform.Script().PostAt(platform.Script().Frame() + frames, m);
    }
    PixelRect Client() const { return platform.Screen().ClientRect(); }
    std::filesystem::path File(const std::string& name) const { return game / name; }

    // The order of these members matters. The game path is built from root, so root comes first,
    // and as members are destroyed in reverse, the working directory object goes before the
    // folders it refers to.
    TempDir runtime, root;
    std::filesystem::path game = root.Path() / "game folder ü";
    // Optional because the folder does not exist until SetUp() has created it.
    std::optional<testfiles::WorkingDirectory> cwd;
    HeadlessPlatform& platform = Headless();
    GameState* state = nullptr;
    Driver::Log log;
    // Owned by the task list. The pointer dangles once log.released is true, so tests look at the
    // log instead.
    Driver* driver = nullptr;
    Main app;
};

TEST_F(App, StartsHiddenThenShownAtFourTimesCentredWithMenuCaptionAndDrops) {
    PixelRect atStart{};
    bool shown = false, menu = false, drops = false;
    std::string caption;
    std::vector<std::uint32_t> drawn, presented;
    const int rc = Run([&](int pass) {
        if (pass == 1) {
            atStart = Client();
            shown = platform.Screen().IsVisible() && platform.Screen().IsActive();
            menu = platform.Screen().Menu() == &WindowMenu() && platform.Screen().MenuShown();
            drops = platform.Screen().AcceptsDroppedFiles();
            caption = platform.Screen().Caption();
            // Painted in pass 1 and not touched again, so the buffer copied in pass 3 can be
            // compared with the last frame presented.
            Paint(app.BackBuffer(), 7);
        }
        if (pass == 3) {
            // Pass 3's pump painted what pass 2 drew.
            drawn = Copy(app.BackBuffer());
            presented = platform.Screen().Frames().back().pixels;
            Post(Msg(WindowMessageType::KeyDown, VirtualKey::Escape));
        }
    });
    EXPECT_EQ(rc, 0);
    // The start size is 160 x 144 times four. On a 1920 x 1080 display this gives x = 640 and y =
    // 252, the same numbers the stored placement must hold below.
    EXPECT_EQ(atStart, (PixelRect{(1920 - 640) / 2, (1080 - 576) / 2, 640, 576}));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(menu);
    EXPECT_TRUE(drops);
    EXPECT_EQ(caption, "Corvane v1.0");
    EXPECT_EQ(presented, drawn);
    // Escape is posted during update 3 and handled in the next pump, so a fourth update must not
    // happen.
    EXPECT_EQ(log.updates, 3);
    EXPECT_FALSE(platform.Screen().Exists());
    EXPECT_TRUE(platform.MessageBoxes().Shown().empty());

    // Esc closed through the close message: "save" has its sections in
    // order, at their sizes, the placement last.
    ExpectSaveLayout(File("save").string(), {640, 252, 640, 576});
}

// Each step: a message, then the window as it must be one pass later.
struct Step {
    WindowMessage message;
    int width, height;
    bool fullscreen;
};

TEST_F(App, KeysAndCommandsSizeTheWindowAndSwitchFullScreen) {
    const auto key = [](std::uint32_t k) { return Msg(WindowMessageType::KeyDown, k); };
    const auto sys = [](std::uint32_t k) { return Msg(WindowMessageType::SysKeyDown, k); };
    // The steps form one chain: each starts from the window the step before it left behind, so
    // moving or inserting a step changes what the following ones should expect. The test also
    // refers to some of them by index.
    const std::vector<Step> steps = {
        {key(VirtualKey::F5), 160, 144, false},          // x4 -> x1
        {key(VirtualKey::F5), 640, 576, false},          // x1 -> x4
        {Command(kCommandScale2), 320, 288, false},
        {key(VirtualKey::F5), 160, 144, false},          // x2 -> x1
        {Command(kCommandScale1), 160, 144, false},
        {Command(kCommandScale6), 960, 864, false},
        {Command(kCommandScale8), 1280, 1152, false},
        {Command(kCommandScale4), 640, 576, false},
        {key(VirtualKey::F1), 640, 480, true},
        {key(VirtualKey::F1), 640, 576, false},
        {sys(VirtualKey::Return), 640, 480, true},       // Alt+Enter
        {sys(VirtualKey::Return), 640, 576, false},
        {Msg(WindowMessageType::Maximize), 640, 480, true},
        {Activate(false), 640, 576, false},              // losing the focus leaves it
        {Command(kCommandFullscreen), 640, 480, true},
        {key(VirtualKey::F5), 160, 144, false},          // leaves, then x4 -> x1
        {Command(kCommandScale4), 640, 576, false},
        // Ids and keys that mean nothing.
        {Command(39999), 640, 576, false},
        {Command(40004), 640, 576, false},
        {Command(40015), 640, 576, false},
        {Command(40022), 640, 576, false},
        {key('A'), 640, 576, false},
        {sys('S'), 640, 576, false},
        {key(VirtualKey::F10), 640, 576, false},
    };
    std::vector<PixelRect> seen;
    std::vector<bool> full, menuShown;
    PixelRect beforeFullscreen{};
    Run([&](int pass) {
        // Each pass looks at the result of the previous step and then posts the next one. Pass 1
        // posts step 0 and records nothing, pass 2 records step 0 and posts step 1, and with 24
        // steps pass 25 records the last result and posts the close.
        const std::size_t i = static_cast<std::size_t>(pass - 1);
        if (i > 0 && i <= steps.size()) {
            seen.push_back(Client());
            full.push_back(app.IsFullscreen());
            menuShown.push_back(platform.Screen().MenuShown());
        }
        if (i < steps.size()) {
            // Without the focus coming back the driver would get no further update and the chain
            // would stop here. The next pass sees a plain 640 x 576 window, so regaining the focus
            // must not bring full screen back.
            if (steps[i].message.type == WindowMessageType::Activate) {
                // The focus comes back a few idle polls later.
                PostLater(3, Activate(true));
            }
            // Step 8 is the first F1, and this is the window just before it is handled. Step 9 is
            // the second F1, whose result is compared with it below.
            if (i == 8) beforeFullscreen = Client();
            Post(steps[i].message);
        } else if (i == steps.size()) {
            Post(Msg(WindowMessageType::Close));
        }
    });
    // Must hold before the loop, which indexes all three vectors by step.
    ASSERT_EQ(seen.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].width, steps[i].width);
        EXPECT_EQ(seen[i].height, steps[i].height);
        EXPECT_EQ(full[i], steps[i].fullscreen);
        EXPECT_EQ(menuShown[i], !steps[i].fullscreen) << "the menu is hidden in full screen";
    }
    // Leaving full screen puts the window back where it was.
    EXPECT_EQ(seen[9], beforeFullscreen);
    // Size commands keep the window's place; only F5's x1 to x4 too.
    EXPECT_EQ(seen[2].x, seen[1].x);
    EXPECT_EQ(seen[2].y, seen[1].y);
}

// Part of this test's name is looked for in Headless() to choose the small display. Renaming it
// without care would run it on the default one.
TEST_F(App, AltEnterOnADesktop640By480EntersFullScreenAndLeavesIt) {
    std::vector<bool> full;
    Run([&](int pass) {
        // Recorded before this pass's message is posted: false at the start, true after the first
        // Alt+Enter, false after the second.
        full.push_back(app.IsFullscreen());
        if (pass <= 2) {
            Post(Msg(WindowMessageType::SysKeyDown, VirtualKey::Return));
        } else {
            Post(Msg(WindowMessageType::Close));
        }
    });
    // Judged by the window's own flag: a desktop of that size is no sign.
    EXPECT_EQ(full, (std::vector<bool>{false, true, false}));
}

TEST_F(App, TheCentreCommandCentresTheWindowOnThePrimaryDisplay) {
    PixelRect moved{}, centred{};
    Run([&](int pass) {
        if (pass == 1) {
            // Puts the window away from the centre first, so that the centre command has something
            // to move.
            platform.Screen().MoveTo(10, 20);
            moved = Client();
            // Both commands arrive in the same pump and are handled in the order posted. The
            // centring therefore works with the new 320 x 288 size and gives x = 800, y = 396.
            Post(Command(kCommandScale2));
            Post(Command(kCommandCentre));
        }
        if (pass == 2) {
            centred = Client();
            Post(Msg(WindowMessageType::Close));
        }
    });
    EXPECT_EQ(moved.x, 10);
    EXPECT_EQ(centred, (PixelRect{(1920 - 320) / 2, (1080 - 288) / 2, 320, 288}));
}

// Every way of closing goes through the close message and writes "save".
class Closing : public App, public ::testing::WithParamInterface<WindowMessage> {};

TEST_P(Closing, WritesSaveAndEndsTheLoop) {
    bool fullscreenAtClose = false;
    const int rc = Run([&](int pass) {
        // F1 goes out in pass 2, so pass 3 already finds full screen on and can post the closing
        // message from there.
        if (pass == 2) {
            Post(Msg(WindowMessageType::KeyDown, VirtualKey::F1));
        }
        if (pass == 3) {
            fullscreenAtClose = app.IsFullscreen();
            Post(GetParam());
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(fullscreenAtClose);
    EXPECT_TRUE(std::filesystem::exists(File("save")));
    EXPECT_FALSE(platform.Screen().Exists());
    // Full screen was left before the placement was stored: it is the window's.
    const auto entries = testfiles::ListEntries(testfiles::ReadFile(File("save").string()));
    // Asserted, not just expected, because the next check indexes the fifth entry.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(static_cast<std::int32_t>(testfiles::U32At(entries[4].data, 36)) -
                  static_cast<std::int32_t>(testfiles::U32At(entries[4].data, 28)),
              640);
    // The closing message is posted in update 3. Handled in the next pump it leaves the count at
    // 3, and one more pass is allowed for the menu's exit.
    EXPECT_LE(log.updates, 4) << "the exit command closes in the pass after it";
}

std::string ClosingName(const ::testing::TestParamInfo<WindowMessage>& info) {
    // Matched by position to the values of the suite below. A new value needs its name at the same
    // place here, or the index runs past the array.
    static const char* const kNames[] = {"Escape", "AltF4", "CloseBox", "MenuExit"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing,
                         ::testing::Values(Msg(WindowMessageType::KeyDown, VirtualKey::Escape),
                                           Msg(WindowMessageType::SysKeyDown, VirtualKey::F4),
                                           Msg(WindowMessageType::Close), Command(kCommandExit)),
                         ClosingName);

TEST_F(App, TheQuitFlagClosesWithoutAnUpdateOrDrawInThatPass) {
    const int rc = Run([&](int pass) {
        // Set directly in the game state during an update, with no window message involved. The
        // loop has to notice it before update 4.
        if (pass == 3) state->quit = 1;  // as the title's "exit" does
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(log.updates, 3);
    EXPECT_LE(log.draws, 3) << "no draw after the flag was seen";
    EXPECT_TRUE(std::filesystem::exists(File("save")));
}

TEST_F(App, TheFrameRateDropsToFortyFiveWhileMoreThanEightHundredTasksLive) {
    std::vector<std::int64_t> at;
    std::vector<Task*> fillers;
    Run([&](int pass) {
        // One time stamp per update, taken from the virtual clock, so the differences do not
        // depend on how fast the machine is.
        at.push_back(platform.VirtualTime().Nanoseconds());
        if (pass == 2) {
            // Stops at the first total above the limit, so the test runs just past the edge where
            // the rate changes.
            while (state->tasks.TotalCount() <= Main::kBusyTaskCount) {
                Task* t = state->tasks.CreateBack<Filler>(TaskLayer::ScoreText);
                // In a lambda a failed ASSERT returns from the callback alone; the run goes on,
                // and the failure is reported all the same.
                ASSERT_NE(t, nullptr);
                fillers.push_back(t);
            }
        }
        if (pass == 5) {
            // These pointers must not be used after this pass, since a later update deletes the
            // tasks.
            for (Task* t : fillers) t->state = TaskState::Dead;
        }
        if (pass == 9) Post(Msg(WindowMessageType::Close));
    });
    ASSERT_EQ(at.size(), 9u);
    // The vector starts at 0, so ms(n) is the time between pass n and pass n + 1. The argument has
    // to be at least 1.
    auto ms = [&](int from) { return static_cast<double>(at[from] - at[from - 1]) / 1e6; };
    // The count seen at the start of a pass sets the wait before the next;
    // the killed fillers are removed by the update pass after the kill.
    const double expected[] = {0, 0, 60, 45, 45, 45, 45, 60, 60};
    // The fillers made in pass 2 are first counted at the start of pass 3, so ms(3) is the first
    // slow wait, 22.2 ms instead of 16.7. They die in pass 5 but are still counted at the start of
    // pass 6, so ms(6) is slow too and ms(7) is quick again.
    for (int i = 2; i <= 8; ++i) EXPECT_NEAR(ms(i), 1000.0 / expected[i], 0.5) << i;
}

TEST_F(App, AnInactiveWindowDoesNotAdvanceTheGame) {
    std::uint64_t sleepsBefore = 0;
    Run([&](int pass) {
        if (pass == 2) {
            sleepsBefore = platform.VirtualTime().SleepCalls();
            Post(Activate(false));
            // Activation and close are due in the same pump, so the loop ends before the
            // reactivated window can get an update; the count stays at 2.
            PostLater(6, Activate(true));
            PostLater(6, Msg(WindowMessageType::Close));
        }
    });
    EXPECT_EQ(log.updates, 2);
    // While inactive, the loop has to sleep between its polls instead of spinning.
    EXPECT_GE(platform.VirtualTime().SleepCalls() - sleepsBefore, 5u);
}

TEST_F(App, BackToTitleIsIgnoredUntilTheBootHasReachedTheTitle) {
    bool ignoredEarly = false;
    Run([&](int pass) {
        if (pass == 1) {
            // Gives the replay state contents that a return to the title would wipe, so pass 2 can
            // tell whether the early command was ignored.
            state->replayMode = ReplayMode::Play;
            state->replayInput.assign(10, 0x11);
            Post(Command(kCommandBackToTitle));
        }
        if (pass == 2) {
            ignoredEarly = state->replayMode == ReplayMode::Play && !app.TitleReached();
            // What the logo does once the effects are loaded; the command
            // comes in the pump before the title's set-up runs.
            state->tasks.CreateFront<TitleScreenInit>(TitleScreenInit::kLayer, 0u, std::uint8_t{0});
            // Set to values other than 0 so that the reset checked below is visible.
            state->replayPlayer.index = 5;
            state->replayRecorder.index = 7;
            // Command and close are handled in one pump, in this order. No update follows, so the
            // title task is examined as the command left it.
            Post(Command(kCommandBackToTitle));
            Post(Msg(WindowMessageType::Close));
        }
    });
    EXPECT_TRUE(ignoredEarly);
    EXPECT_TRUE(app.TitleReached());
    EXPECT_EQ(log.updates, 2);
    // The driver itself is among the tasks killed, so the driver pointer must not be used from
    // here on.
    EXPECT_TRUE(log.released) << "every task was killed and released at once";
    EXPECT_EQ(state->replayMode, ReplayMode::None);
    EXPECT_TRUE(state->replayInput.empty());
    EXPECT_EQ(state->replayPlayer.index, 0);
    EXPECT_EQ(state->replayRecorder.index, 0);
    const TitleScreenInit* title = FindTaskOfClass<TitleScreenInit>(state->tasks);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->cursor, 0u);
    EXPECT_EQ(title->reload, 1u);
    // Neither the driver nor a second title task may be left beside the one found.
    EXPECT_EQ(state->tasks.TotalCount(), 1u);
}

TEST_F(App, F2WritesAPngOfTheBackBufferNamedByTheLocalTime) {
    Run([&](int pass) {
        // Each pass paints a different picture. F2 and the close share the pump after pass 2, so
        // no later pass can paint over what was saved.
        Paint(app.BackBuffer(), pass);
        if (pass == 2) {
            Post(Msg(WindowMessageType::KeyDown, VirtualKey::F2));
            Post(Msg(WindowMessageType::Close));
        }
    });
    std::vector<std::filesystem::path> shots;
    for (const auto& e : std::filesystem::directory_iterator(game))
        if (e.path().extension() == ".png") shots.push_back(e.path());
    ASSERT_EQ(shots.size(), 1u);
    // The virtual clock starts at 2000-01-01 00:00:00.000.
    EXPECT_EQ(shots[0].filename().string().substr(0, 19), "cap20000101_000000_");
    EXPECT_EQ(RunProcess({"pngcheck", "-q", shots[0].string()}).status, 0);
    // Nothing drew after the screenshot: the back buffer is what it holds.
    const std::string again = File("again.png").string();
    // Written after the folder was searched, so this second PNG is not counted among the
    // screenshots.
    ASSERT_TRUE(WritePngScreenshot(again, &app.BackBuffer()));
    // Compares the files byte for byte, which relies on the writer giving equal output for equal
    // pixels.
    EXPECT_EQ(ReadText(shots[0]), ReadText(again));
}

TEST_F(App, TheReplayFolderAndTheReadmeOpenAsFileUrlsOfTheGameFolder) {
    Run([&](int pass) {
        if (pass == 1) {
            Post(Command(kCommandOpenReplayFolder));
            Post(Command(kCommandReadme));
            Post(Msg(WindowMessageType::Close));
        }
    });
    const std::string base = FileUrlFromPath(std::filesystem::current_path().string());
    // The folder's name contains a space and a letter outside ASCII on purpose: the space becomes
    // %20 and the two UTF-8 bytes of ü become %C3%BC.
    ASSERT_NE(base.find("game%20folder%20%C3%BC"), std::string::npos) << base;
    ASSERT_EQ(platform.Desktop().Opened().size(), 2u);
    EXPECT_EQ(platform.Desktop().Opened()[0], base + "/replay");
    EXPECT_EQ(platform.Desktop().Opened()[1], base + "/readme.txt");
}

TEST_F(App, TheVersionCommandShowsTheVersionDialog) {
    Run([&](int pass) {
        if (pass == 1) {
            Post(Command(kCommandVersion));
            Post(Msg(WindowMessageType::Close));
        }
    });
    ASSERT_EQ(platform.MessageBoxes().Shown().size(), 1u);
    const MessageBoxRequest& r = platform.MessageBoxes().Shown()[0];
    EXPECT_EQ(r.caption, "バージョン情報");
    // Thirteen characters are the two first lines with their line ends, 8 + 5; the rest of the
    // text is left unchecked.
    EXPECT_EQ(r.text.substr(0, 13), "Corvane\nv1.0\n");
    EXPECT_EQ(r.buttons, MessageButtons::Ok);
    EXPECT_TRUE(r.ownedByWindow);
}

TEST_F(App, DroppedReplaysAreCopiedIntoTheReplayFolderAskingBeforeAnOverwrite) {
    const std::filesystem::path desktop = root.Path() / "desktop";
    std::filesystem::create_directories(desktop);
    // The upper-case extension must be accepted, while the second file has .rpl in the middle of
    // its name and must be turned away.
    ASSERT_TRUE(WriteFile((desktop / "Stage.RPL").string(), {'n', 'e', 'w'}));
    ASSERT_TRUE(WriteFile((desktop / "notes.rpl.txt").string(), {'t'}));
    // Has to be set before the run, as the question comes up while the loop is running.
    platform.MessageBoxes().Answer(MessageAnswer::No);
    Run([&](int pass) {
        WindowMessage drop = Msg(WindowMessageType::DropFiles);
        drop.files = {(desktop / "Stage.RPL").string(), (desktop / "notes.rpl.txt").string()};
        if (pass == 1) Post(drop);
        if (pass == 2) {
            // Replaces the copy made by the first drop with other contents, so that a declined
            // overwrite can be told from one that went ahead.
            WriteFile(File("replay/Stage.RPL").string(), {'o', 'l', 'd'});
            Post(drop);
            Post(Msg(WindowMessageType::Close));
        }
    });
    EXPECT_EQ(ReadText(File("replay/Stage.RPL")), "old");
    EXPECT_FALSE(std::filesystem::exists(File("replay/notes.rpl.txt")));
    // A single question over both drops shows that the first copy, with nothing to overwrite, did
    // not ask.
    ASSERT_EQ(platform.MessageBoxes().Shown().size(), 1u);
    EXPECT_EQ(platform.MessageBoxes().Shown()[0].text, "上書きしますか？");
}

TEST_F(App, F10TogglesTheFrameRateOverlayInTheBoldSixteenPixelFont) {
    Run([&](int pass) {
        // The frame update has read the keyboard by now: F10 pressed this frame.
        // Up on every other frame, whether or not the frame update says so.
        state->keyboard.held[VirtualKey::F10] = pass == 2 || pass == 6 ? 1 : 0;
        if (pass == 8) Post(Msg(WindowMessageType::Close));
    });
    EXPECT_FALSE(app.OverlayShown());
    // The font is opened once and kept, not opened again for each frame that shows the overlay.
    EXPECT_EQ(platform.TextFonts().Opened(), 1);
    const auto& texts = platform.TextFonts().Texts();
    // The press in pass 2 turns the overlay on for that same frame, and the one in pass 6 turns it
    // off before that frame's text is drawn.
    ASSERT_EQ(texts.size(), 4u) << "passes 2 to 5";
    for (const auto& t : texts) {
        EXPECT_EQ(t.face, "MS UI Gothic");
        EXPECT_EQ(t.cellHeight, 16);
        EXPECT_TRUE(t.bold);
        EXPECT_EQ(t.x, 0);
        EXPECT_EQ(t.y, 0);
        EXPECT_FALSE(t.text.empty());
        EXPECT_EQ(t.text.find_first_not_of("0123456789"), std::string::npos) << t.text;
    }
    // After a second of frames at 60 per second, the rate reads 60 or so.
    EXPECT_EQ(texts.front().text, "0");
}

TEST_F(App, F8RecordsAMovieNamedBySystemUptimeFilledUpToTwoThousandFourHundredFrames) {
    // The system had been up for an hour when the game started.
    platform.VirtualTime().SetUptimeAtStart(3600000);
    std::vector<std::uint32_t> firstFrame;
    bool recording = false;
    Run([&](int pass) {
        if (pass == 3) {
            firstFrame = Copy(app.BackBuffer());  // what pass 2 drew and recorded
            recording = app.Recording();
        }
        Paint(app.BackBuffer(), pass);
        // The press in pass 2 starts the recording and the one in pass 5 stops it, so far fewer
        // frames are drawn than the file must hold.
        state->keyboard.held[VirtualKey::F8] = pass == 2 || pass == 5 ? 1 : 0;
        if (pass == 6) Post(Msg(WindowMessageType::Close));
    });
    EXPECT_TRUE(recording);
    EXPECT_FALSE(app.Recording());
    std::vector<std::filesystem::path> movies;
    for (const auto& e : std::filesystem::directory_iterator(game))
        if (e.path().extension() == ".avi") movies.push_back(e.path());
    ASSERT_EQ(movies.size(), 1u);
    const std::string name = movies[0].filename().string();
    // Skips the first six characters of the file name. std::stol then stops at the dot and throws
    // if no digit is found there.
    const long number = std::stol(name.substr(6));
    EXPECT_GE(number, 3600000);
    // The start of the recording lies within the first second of the run, so the number may exceed
    // the uptime at the start by less than 1000 ms.
    EXPECT_LT(number, 3600000 + 1000);
    const ProcessResult probe = RunProcess({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "stream=width,height,r_frame_rate,nb_frames", "-of", "default=nw=1",
                                            movies[0].string()});
    // The picture is 160 x 144 doubled each way, and 2400 frames at 60 per second last 40 seconds.
    EXPECT_EQ(probe.out, "width=320\nheight=288\nr_frame_rate=60/1\nnb_frames=2400\n") << probe.err;
    const ProcessResult first = RunProcess({"ffmpeg", "-v", "error", "-i", movies[0].string(), "-frames:v", "1",
                                            "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_EQ(first.out.size(), 320u * 288u * 3u) << first.err;
    int mismatches = 0;
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 320; ++x) {
            const auto* b = reinterpret_cast<const unsigned char*>(first.out.data() + (y * 320 + x) * 3);
            const std::uint32_t got = std::uint32_t{b[0]} << 16 | std::uint32_t{b[1]} << 8 | b[2];
            // Each source pixel covers a block of 2 x 2 in the movie: movie pixel (5, 3) must
            // match source index 1 * 160 + 2 = 162. The mask removes the top byte that Paint()
            // spills into. No difference is tolerated, so the movie's colours have to survive
            // encoding exactly.
            mismatches += got != (firstFrame[(y / 2) * 160 + x / 2] & 0xFFFFFF);
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(App, ASecondInstanceShowsTheMessageAndLeavesWithoutAWindow) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child plays the first instance. It inherits the runtime directory set by the fixture and
    // ends with _exit(), so it does not run the parent's exit handlers.
    const pid_t holder = fork();
    if (holder == 0) {
        SingleInstance first;
        const char ok = first.Acquire(GameBase::kClassName) == SingleInstance::Result::Acquired ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        // Keeps the SingleInstance object alive until the parent's signal arrives.
        pause();
        _exit(0);
    }
    char ok = 0;
    // Blocks until the child has reported, so the application cannot start before the other
    // instance holds its claim.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    const int rc = app.Run();
    // Done before the checks, so a failing one does not leave the child waiting. waitpid() then
    // collects it, so no zombie process stays behind.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(platform.Screen().Exists());
    EXPECT_EQ(log.updates, 0);
    ASSERT_EQ(platform.MessageBoxes().Shown().size(), 1u);
    const MessageBoxRequest& r = platform.MessageBoxes().Shown()[0];
    EXPECT_EQ(r.text, "すでに起動しています。");
    EXPECT_EQ(r.caption, "");
    EXPECT_EQ(r.icon, MessageIcon::None);
    EXPECT_FALSE(r.ownedByWindow);
    // A refused start must not write a save file either.
    EXPECT_FALSE(std::filesystem::exists(File("save")));
}

// Uses no fixture, because App creates the headless platform. It needs a process in which no other
// test has done so, and the first assertion checks that.
TEST(AppWithoutPlatform, ReportsThatItsObjectsCouldNotBeMade) {
    ASSERT_EQ(Platform::Current(), nullptr);
    Main app;
    ::testing::internal::CaptureStderr();
    // The result is 0 even though the start failed, so the text on the error stream is what tells
    // the two cases apart.
    EXPECT_EQ(app.Run(), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("重要なオブジェクトの生成に失敗しました。"), std::string::npos) << err;
}

}  // namespace
