// The game's own message box on a real X server, answered from outside as a
// player answers it: keys typed and buttons clicked with xdotool, the box
// read back from the screen. Where the machine has no Japanese font the box
// cannot be drawn, and the same cases check that its text goes to the
// standard error with the safe answer instead.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/SdlPlatform.h"
#include "platform/sdl/SdlMenuBar.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlWindow.h"
#include "support/Subprocess.h"
#include "support/Xvfb.h"

namespace {

using namespace std::chrono_literals;

TEST(SdlMessageBoxX11, OnDisplayCasesPassUnderXvfb) {
    if (OnXvfb()) GTEST_SKIP() << "already on the display";
    EXPECT_EQ(RunSelfUnderXvfb("SdlMessageBoxOnDisplay.*", 1024, 768, 150), 0);
}

// Where nobody can see a box, it goes to the standard error and a question
// is answered No.
TEST(SdlMessageBox, WithADriverThatShowsNothingTheTextGoesToTheStandardError) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    ASSERT_TRUE(StartSdlPlatform());
    MessageBoxRequest ask;
    ask.text = "上書きしますか？";
    ask.caption = "replay01.rpl";
    ask.buttons = MessageButtons::YesNo;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Platform::Current()->Dialogs().Show(ask), MessageAnswer::No);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "replay01.rpl: 上書きしますか？\n");
    ShutdownSdlPlatform();
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

Geometry WindowGeometry(const std::string& id) {
    Geometry g;
    std::istringstream lines(RunXClient({"xdotool", "getwindowgeometry", "--shell", id}, 10).out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const int value = std::atoi(line.c_str() + eq + 1);
        const std::string key = line.substr(0, eq);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

RgbCapture Grab(const Geometry& r) {
    const std::string crop = std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
                             "+" + std::to_string(r.y);
    return ParsePpm(RunXClient({"import", "-window", "root", "-crop", crop, "-depth", "8", "ppm:-"}, 20).out);
}

// The font the box uses, opened as it opens it; null without a Japanese font.
std::unique_ptr<TtfFont> BoxFont() { return TtfFont::Open(SdlMenuBar::kFace, SdlMessageBox::kLineHeight, false); }

// What a player does to the box.
struct Action {
    std::string keys;  // typed into the box, or
    int button = -1;   // this button clicked
};

class SdlMessageBoxOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnXvfb()) GTEST_SKIP() << "runs under Xvfb only";
        ASSERT_TRUE(StartSdlPlatform()) << SDL_GetError();
        font_ = BoxFont();
    }
    void TearDown() override {
        if (player_.joinable()) player_.join();
        font_.reset();
        ShutdownSdlPlatform();
    }

    // Starts the player: waits for the box to show, looks at it, then acts.
    void Play(const MessageBoxRequest& request, const Action& action) {
        if (font_ == nullptr) return;  // no box to answer: it goes to the standard error
        player_ = std::thread([this, request, action] {
            const std::string caption = SdlMessageBox::Caption(request);
            std::string id;
            for (int i = 0; i < 200 && id.empty(); ++i) {
                id = FindWindowByName(caption);
                if (id.empty()) std::this_thread::sleep_for(50ms);
            }
            if (id.empty()) return;
            std::this_thread::sleep_for(200ms);
            box_ = WindowGeometry(id);
            shown_ = Grab(box_);
            if (action.button >= 0) {
                const SdlMessageBox::Layout l = SdlMessageBox::Lay(request, *font_, true);
                const PixelRect& b = l.buttons.at(static_cast<std::size_t>(action.button));
                RunXClient({"xdotool", "mousemove", std::to_string(box_.x + b.x + b.width / 2),
                            std::to_string(box_.y + b.y + b.height / 2), "click", "1"});
            } else {
                std::vector<std::string> args = {"xdotool", "key", "--delay", "80"};
                std::istringstream keys(action.keys);
                for (std::string key; keys >> key;) args.push_back(key);
                RunXClient(args);
            }
            // A box that did not answer to that would hold the test up: it
            // is closed, and the wrong answer fails the case.
            for (int i = 0; i < 100 && !FindWindowByName(caption).empty(); ++i) {
                if (i >= 40) RunXClient({"xdotool", "key", "Escape"});
                std::this_thread::sleep_for(50ms);
            }
        });
    }

    std::unique_ptr<TtfFont> font_;
    std::thread player_;
    Geometry box_;
    RgbCapture shown_;
};

MessageBoxRequest Question() {
    MessageBoxRequest r;
    r.text = "上書きしますか？";
    r.caption = "replay01.rpl";
    r.icon = MessageIcon::Question;
    r.buttons = MessageButtons::YesNo;
    return r;
}

MessageBoxRequest Note(const char* text, MessageIcon icon, const char* caption = "") {
    MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    return r;
}

TEST_F(SdlMessageBoxOnDisplay, EveryBoxIsAnsweredByItsKeysAndButtons) {
    struct Case {
        const char* what;
        MessageBoxRequest request;
        Action action;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {"OK by Enter", Note("すでに起動しています。", MessageIcon::None), {"Return"}, MessageAnswer::Ok},
        {"OK by Escape", Note("コピーできませんでした", MessageIcon::Error, "a.rpl"), {"Escape"}, MessageAnswer::Ok},
        {"OK clicked", Note("重要なオブジェクトの生成に失敗しました。", MessageIcon::Error), {"", 0},
         MessageAnswer::Ok},
        {"Enter presses the first button, yes", Question(), {"Return"}, MessageAnswer::Yes},
        {"Escape is no", Question(), {"Escape"}, MessageAnswer::No},
        {"N is no", Question(), {"n"}, MessageAnswer::No},
        {"Y is yes", Question(), {"y"}, MessageAnswer::Yes},
        {"the focus moved to no, then space", Question(), {"Right space"}, MessageAnswer::No},
        {"Tab twice comes back to yes", Question(), {"Tab Tab Return"}, MessageAnswer::Yes},
        {"yes clicked", Question(), {"", 0}, MessageAnswer::Yes},
        {"no clicked", Question(), {"", 1}, MessageAnswer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown_ = {};
        Play(c.request, c.action);
        testing::internal::CaptureStderr();
        const MessageAnswer answer = Platform::Current()->Dialogs().Show(c.request);
        const std::string said = testing::internal::GetCapturedStderr();
        if (player_.joinable()) player_.join();
        if (font_ == nullptr) {
            // No font to draw the box with: the safe answer, on the error.
            EXPECT_EQ(answer, c.request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok);
            EXPECT_NE(said.find(c.request.text), std::string::npos) << said;
            continue;
        }
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(said, "");
        ASSERT_FALSE(shown_.pixels.empty()) << "the box never showed";
        const SdlMessageBox::Layout l = SdlMessageBox::Lay(c.request, *font_, true);
        EXPECT_EQ(box_.width, l.width);
        EXPECT_EQ(box_.height, l.height);
    }
}

// The box shows each line exactly as the font draws it: the Japanese text
// is there glyph for glyph, not as boxes or blanks.
TEST_F(SdlMessageBoxOnDisplay, TheTextIsTheFontsOwnDrawingOfIt) {
    if (font_ == nullptr) GTEST_SKIP() << "no Japanese font: boxes go to the standard error";
    const MessageBoxRequest requests[] = {
        Question(),
        Note("すでに起動しています。", MessageIcon::None),
        Note("Corvane\nv1.0\nC++20 / SDL2", MessageIcon::Information, "バージョン情報"),
    };
    for (const MessageBoxRequest& request : requests) {
        SCOPED_TRACE(request.text);
        Play(request, {"Escape"});
        Platform::Current()->Dialogs().Show(request);
        player_.join();
        ASSERT_FALSE(shown_.pixels.empty());
        const SdlMessageBox::Layout l = SdlMessageBox::Lay(request, *font_, true);
        std::vector<std::pair<std::string, SDL_Point>> texts = {
            {SdlMessageBox::Caption(request), {12, (l.captionHeight - font_->LineHeight()) / 2}}};
        for (std::size_t i = 0; i < l.lines.size(); ++i) {
            texts.push_back({l.lines[i], {l.textX, l.textY + static_cast<int>(i) * font_->LineHeight()}});
        }
        for (const auto& [text, at] : texts) {
            SDL_Surface* glyphs = font_->Render(text, SDL_Color{0, 0, 0, 255});
            ASSERT_NE(glyphs, nullptr) << text;
            SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w, glyphs->h, 32, SDL_PIXELFORMAT_RGB888);
            SDL_FillRect(want, nullptr, SDL_MapRGB(want->format, 255, 255, 255));
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, want, nullptr);
            int differ = 0, inked = 0;
            for (int y = 0; y < want->h; ++y)
                for (int x = 0; x < want->w; ++x) {
                    const std::uint32_t p =
                        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(want->pixels) +
                                                               y * want->pitch)[x] & 0xFFFFFF;
                    differ += shown_.At(at.x + x, at.y + y) != p;
                    inked += p != 0xFFFFFF;
                }
            EXPECT_EQ(differ, 0) << text;
            EXPECT_GT(inked, 20 * static_cast<int>(text.size() / 3)) << text;
            SDL_FreeSurface(want);
            SDL_FreeSurface(glyphs);
        }
    }
}

// A box over the game's window is centred on it, and the window's events
// while the box is up wait for the game.
TEST_F(SdlMessageBoxOnDisplay, ABoxOverTheWindowIsCentredOnItAndKeepsItsEventsForLater) {
    if (font_ == nullptr) GTEST_SKIP() << "no Japanese font: boxes go to the standard error";
    SdlWindow& window = static_cast<SdlWindow&>(Platform::Current()->Window());
    ASSERT_TRUE(window.Create());
    window.SetClientSize(640, 576);
    window.MoveTo(100, 80);
    window.Show();
    std::this_thread::sleep_for(300ms);
    WindowMessage m;
    while (window.PeekMessage(m)) {
    }
    MessageBoxRequest ask = Question();
    ask.ownedByWindow = true;
    Play(ask, {"y"});
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = SDL_GetWindowID(window.Native());
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_EQ(Platform::Current()->Dialogs().Show(ask), MessageAnswer::Yes);
    player_.join();
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(window.Native(), &wx, &wy);
    SDL_GetWindowSize(window.Native(), &ww, &wh);
    const SdlMessageBox::Layout l = SdlMessageBox::Lay(ask, *font_, true);
    EXPECT_NEAR(box_.x + l.width / 2, wx + ww / 2, 1);
    EXPECT_NEAR(box_.y + l.height / 2, wy + wh / 2, 1);
    bool closeKept = false;
    while (window.PeekMessage(m)) closeKept = closeKept || m.type == WindowMessageType::Close;
    EXPECT_TRUE(closeKept);
}

}  // namespace
