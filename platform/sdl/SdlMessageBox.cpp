/*
 * Lays out, draws and runs a modal message box in an SDL window of its own. Lay turns the request
 * into rectangles, Shown paints from them and tests clicks against them, and Run makes the window
 * and polls events until Handle gives an answer. Buttons, labels and answers share one order, so a
 * button's index serves for all three. Other events, such as a quit or those of the owner's
 * window, go to the game through the hooks, while keyboard and mouse input for other windows is
 * dropped as long as the box is up.
 */
#include "platform/sdl/SdlMessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The proportions of a Windows message box.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 10;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kStripPadding = 10;
constexpr int kMinTextWidth = 120;
constexpr int kCaptionHeight = 24;
constexpr Uint32 kCaptionLine = 0xD0D0D0;
constexpr Uint32 kOwnFrame = 0x707070;

constexpr Uint32 kBackground = 0xFFFFFF;
constexpr Uint32 kStrip = 0xF0F0F0;
constexpr Uint32 kButton = 0xE1E1E1;
constexpr Uint32 kButtonFrame = 0xADADAD;
constexpr Uint32 kFocusFrame = 0x0078D7;
constexpr Uint32 kPressed = 0xCCE4F7;
constexpr Uint32 kErrorIcon = 0xE81123;
constexpr Uint32 kQuestionIcon = 0x1E6FD9;
constexpr SDL_Color kText{0, 0, 0, 255};
constexpr SDL_Color kIconText{255, 255, 255, 255};

// The result holds at least one line. An empty text gives one empty line, and a newline at the end
// gives an empty last line, so the layout keeps room for it.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// The order must be that of SdlMessageBox::Answers, because the index of a pressed or focused
// button picks the answer.
std::vector<const char*> Labels(MessageButtons buttons) {
    if (buttons == MessageButtons::YesNo) {
        return {SdlMessageBox::kYesLabel, SdlMessageBox::kNoLabel};
    }
    return {SdlMessageBox::kOkLabel};
}

void Fill(SDL_Surface* s, const PixelRect& r, Uint32 rgb) { FillRgb(s, r.x, r.y, r.width, r.height, rgb); }

void Frame(SDL_Surface* s, const PixelRect& r, Uint32 rgb, int thickness) {
    Fill(s, {r.x, r.y, r.width, thickness}, rgb);
    Fill(s, {r.x, r.y + r.height - thickness, r.width, thickness}, rgb);
    Fill(s, {r.x, r.y, thickness, r.height}, rgb);
    Fill(s, {r.x + r.width - thickness, r.y, thickness, r.height}, rgb);
}

void Text(SDL_Surface* s, const TtfFont& font, std::string_view text, int x, int y, SDL_Color colour) {
    BlitText(s, font, text, x, y, colour);
}

// Blends one pixel of the colour over the surface, by coverage 0 to 1.
void Blend(SDL_Surface* s, int x, int y, Uint32 rgb, float coverage) {
    // Pixels off the surface are skipped, as the write below goes straight to memory. The caller
    // must hold the surface's lock.
    if (x < 0 || y < 0 || x >= s->w || y >= s->h || coverage <= 0.0f) {
        return;
    }
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 under = 0;
    // Only the format's own bytes are copied, so with narrower pixels the neighbour is neither
    // read nor overwritten.
    std::memcpy(&under, p, s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(under, s->format, &r, &g, &b);
    const float a = std::min(coverage, 1.0f);
    const auto mix = [a](Uint8 from, Uint32 to) {
        // Moves from the old value to the new by the coverage: 255 to 0 at 0.25 gives 191.25,
        // rounded to 191.
        return static_cast<Uint8>(std::lround(from + (static_cast<float>(to) - from) * a));
    };
    const Uint32 out = SDL_MapRGB(s->format, mix(r, (rgb >> 16) & 0xFF), mix(g, (rgb >> 8) & 0xFF), mix(b, rgb & 0xFF));
    std::memcpy(p, &out, s->format->BytesPerPixel);
}

// A round icon as Windows draws its error and question marks: a disc with
// a white cross, or with the font's "?" or "i".
void Icon(SDL_Surface* s, const TtfFont& font, const PixelRect& r, MessageIcon icon) {
    const Uint32 colour = icon == MessageIcon::Error ? kErrorIcon : kQuestionIcon;
    const float c = static_cast<float>(r.width) / 2.0f;
    if (SDL_LockSurface(s) == 0) {
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Distances are taken from pixel centres, and the edge fades over one pixel. With
                // a width of 32, c is 16: a pixel at distance 15.5 or less is full, one at 16 is
                // half covered and one at 16.5 is untouched.
                Blend(s, r.x + x, r.y + y, colour, c - d + 0.5f);
                if (icon == MessageIcon::Error) {
                    // Two strokes of half-width 1.6 along the diagonals.
                    const float arm = c * 0.45f;
                    // The distance to the nearer diagonal. Coverage is full up to 1.1 from it,
                    // half at 1.6 and none from 2.1. For a 32-pixel icon arm is 7.2, which ends
                    // the strokes at 7.5 from the centre.
                    const float stroke = std::min(std::fabs(dx - dy), std::fabs(dx + dy)) / std::sqrt(2.0f);
                    if (std::fabs(dx) <= arm + 0.5f && std::fabs(dy) <= arm + 0.5f) {
                        Blend(s, r.x + x, r.y + y, 0xFFFFFF, 1.6f - stroke + 0.5f);
                    }
                }
            }
        }
        // Unlocked before the mark is drawn, since SDL doesn't allow a blit on a locked surface.
        SDL_UnlockSurface(s);
    }
    if (icon != MessageIcon::Error) {
        const char* mark = icon == MessageIcon::Question ? "?" : "i";
        Text(s, font, mark, r.x + (r.width - font.Width(mark)) / 2, r.y + (r.height - font.LineHeight()) / 2,
             kIconText);
    }
}

bool Inside(const PixelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

int ButtonAt(const SdlMessageBox::Layout& layout, int x, int y) {
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        if (Inside(layout.buttons[i], x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The state of one box on the screen.
struct Shown {
    const MessageBoxRequest& request;
    const TtfFont& font;
    SdlMessageBox::Layout layout;
    const std::vector<MessageAnswer> answers = SdlMessageBox::Answers(request.buttons);
    SDL_Window* window = nullptr;
    int focus = 0;
    int pressed = -1;

    // The last answer: No for a yes-or-no box and Ok for a plain one. Escape, closing the box and
    // quitting give this.
    MessageAnswer Safe() const { return answers.back(); }

    void Paint() {
        // Fetched at each paint because a window's surface is no longer valid after a resize, and
        // Run may resize the window.
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (s == nullptr) {
            return;
        }
        Fill(s, {0, 0, layout.width, layout.height}, kBackground);
        Fill(s, {0, layout.stripY, layout.width, layout.height - layout.stripY}, kStrip);
        if (layout.captionHeight > 0) {
            Fill(s, {0, layout.captionHeight - 1, layout.width, 1}, kCaptionLine);
            Text(s, font, SdlMessageBox::Caption(request), kMargin, (layout.captionHeight - font.LineHeight()) / 2,
                 kText);
            Frame(s, {0, 0, layout.width, layout.height}, kOwnFrame, 1);
        }
        if (layout.icon.width > 0) {
            Icon(s, font, layout.icon, request.icon);
        }
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            Text(s, font, layout.lines[i], layout.textX, layout.textY + static_cast<int>(i) * font.LineHeight(), kText);
        }
        const std::vector<const char*> labels = Labels(request.buttons);
        for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
            const PixelRect& b = layout.buttons[i];
            const bool focused = static_cast<int>(i) == focus;
            Fill(s, b, static_cast<int>(i) == pressed ? kPressed : kButton);
            Frame(s, b, focused ? kFocusFrame : kButtonFrame, focused ? 2 : 1);
            Text(s, font, labels[i], b.x + (b.width - font.Width(labels[i])) / 2,
                 b.y + (b.height - font.LineHeight()) / 2, kText);
        }
        SDL_UpdateWindowSurface(window);
    }

    void MoveFocus(int step) {
        const int n = static_cast<int>(layout.buttons.size());
        // Wraps both ways; n is added so that a step of -1 from 0 gives 1 with two buttons instead
        // of a negative index.
        focus = (focus + step + n) % n;
        Paint();
    }

    // Handles one event; an answer once the box is done.
    std::optional<MessageAnswer> Handle(SDL_Event& e, SDL_Window* owner, const SdlMessageBox::Hooks& hooks) {
        const Uint32 self = SDL_GetWindowID(window);
        const Uint32 ownerId = owner != nullptr ? SDL_GetWindowID(owner) : 0;
        switch (e.type) {
            case SDL_KEYDOWN:
                if (e.key.windowID != self) {
                    return std::nullopt;  // the game's keys wait while the box is up
                }
                switch (e.key.keysym.sym) {
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                    case SDLK_SPACE:
                        return answers[static_cast<std::size_t>(focus)];
                    case SDLK_ESCAPE:
                        return Safe();
                    case SDLK_y:
                    case SDLK_n:
                        if (request.buttons == MessageButtons::YesNo) {
                            return e.key.keysym.sym == SDLK_y ? MessageAnswer::Yes : MessageAnswer::No;
                        }
                        return std::nullopt;
                    case SDLK_LEFT:
                    case SDLK_UP:
                        MoveFocus(-1);
                        return std::nullopt;
                    case SDLK_RIGHT:
                    case SDLK_DOWN:
                    case SDLK_TAB:
                        MoveFocus((e.key.keysym.mod & KMOD_SHIFT) != 0 && e.key.keysym.sym == SDLK_TAB ? -1 : 1);
                        return std::nullopt;
                    default:
                        return std::nullopt;
                }
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.windowID == self && e.button.button == SDL_BUTTON_LEFT) {
                    // A press beside the buttons gives -1 and leaves the focus where it was.
                    pressed = ButtonAt(layout, e.button.x, e.button.y);
                    if (pressed >= 0) {
                        focus = pressed;
                    }
                    Paint();
                }
                return std::nullopt;
            case SDL_MOUSEBUTTONUP:
                if (e.button.windowID == self && e.button.button == SDL_BUTTON_LEFT) {
                    const int at = ButtonAt(layout, e.button.x, e.button.y);
                    // Kept aside because pressed is cleared before the repaint, which shows the
                    // button up again. An answer needs press and release on the same button, so
                    // sliding off before letting go cancels the click.
                    const int was = pressed;
                    pressed = -1;
                    Paint();
                    if (at >= 0 && at == was) {
                        return answers[static_cast<std::size_t>(at)];
                    }
                }
                return std::nullopt;
            case SDL_WINDOWEVENT:
                if (e.window.windowID == self) {
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                        return Safe();
                    }
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        Paint();
                    }
                    return std::nullopt;
                }
                if (e.window.windowID == ownerId && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    hooks.repaintOwner();
                    return std::nullopt;
                }
                // The owner's close and focus events reach the game here, but unlike a close of
                // the box they don't end it.
                hooks.forward(e);
                return std::nullopt;
            case SDL_QUIT:
                // Forwarded first, so the game learns of the quit, and then answered, so Run's
                // loop ends and the game can act on it.
                hooks.forward(e);
                return Safe();
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
            case SDL_TEXTEDITING:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
                return std::nullopt;
            default:
                hooks.forward(e);
                return std::nullopt;
        }
    }
};
}  // namespace

std::vector<MessageAnswer> SdlMessageBox::Answers(MessageButtons buttons) {
    if (buttons == MessageButtons::YesNo) {
        return {MessageAnswer::Yes, MessageAnswer::No};
    }
    return {MessageAnswer::Ok};
}

std::string SdlMessageBox::Caption(const MessageBoxRequest& request) {
    return request.caption.empty() ? kDefaultCaption : request.caption;
}

// Works only from its arguments, so Run can lay the box out twice. For a line height of 15, two
// short lines, an icon, one button and no own frame, the body is 32 high from 18, the text starts
// at (54, 19), the strip at 68, and the box is 198 by 111. An own frame moves the contents down by
// 24.
SdlMessageBox::Layout SdlMessageBox::Lay(const MessageBoxRequest& request, const TtfFont& font, bool ownFrame) {
    Layout l;
    l.captionHeight = ownFrame ? kCaptionHeight : 0;
    l.lines = SplitLines(request.text);
    const int line = font.LineHeight();
    int textWidth = kMinTextWidth;
    for (const std::string& text : l.lines) {
        textWidth = std::max(textWidth, font.Width(text));
    }
    const int textHeight = line * static_cast<int>(l.lines.size());
    const bool icon = request.icon != MessageIcon::None;
    const int top = l.captionHeight + kMargin + 6;
    const int bodyHeight = std::max(textHeight, icon ? kIconSize : 0);
    l.textX = kMargin + (icon ? kIconSize + kIconGap : 0);
    l.textY = top + (bodyHeight - textHeight) / 2;
    if (icon) {
        l.icon = {kMargin, top + (bodyHeight - kIconSize) / 2, kIconSize, kIconSize};
    }
    const std::vector<const char*> labels = Labels(request.buttons);
    std::vector<int> widths;
    int buttonsWidth = 0;
    for (const char* label : labels) {
        // A label wider than 59 pixels widens its button, keeping 8 on either side.
        widths.push_back(std::max(kButtonWidth, font.Width(label) + 16));
        buttonsWidth += widths.back();
    }
    // Labels gives at least one entry, so the unsigned size less 1 can't wrap round.
    buttonsWidth += kButtonGap * static_cast<int>(labels.size() - 1);
    l.width = std::max(l.textX + textWidth + kMargin * 2, buttonsWidth + kMargin * 2);
    if (ownFrame) {
        // Only a caption the box draws itself counts; in a window manager's frame the title isn't
        // part of this width.
        l.width = std::max(l.width, font.Width(Caption(request)) + kMargin * 2);
    }
    l.stripY = top + bodyHeight + kMargin + 6;
    l.height = l.stripY + kButtonHeight + 2 * kStripPadding;
    // The row is set against the right margin. In a box 198 wide, two buttons of 75 and a gap of 8
    // take 158, so they start at 28 and 111.
    int x = l.width - kMargin - buttonsWidth;
    for (int w : widths) {
        l.buttons.push_back({x, l.stripY + kStripPadding, w, kButtonHeight});
        x += w + kButtonGap;
    }
    return l;
}

std::optional<MessageAnswer> SdlMessageBox::Run(const MessageBoxRequest& request, const TtfFont& font,
                                                SDL_Window* owner, const Hooks& hooks) {
    // Laid out with a frame of its own until the window manager shows that
    // it gives one (known only once the window is on the screen).
    Shown box{request, font, Lay(request, font, true)};
    // Centres on the owner: for one at (100, 100) of 800 by 600, a box of 198 by 111 goes to (401,
    // 344). Without an owner SDL centres it on the screen.
    const auto place = [&](const Layout& l, int& x, int& y) {
        x = SDL_WINDOWPOS_CENTERED;
        y = SDL_WINDOWPOS_CENTERED;
        if (owner != nullptr) {
            int ox = 0, oy = 0, ow = 0, oh = 0;
            SDL_GetWindowPosition(owner, &ox, &oy);
            SDL_GetWindowSize(owner, &ow, &oh);
            x = ox + (ow - l.width) / 2;
            y = oy + (oh - l.height) / 2;
        }
    };
    int x = 0, y = 0;
    place(box.layout, x, y);
    const std::string caption = Caption(request);
    // Made hidden, so that it can be tied to its owner before it appears.
    box.window = SDL_CreateWindow(caption.c_str(), x, y, box.layout.width, box.layout.height,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP);
    if (box.window == nullptr) {
        return std::nullopt;
    }
    // Asked before the box is shown, since showing it may move the focus.
    const bool ownerHadFocus = owner != nullptr && SDL_GetKeyboardFocus() == owner;
    if (owner != nullptr) {
        SDL_SetWindowModalFor(box.window, owner);
    }
    SDL_ShowWindow(box.window);
    int top = 0, left = 0, bottom = 0, right = 0;
    // A top border means the window manager draws a title bar, so the box is laid out again
    // without its own caption and resized to fit. If the sizes can't be had or the top is 0, the
    // first layout stays.
    if (SDL_GetWindowBordersSize(box.window, &top, &left, &bottom, &right) == 0 && top > 0) {
        const Layout plain = Lay(request, font, false);
        SDL_SetWindowSize(box.window, plain.width, plain.height);
        if (owner != nullptr) {
            place(plain, x, y);
            SDL_SetWindowPosition(box.window, x, y);
        } else {
            SDL_SetWindowPosition(box.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        // Replaced before the first paint: Paint and ButtonAt must work from the layout that gave
        // the window its size, or clicks would miss the buttons as drawn.
        box.layout = plain;
    }
    SDL_RaiseWindow(box.window);
    box.Paint();
    std::optional<MessageAnswer> answer;
    // Polled rather than waited for: SDL's wait leaves a wake-up aimed at a
    // window, and one that arrives after the box's window is gone ends the
    // program with an X error.
    constexpr Uint32 kIdleMs = 10;
    while (!answer) {
        SDL_Event e;
        if (SDL_PollEvent(&e) != 0) {
            answer = box.Handle(e, owner, hooks);
        } else {
            SDL_Delay(kIdleMs);
        }
    }
    SDL_DestroyWindow(box.window);
    // Without a window manager nobody hands the focus back.
    if (ownerHadFocus) {
        SDL_RaiseWindow(owner);
        SDL_SetWindowInputFocus(owner);
    }
    if (owner != nullptr) {
        hooks.repaintOwner();
    }
    return answer;
}
