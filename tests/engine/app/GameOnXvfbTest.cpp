// The game's own binary on a private X server, used as a new player would:
// keys typed and menus clicked with xdotool, files dropped as a file
// manager drops them, the screen read back with ImageMagick's import.
// Every case starts its own server and game; the case CTest runs re-runs
// this program under xvfb-run for the on-display case of the same name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <deque>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/XdndSource.h"
#include "engine/core/GameState.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlMenuBar.h"
#include "platform/sdl/SdlMessageBox.h"
#include "resources/WindowMenu.h"
#include "engine/files/SaveFile.h"
#include "engine/files/Utf16.h"
#include "platform/PlacementRules.h"
#include "support/SaveBlocks.h"
#include "support/SaveLayout.h"
#include "support/TempDir.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "support/Xvfb.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenW = 1280;
constexpr int kScreenH = 1024;
constexpr const char* kCaption = "Corvane v1.0";
constexpr std::uint32_t kBarColour = 0xF0F0F0;
constexpr std::uint32_t kPopupColour = 0xF2F2F2;

#define GAME_CASE(Name)                                                                      \
    TEST(GameOnXvfb, Name) {                                                                 \
        if (OnXvfb()) GTEST_SKIP() << "already on the display";                              \
        EXPECT_EQ(RunSelfUnderXvfb("GameOnDisplay." #Name, kScreenW, kScreenH, 150), 0);     \
    }                                                                                        \
    TEST_F(GameOnDisplay, Name)

// Whether the frame update reads the keyboard, which the keys that work
// from their hold counters (F8, F10) need; asked of the game's own code in
// a child process on the headless platform.
bool FrameUpdateReadsTheKeyboard() {
    const pid_t pid = fork();
    if (pid == 0) {
        HeadlessPlatform* platform = new HeadlessPlatform();
        platform->Script().HoldKey(VirtualKey::F10, 0, 10);
        GameState& state = GameState::Instance();
        state.UpdateFrame();
        state.UpdateFrame();
        _exit(state.keyboard.Held(VirtualKey::F10) > 0 ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

using Capture = RgbCapture;

// The bar's geometry as the game lays it out, from the same font; null
// where the machine has no Japanese font, and the game no menu bar.
const MenuLayout* MenuIfAny() {
    static SdlMenuBar* const bar = [] {
        auto* b = new SdlMenuBar();
        b->SetMenu(&WindowMenu());
        return b;
    }();
    return bar->Layout();
}
const MenuLayout& Menu() { return *MenuIfAny(); }

int X(std::vector<std::string> args) { return RunXClient(args, 20).status; }

class GameOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnXvfb()) GTEST_SKIP() << "runs under Xvfb only";
        // The game finds its window by the menu bar it paints, which needs
        // the Japanese font; a machine without one has no bar to look for.
        if (MenuIfAny() == nullptr) GTEST_SKIP() << "no Japanese font for the menu bar";
        std::filesystem::create_directories(game);
    }
    void TearDown() override {
        for (ChildProcess& c : games) c.Kill();
    }

    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts a game in the game folder; its window's id once it has shown
    // its first frame (the menu bar painted), or "".
    std::string Start(ChildProcess& game, const Environment& extra = {},
                      const std::vector<std::string>& command = {CORVANE_GAME_BINARY}) {
        Environment env = {{"XDG_RUNTIME_DIR", runtime.Path().string()}};
        env.insert(env.end(), extra.begin(), extra.end());
        if (!game.Start(command, this->game, env, 120, "game" + std::to_string(games.size()))) {
            return "";
        }
        const ProcessResult found = RunXClient({"xdotool", "search", "--sync", "--name", std::string("^") + kCaption + "$"}, 30);
        std::istringstream ids(found.out);
        std::string id;
        ids >> id;
        for (int i = 0; i < 200 && !id.empty(); ++i) {
            const Geometry g = WindowGeometry(id);
            const Capture c = Grab({g.x, g.y, g.width, 4});
            if (!c.pixels.empty() && c.At(g.width - 1, 1) == kBarColour) return id;
            std::this_thread::sleep_for(50ms);
        }
        std::fprintf(stderr, "the game's window did not show: xdotool %d %s; game running %d, its stderr: %s\n",
                     found.status, found.err.c_str(), game.Running(), game.Stderr().c_str());
        return "";
    }
    std::string StartFirst(const Environment& extra = {},
                           const std::vector<std::string>& command = {CORVANE_GAME_BINARY}) {
        games.emplace_back();
        return Start(games.back(), extra, command);
    }
    // Starts a game, lets it settle and closes it with Esc; its exit status.
    int StartAndClose() {
        const std::string id = StartFirst();
        if (id.empty()) return -2;
        std::this_thread::sleep_for(300ms);
        Key("Escape");
        return games.back().Wait(20s);
    }

    // A busy server may fail a query now and then; it is asked again.
    static Geometry WindowGeometry(const std::string& id) {
        Geometry g;
        for (int attempt = 0; attempt < 20 && g.width == 0; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(100ms);
            g = WindowGeometryOnce(id);
        }
        return g;
    }
    static Geometry WindowGeometryOnce(const std::string& id) {
        Geometry g;
        const ProcessResult r = RunXClient({"xdotool", "getwindowgeometry", "--shell", id}, 10);
        std::istringstream lines(r.out);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X") g.x = value;
            if (key == "Y") g.y = value;
            if (key == "WIDTH") g.width = value;
            if (key == "HEIGHT") g.height = value;
        }
        return g;
    }

    // The client area: the window below its menu bar.
    static Geometry Client(const Geometry& window) {
        const int bar = Menu().LayBar(window.width).height;
        return {window.x, window.y + bar, window.width, window.height - bar};
    }

    // What the screen shows in the rectangle.
    static Capture Grab(const Geometry& r) {
        const std::string crop = std::to_string(r.width) + "x" + std::to_string(r.height) + "+" +
                                 std::to_string(r.x) + "+" + std::to_string(r.y);
        return ParsePpm(RunXClient({"import", "-window", "root", "-crop", crop, "-depth", "8", "ppm:-"}, 20).out);
    }

    // Gives the keyboard focus to the root window, as clicking the desktop does.
    static void FocusTheDesktop() {
        const std::string root = RunXClient({"xdotool", "search", "--maxdepth", "0", "--name", ""}).out;
        ASSERT_EQ(X({"xdotool", "windowfocus", root.substr(0, root.find('\n'))}), 0);
    }

    static void Key(const std::string& keys) { ASSERT_EQ(X({"xdotool", "key", "--delay", "60", keys}), 0); }
    // Held across a few frames, for keys the game reads from its hold counters.
    static void Press(const std::string& key) {
        ASSERT_EQ(X({"xdotool", "keydown", key}), 0);
        std::this_thread::sleep_for(120ms);
        ASSERT_EQ(X({"xdotool", "keyup", key}), 0);
    }
    static void Click(int x, int y) {
        ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}), 0);
    }

    // Opens the pop-up and clicks the item, as the player does.
    static void Choose(const std::string& window, std::size_t popup, std::size_t item) {
        const Geometry g = WindowGeometry(window);
        const MenuLayout::Bar bar = Menu().LayBar(g.width);
        const PixelRect& t = bar.titles.at(popup);
        Click(g.x + t.x + t.width / 2, g.y + t.y + t.height / 2);
        const MenuLayout::Popup layout = Menu().LayPopup(popup);
        const PixelRect& i = layout.items.at(item);
        const int x = g.x + t.x + i.x, y = g.y + t.y + t.height + i.y + i.height / 2;
        // A busy machine may take a while to show the pop-up: its colour
        // beside the item's text says it is there to be clicked.
        WaitFor([&] {
            const Capture c = Grab({x + 2, y, 1, 1});
            return !c.pixels.empty() && c.At(0, 0) == kPopupColour;
        });
        std::this_thread::sleep_for(100ms);
        Click(x + i.width / 2, y);
        std::this_thread::sleep_for(300ms);
    }

    // Waits until the window's size (or, with `place`, also its place) is
    // the one asked for.
    template <class Pred>
    static bool WaitFor(Pred ok, std::chrono::milliseconds patience = 5s) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < end) {
            if (ok()) return true;
            std::this_thread::sleep_for(50ms);
        }
        return ok();
    }
    bool ClientIs(const std::string& id, int w, int h) {
        return WaitFor([&] {
            const Geometry c = Client(WindowGeometry(id));
            return c.width == w && c.height == h;
        });
    }
    bool BarShown(const std::string& id) {
        const Geometry g = WindowGeometry(id);
        const Capture c = Grab({g.x, g.y, g.width, 2});
        return !c.pixels.empty() && c.At(c.width - 1, 1) == kBarColour;
    }
    // Whether a message reached the player: the game's own box on the screen
    // (dismissed here with Escape, its safe answer) or, where the machine has
    // no font to draw it with, the game's standard error.
    bool MessageShown(ChildProcess& game, const std::string& text, const std::string& caption) {
        const std::string title = caption.empty() ? SdlMessageBox::kDefaultCaption : caption;
        return WaitFor(
            [&] {
                // With the font the menu bar needs, the box is drawn.
                if (MenuIfAny() == nullptr && game.Stderr().find(text) != std::string::npos) return true;
                if (!FindWindowByName(title).empty()) {
                    X({"xdotool", "key", "Escape"});
                    return true;
                }
                return false;
            },
            10s);
    }

    TempDir root, runtime;
    std::filesystem::path game = root.Path() / "game";
    std::deque<ChildProcess> games;
};

GAME_CASE(OpensCentredWithA640By576ClientAreaBelowTheMenuBar) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty()) << games[0].Stderr();
    const Geometry g = WindowGeometry(id);
    const int bar = Menu().LayBar(640).height;
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 576 + bar);
    EXPECT_EQ(g.x, (kScreenW - 640) / 2);
    EXPECT_EQ(g.y, (kScreenH - 576 - bar) / 2);
    // The bar shows the three pop-up titles in dark text on its colour; the
    // client area below it is the picture's.
    const Capture c = Grab(g);
    ASSERT_EQ(c.width, 640);
    int text = 0;
    for (int y = 0; y < bar; ++y)
        for (int x = 0; x < 640; ++x) text += c.At(x, y) != kBarColour;
    EXPECT_GT(text, 200) << "the titles";
    EXPECT_EQ(c.At(639, bar - 1), kBarColour);
}

// On the demo data a new player sees the logo fade in and out, and then the
// title, which has no picture of its own yet and stays dark while the game
// runs on.
GAME_CASE(ShowsTheLogoThenTheTitlesMovingBackground) {
    for (const char* pack : {"data.pck", "music.pck"}) {
        std::filesystem::copy_file(std::filesystem::path(CORVANE_DEMO_DATA_DIR) / pack, game / pack);
    }
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    const auto picture = [&] { return Grab(Client(WindowGeometry(id))).pixels; };
    const auto lit = [](const std::vector<std::uint32_t>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p != 0; });
    };
    EXPECT_TRUE(WaitFor([&] { return lit(picture()) > 640 * 576 / 20; }, 10s)) << "the logo never showed";
    // The logo lasts about a second; the title's background then fills the
    // window and never stands still.
    std::this_thread::sleep_for(2500ms);
    const auto moving = [&] {
        const std::vector<std::uint32_t> before = picture();
        std::this_thread::sleep_for(150ms);
        const std::vector<std::uint32_t> after = picture();
        return lit(after) > 640 * 576 * 9 / 10 && after != before;
    };
    EXPECT_TRUE(WaitFor(moving, 10s)) << "no moving background";
    EXPECT_TRUE(moving());
    EXPECT_TRUE(games[0].Running());
}

GAME_CASE(EscWritesSaveWithItsExactLayout) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    const Geometry outer = WindowGeometry(id);
    Key("Escape");
    EXPECT_EQ(games[0].Wait(20s), 0) << games[0].Stderr();
    // The placement's normal rectangle is the window's outer one, the menu
    // bar included (there is no window manager here to add a frame).
    ExpectSaveLayout((game / "save").string(), {outer.x, outer.y, outer.width, outer.height});

    // The next start comes back where it was.
    const std::string again = StartFirst();
    ASSERT_FALSE(again.empty());
    const Geometry back = WindowGeometry(again);
    EXPECT_EQ(back.x, outer.x);
    EXPECT_EQ(back.y, outer.y);
    EXPECT_EQ(back.height, outer.height);
}

GAME_CASE(F5AndEverySizeCommandGiveTheirClientSizes) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    Key("F5");
    EXPECT_TRUE(ClientIs(id, 160, 144));
    Key("F5");
    EXPECT_TRUE(ClientIs(id, 640, 576));
    const Geometry start = WindowGeometry(id);
    // The view pop-up: x1, x2, x4, x6 and x8 are its items 2 to 6.
    const std::pair<std::size_t, int> sizes[] = {{2, 1}, {3, 2}, {5, 6}, {6, 8}, {4, 4}};
    for (const auto& [item, scale] : sizes) {
        SCOPED_TRACE(scale);
        Choose(id, 1, item);
        EXPECT_TRUE(ClientIs(id, 160 * scale, 144 * scale)) << "running " << games[0].Running() << ": " << games[0].Stderr();
        const Geometry g = WindowGeometry(id);
        EXPECT_EQ(g.x, start.x) << "the window keeps its place";
        EXPECT_EQ(g.y, start.y);
    }
    // x2 then F5 gives x1.
    Choose(id, 1, 3);
    EXPECT_TRUE(ClientIs(id, 320, 288));
    Key("F5");
    EXPECT_TRUE(ClientIs(id, 160, 144));
    // At x1 the bar wraps its titles and the client area keeps its size.
    EXPECT_GT(Menu().LayBar(160).height, Menu().LayBar(640).height);
    EXPECT_EQ(WindowGeometry(id).height, 144 + Menu().LayBar(160).height);
}

GAME_CASE(AltEnterAndF1EnterFullScreenAndLeaveItAsDoesLosingTheFocus) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    const Geometry before = WindowGeometry(id);
    for (const char* keys : {"alt+Return", "F1"}) {
        SCOPED_TRACE(keys);
        Key(keys);
        EXPECT_TRUE(WaitFor([&] { return !BarShown(id); })) << "no menu bar in full screen";
        Key(keys);
        EXPECT_TRUE(WaitFor([&] { return BarShown(id); }));
        const Geometry g = WindowGeometry(id);
        EXPECT_EQ(g.width, before.width);
        EXPECT_EQ(g.height, before.height);
        EXPECT_EQ(g.x, before.x);
        EXPECT_EQ(g.y, before.y);
    }
    // The view pop-up's full screen item, then the focus goes to the desktop.
    Choose(id, 1, 0);
    EXPECT_TRUE(WaitFor([&] { return !BarShown(id); }));
    FocusTheDesktop();
    EXPECT_TRUE(WaitFor([&] { return BarShown(id); })) << "losing the focus leaves full screen";
    EXPECT_TRUE(games[0].Running());
}

GAME_CASE(AltF4ClosesThroughTheCloseMessageAndWritesSave) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    Key("alt+F4");
    EXPECT_EQ(games[0].Wait(20s), 0);
    EXPECT_EQ(std::filesystem::file_size(game / "save"), 56498u);
}

GAME_CASE(TheMenuExitSetsTheQuitFlagAndClosesWritingSave) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    Choose(id, 0, 5);  // システム: 終了
    EXPECT_EQ(games[0].Wait(20s), 0) << games[0].Stderr();
    EXPECT_EQ(std::filesystem::file_size(game / "save"), 56498u);
}

GAME_CASE(ASecondStartShowsTheMessageAndLeavesWhileTheFirstRuns) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    games.emplace_back();
    ChildProcess& second = games.back();
    ASSERT_TRUE(second.Start({CORVANE_GAME_BINARY}, game, {{"XDG_RUNTIME_DIR", runtime.Path().string()}}, 60, "second"));
    EXPECT_TRUE(MessageShown(second, "すでに起動しています。", ""));
    EXPECT_EQ(second.Wait(20s), 0);
    EXPECT_TRUE(games[0].Running());
    EXPECT_FALSE(WindowGeometry(id).width == 0);
    const ProcessResult windows = RunXClient({"xdotool", "search", "--name", std::string("^") + kCaption + "$"});
    EXPECT_EQ(std::count(windows.out.begin(), windows.out.end(), '\n'), 1) << "one game window";
}

GAME_CASE(DroppedReplaysAreCopiedAskingBeforeAnOverwrite) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    const std::filesystem::path desktop = root.Path() / "desktop";
    std::filesystem::create_directories(desktop);
    ASSERT_TRUE(WriteFile((desktop / "Demo.RPL").string(), {'n', 'e', 'w'}));
    ASSERT_TRUE(WriteFile((desktop / "notes.rpl.txt").string(), {'t'}));
    const unsigned long window = std::stoul(id);
    ASSERT_TRUE(DropFilesOnWindow(window, 320, 300, {(desktop / "Demo.RPL").string(), (desktop / "notes.rpl.txt").string()}));
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(game / "replay" / "Demo.RPL"); }));
    EXPECT_EQ(ReadText(game / "replay" / "Demo.RPL"), "new");
    EXPECT_FALSE(std::filesystem::exists(game / "replay" / "notes.rpl.txt"));

    // Dropped again over a changed copy: the question comes first, and
    // without a yes the replay stays as it is.
    ASSERT_TRUE(WriteFile((game / "replay" / "Demo.RPL").string(), {'o', 'l', 'd'}));
    ASSERT_TRUE(DropFilesOnWindow(window, 320, 300, {(desktop / "Demo.RPL").string()}));
    EXPECT_TRUE(MessageShown(games[0], "上書きしますか？", "Demo.RPL"));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ReadText(game / "replay" / "Demo.RPL"), "old");
    EXPECT_TRUE(games[0].Running());
}

GAME_CASE(TheScreenshotIsThePictureOnTheScreen) {
    const bool keys = FrameUpdateReadsTheKeyboard();
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    if (keys) {
        Press("F10");  // the frame rate puts something into the picture
        std::this_thread::sleep_for(1500ms);
    }
    // With the focus gone the game stands still, and the menu's screenshot
    // takes the very picture the window shows.
    FocusTheDesktop();
    std::this_thread::sleep_for(300ms);
    Choose(id, 0, 2);  // システム: スクリーンショット
    std::filesystem::path png;
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& e : std::filesystem::directory_iterator(game))
            if (e.path().extension() == ".png") png = e.path();
        return !png.empty();
    }));
    EXPECT_EQ(png.filename().string().substr(0, 3), "cap");
    EXPECT_EQ(png.filename().string().size(), std::string("cap20240102_030405_006.png").size());
    EXPECT_EQ(RunProcess({"pngcheck", "-q", png.string()}).status, 0);
    const ProcessResult shot = RunProcess({"convert", png.string(), "-depth", "8", "ppm:-"});
    std::this_thread::sleep_for(300ms);
    const Capture screen = Grab(Client(WindowGeometry(id)));
    ASSERT_EQ(screen.width, 640);
    const Capture picture = ParsePpm(shot.out);
    ASSERT_EQ(picture.width, 160);
    ASSERT_EQ(picture.height, 144);
    int mismatches = 0, lit = 0;
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t want = picture.At(x / 4, y / 4);
            mismatches += screen.At(x, y) != want;
            lit += want != 0;
        }
    EXPECT_EQ(mismatches, 0);
    if (keys) {
        EXPECT_GT(lit, 0) << "the overlay's digits";
    }
}

// How the picture reaches the screen is the machine's choice (on this X
// server, the window's own surface, since its GL runs on the processor),
// and what the screen shows is the same either way: the picture at the
// largest whole scale, every pixel a square of its own colour, centred on
// black below the bar, in the window and in full screen. The renderer is
// what SDL_RENDER_DRIVER asks for.
GAME_CASE(EachWayOfPresentingShowsThePictureAtX1X4AndInFullScreen) {
    if (!FrameUpdateReadsTheKeyboard()) GTEST_SKIP() << "the frame update does not read the keyboard yet";
    struct Way {
        const char* what;
        Environment env;
    };
    const Way ways[] = {{"the machine's choice", {}}, {"the renderer", {{"SDL_RENDER_DRIVER", "opengl"}}}};
    struct View {
        const char* what;
        const char* key;   // that leads to the view from the one before
        Geometry picture;  // in the client area, or on the screen in full screen
    };
    const View views[] = {
        {"x4", "", {0, 0, 640, 576}},
        {"x1", "F5", {0, 0, 160, 144}},
        {"x4 again", "F5", {0, 0, 640, 576}},
        {"full screen", "F1", {160, 80, 960, 864}},
    };
    std::vector<std::vector<Capture>> bars(std::size(ways));
    for (std::size_t w = 0; w < std::size(ways); ++w) {
        const Way& way = ways[w];
        SCOPED_TRACE(way.what);
        for (ChildProcess& c : games) c.Kill();
        ASSERT_TRUE(WaitFor([] { return RunXClient({"xdotool", "search", "--name", std::string("^") + kCaption + "$"}).out.empty(); }));
        const std::string id = StartFirst(way.env);
        ASSERT_FALSE(id.empty());
        if (way.env.empty()) {
            // The cheap way runs no GL rasteriser threads.
            for (const auto& t : std::filesystem::directory_iterator("/proc/" + std::to_string(games.back().Pid()) + "/task")) {
                EXPECT_EQ(ReadText(t.path() / "comm").find("llvmpipe"), std::string::npos);
            }
        }
        // The frame rate's digits give the picture something to show.
        Press("F10");
        std::this_thread::sleep_for(1500ms);

        for (const View& v : views) {
            SCOPED_TRACE(v.what);
            const bool full = std::string(v.key) == "F1";
            if (*v.key != '\0') Key(v.key);
            Geometry area;
            if (full) {
                ASSERT_TRUE(WaitFor([&] { return !BarShown(id); }));
                // Without a window manager nothing makes the window fill the
                // screen; the test does what one would.
                ASSERT_TRUE(WaitFor(
                    [&] {
                        X({"xdotool", "windowmove", id, "0", "0", "windowsize", id, std::to_string(kScreenW),
                           std::to_string(kScreenH)});
                        const Geometry g = WindowGeometry(id);
                        return g.x == 0 && g.y == 0 && g.width == kScreenW && g.height == kScreenH;
                    },
                    15s));
                area = {0, 0, kScreenW, kScreenH};
            } else {
                ASSERT_TRUE(ClientIs(id, v.picture.width, v.picture.height));
                const Geometry g = WindowGeometry(id);
                area = Client(g);
                bars[w].push_back(Grab({g.x, g.y, g.width, area.y - g.y}));
            }
            std::this_thread::sleep_for(500ms);
            const Capture screen = Grab(area);
            ASSERT_EQ(screen.width, area.width);
            // The picture as the centres of its squares show it, then every
            // pixel of the area against it.
            const int scale = v.picture.width / 160;
            std::vector<std::uint32_t> picture(160 * 144);
            for (int y = 0; y < 144; ++y)
                for (int x = 0; x < 160; ++x)
                    picture[y * 160 + x] = screen.At(v.picture.x + x * scale + scale / 2, v.picture.y + y * scale + scale / 2);
            EXPECT_GT(std::count_if(picture.begin(), picture.end(), [](std::uint32_t p) { return p != 0; }), 0);
            int wrong = 0;
            for (int y = 0; y < area.height; ++y) {
                for (int x = 0; x < area.width; ++x) {
                    const int px = x - v.picture.x, py = y - v.picture.y;
                    const bool inside = px >= 0 && px < v.picture.width && py >= 0 && py < v.picture.height;
                    const std::uint32_t want = inside ? picture[py / scale * 160 + px / scale] : 0;
                    if (screen.At(x, y) != want && ++wrong <= 3) {
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << screen.At(x, y) << " for " << want;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
    // The bar as well, pixel for pixel, at both sizes.
    ASSERT_EQ(bars[0].size(), bars[1].size());
    for (std::size_t i = 0; i < bars[0].size(); ++i) {
        EXPECT_GT(bars[0][i].height, 0);
        EXPECT_EQ(bars[0][i].width, bars[1][i].width);
        EXPECT_TRUE(bars[0][i].pixels == bars[1][i].pixels) << views[i].what;
    }
}

GAME_CASE(F8TwiceRecordsA2400FrameMovieOf320By288At60PerSecond) {
    if (!FrameUpdateReadsTheKeyboard()) GTEST_SKIP() << "the frame update does not read the keyboard yet";
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    Press("F8");
    std::this_thread::sleep_for(1s);
    Press("F8");
    std::filesystem::path avi;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& e : std::filesystem::directory_iterator(game))
                if (e.path().extension() == ".avi") avi = e.path();
            // Finished once the index is written: the file has its full size.
            return !avi.empty() && std::filesystem::file_size(avi) > 2400ull * 320 * 288 * 4;
        },
        60s));
    std::this_thread::sleep_for(500ms);
    const std::string name = avi.filename().string();
    EXPECT_EQ(name.substr(0, 6), "movie_");
    const ProcessResult probe = RunProcess({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "stream=width,height,r_frame_rate,nb_frames", "-of", "default=nw=1",
                                            avi.string()});
    EXPECT_EQ(probe.out, "width=320\nheight=288\nr_frame_rate=60/1\nnb_frames=2400\n") << probe.err;
    EXPECT_TRUE(games[0].Running());
}

// A "save" the player changed: a name, unlocks, scores and a preset of their
// own, and a window placement.
struct PlayersSave {
    StandaloneSaveBlocks blocks;
    PlayersSave() {
        CopyUtf16Truncated(blocks.config.name, u"ANCHOR");
        blocks.config.exUnlocked = 1;
        blocks.config.stages[5] = 1;
        blocks.hiScores[0].entries[0].score = 4321000;
        blocks.hiScores[20].entries[0].score = 98765;
        blocks.practice.selectedPreset = 2;
        blocks.practice.presets[2].weapon = 17;
    }
    // CONFIG, HISCORE, HISCORE_STAGE, PRACTICE_SETTINGS of `read` that hold
    // these marks.
    static std::vector<bool> Marked(const StandaloneSaveBlocks& read) {
        return {std::u16string(read.config.name) == u"ANCHOR" && read.config.exUnlocked == 1,
                read.hiScores[0].entries[0].score == 4321000, read.hiScores[20].entries[0].score == 98765,
                read.practice.selectedPreset == 2 && read.practice.presets[2].weapon == 17};
    }
};

class FixedPlacement : public WindowPlacementAccess {
public:
    explicit FixedPlacement(PixelRect r) : rect_(r) {}
    bool GetPlacement(WindowPlacement& out) override {
        out = PlacementFromRect(rect_, WindowPlacement::kShowNormal);
        return true;
    }
    bool SetPlacement(const WindowPlacement&) override { return true; }

private:
    PixelRect rect_;
};

std::vector<std::uint8_t> SaveBytes(const PixelRect& window) {
    TempDir dir;
    PlayersSave save;
    FixedPlacement placement(window);
    EXPECT_TRUE(SaveFile::Write(save.blocks.View(), &placement, dir.File("save")));
    return ReadFile(dir.File("save"));
}

// A player's "save" damaged three ways: what lies wholly before the damage
// comes back, the next close writes it into a whole new file, and the
// damaged one is kept as "save.bak".
GAME_CASE(ADamagedSaveGivesBackWhatIsBeforeTheDamageAndIsKeptAsSaveBak) {
    const std::vector<std::uint8_t> whole = SaveBytes({200, 150, 640, 576 + Menu().LayBar(640).height});
    const auto entries = testfiles::ListEntries(whole);
    ASSERT_EQ(entries.size(), 5u);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::vector<bool> kept;
        bool placed;  // the window came back where the save says
    };
    const Case cases[] = {
        {"cut inside HISCORE_STAGE", [&](auto& b) { b.resize(entries[2].offset + 100); }, {true, true, false, false},
         false},
        {"three bytes of junk at the end", [](auto& b) { b.insert(b.end(), {7, 7, 7}); }, {true, true, true, true},
         true},
        {"a bad check on WINDOW", [&](auto& b) { b[entries[4].offset] ^= 0x10; }, {true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> damaged = whole;
        c.damage(damaged);
        ASSERT_TRUE(WriteFile((game / "save").string(), damaged));
        std::filesystem::remove(game / "save.bak");
        const std::string id = StartFirst();
        ASSERT_FALSE(id.empty());
        const Geometry g = WindowGeometry(id);
        EXPECT_EQ(g.x == 200 && g.y == 150, c.placed) << g.x << "," << g.y;
        Key("Escape");
        ASSERT_EQ(games.back().Wait(20s), 0) << games.back().Stderr();
        EXPECT_EQ(ReadFile((game / "save.bak").string()), damaged);
        StandaloneSaveBlocks read;
        EXPECT_EQ(SaveFile::Read(read.View(), nullptr, (game / "save").string()), SaveFile::Found::Whole);
        EXPECT_EQ(PlayersSave::Marked(read), c.kept);
    }
}

// Files in the game folder that are not what they seem: FIFOs where the
// packs and the save should be, a save that links elsewhere, a title script
// of 17 MiB. The game starts, says what is wrong and closes normally.
GAME_CASE(HostileFilesInTheGameFolderNeitherHangNorLoseAnything) {
    const std::filesystem::path demo(CORVANE_DEMO_DATA_DIR);
    const std::filesystem::path elsewhere = root.Path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    ASSERT_TRUE(WriteFile((elsewhere / "my-save").string(), SaveBytes({200, 150, 640, 595})));
    std::filesystem::create_symlink(elsewhere / "my-save", game / "save");
    ASSERT_EQ(::mkfifo((game / "data.pck").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((game / "music.pck").c_str(), 0600), 0);
    ASSERT_EQ(StartAndClose(), 0);
    EXPECT_NE(games.back().Stderr().find("\"data.pck\" in " + game.string() + " cannot be read (it is not a regular file)"),
              std::string::npos)
        << games.back().Stderr();
    EXPECT_TRUE(std::filesystem::is_symlink(game / "save")) << "the link stays";
    StandaloneSaveBlocks read;
    EXPECT_EQ(SaveFile::Read(read.View(), nullptr, (elsewhere / "my-save").string()), SaveFile::Found::Whole);
    EXPECT_EQ(PlayersSave::Marked(read), (std::vector<bool>{true, true, true, true}));

    // A FIFO named "save" is not read, and the close writes a file there.
    std::filesystem::remove(game / "save");
    ASSERT_EQ(::mkfifo((game / "save").c_str(), 0600), 0);
    ASSERT_EQ(StartAndClose(), 0);
    EXPECT_EQ(std::filesystem::file_size(game / "save"), 56498u);

    // The demo data with a title script of 17 MiB.
    std::filesystem::remove(game / "data.pck");
    std::filesystem::remove(game / "music.pck");
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> data;
    for (testfiles::RawEntry& e : testfiles::ListEntries(ReadFile((demo / "data.pck").string()))) {
        data.emplace_back(e.name, e.name == u"title.bin" ? std::vector<std::uint8_t>(17u << 20, 0) : e.data);
    }
    ASSERT_TRUE(WritePack((game / "data.pck").string(), data));
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(WaitFor([&] { return games.back().Stderr().find("the stage script \"title.bin\" is 17825792 bytes") !=
                                     std::string::npos; },
                        15s))
        << games.back().Stderr();
    Key("Escape");
    EXPECT_EQ(games.back().Wait(20s), 0);
}

// Under a file-size limit (ulimit -f) the save cannot be written: the game
// says so, keeps the old file and leaves no temporary file, and it is not
// killed for it. A movie that cannot be written is removed.
GAME_CASE(UnderAFileSizeLimitTheOldSaveStaysAndTheGameEndsNormally) {
    const std::vector<std::uint8_t> old = SaveBytes({200, 150, 640, 595});
    ASSERT_TRUE(WriteFile((game / "save").string(), old));
    const bool keys = FrameUpdateReadsTheKeyboard();
    const std::string id = StartFirst({}, {"sh", "-c", std::string("ulimit -f 40 && exec ") + CORVANE_GAME_BINARY});
    ASSERT_FALSE(id.empty());
    if (keys) {
        Press("F8");
        std::this_thread::sleep_for(1s);
        Press("F8");
        std::this_thread::sleep_for(2s);
    }
    Key("Escape");
    EXPECT_EQ(games.back().Wait(30s), 0) << games.back().Stderr();
    EXPECT_NE(games.back().Stderr().find("\"save\" could not be written in " + game.string() + " (File too large)"),
              std::string::npos)
        << games.back().Stderr();
    EXPECT_EQ(ReadFile((game / "save").string()), old);
    for (const auto& e : std::filesystem::directory_iterator(game)) {
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        EXPECT_NE(e.path().extension(), ".avi") << e.path();
    }
}

// A placement of 1 x 1 (a damaged or foreign save) opens the window at the
// picture's size, at the stored place; the next save stores the window's
// outer rectangle.
GAME_CASE(AOneByOneWindowComesBackAtThePicturesSize) {
    const int bar = Menu().LayBar(160).height;
    ASSERT_TRUE(WriteFile((game / "save").string(), SaveBytes({200, 150, 1, 1})));
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    // The folder has no packs at all, and the game says where it looked.
    EXPECT_NE(games.back().Stderr().find("\"data.pck\" in " + game.string() + " is missing"), std::string::npos)
        << games.back().Stderr();
    EXPECT_TRUE(ClientIs(id, 160, 144));
    const Geometry g = WindowGeometry(id);
    EXPECT_EQ(g.x, 200);
    EXPECT_EQ(g.y, 150);
    Key("Escape");
    ASSERT_EQ(games.back().Wait(20s), 0);
    ExpectSaveLayout((game / "save").string(), {200, 150, 160, 144 + bar});
}

// A huge file dropped by mistake is not copied: 2 GB that take no room.
GAME_CASE(ADropped2GBFileIsNotCopied) {
    const std::string id = StartFirst();
    ASSERT_FALSE(id.empty());
    const std::filesystem::path desktop = root.Path() / "desktop";
    std::filesystem::create_directories(desktop);
    ASSERT_TRUE(WriteFile((desktop / "big.rpl").string(), {}));
    std::filesystem::resize_file(desktop / "big.rpl", 2ull << 30);
    ASSERT_TRUE(DropFilesOnWindow(std::stoul(id), 320, 300, {(desktop / "big.rpl").string()}));
    EXPECT_TRUE(MessageShown(games[0], "コピーできませんでした", "big.rpl"));
    EXPECT_FALSE(std::filesystem::exists(game / "replay" / "big.rpl"));
    EXPECT_FALSE(std::filesystem::exists(game / "replay" / "big.rpl.tmp"));
    EXPECT_TRUE(games[0].Running());
}

// Without a display the game says so and ends, instead of running unseen on
// a driver that draws into memory; a driver asked for by name is used.
TEST(GameWithoutADisplay, SaysNoDisplayAndEnds) {
    TempDir folder;
    struct Case {
        const char* what;
        std::vector<std::string> env;
    };
    const Case cases[] = {
        // SDL falls back on its offscreen driver here, unless refused.
        {"nothing set", {"-u", "SDL_VIDEODRIVER"}},
        {"x11 asked for", {"SDL_VIDEODRIVER=x11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
        args.insert(args.end(), c.env.begin(), c.env.end());
        for (const char* set : {"SDL_AUDIODRIVER=dummy", "SDL_NO_SIGNAL_HANDLERS=1"}) args.push_back(set);
        args.push_back("XDG_RUNTIME_DIR=" + folder.Path().string());
        args.push_back(CORVANE_GAME_BINARY);
        const ProcessResult r = RunProcess(args, 30);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("Corvane: no display"), std::string::npos) << r.err;
    }
}

}  // namespace
