/*
 * Draws a window's menu bar into a cached surface and runs its pop-ups in a modal loop over SDL
 * events. SetMenu builds the layout from the menu and the font, and both Draw forms start from
 * BarSurface, which repaints when the width or the open title differs from the cached picture.
 * Track opens a pop-up and feeds events to Tracking, which switches titles, moves the hover, picks
 * a command or passes events to the game through the hooks. The two halves meet in openTitle_:
 * Tracking sets it, and the owner's next repaint shows that title highlighted.
 */
#include "platform/sdl/SdlMenuBar.h"

#include <algorithm>

namespace {
// The colours of a light Windows menu.
constexpr Uint32 kBarColour = 0xF0F0F0;
constexpr Uint32 kOpenTitleColour = 0xCCE8FF;
constexpr Uint32 kPopupColour = 0xF2F2F2;
constexpr Uint32 kPopupFrameColour = 0x999999;
constexpr Uint32 kHoverColour = 0x91C9F7;
constexpr Uint32 kSeparatorColour = 0xD7D7D7;
constexpr SDL_Color kTextColour{0, 0, 0, 255};
constexpr Uint32 kIdleMs = 10;

void Fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 rgb) { FillRgb(s, x, y, w, h, rgb); }

// Text with its line's top at y, blended onto the surface.
void Text(SDL_Surface* s, const TtfFont& font, std::string_view text, int x, int y) {
    BlitText(s, font, text, x, y, kTextColour);
}

// Half-open on both axes: x 10 with w 5 holds 10 to 14, so rectangles that touch share no pixel
// and an empty one holds none.
bool Inside(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}
}  // namespace

SdlMenuBar::~SdlMenuBar() {
    ReleaseTexture();
    SDL_FreeSurface(surface_);
    SDL_FreeSurface(shown_);
}

void SdlMenuBar::SetMenu(const MenuBar* menu) {
    // Only the pointer is kept and it is read on later draws and clicks, so the menu must stay
    // alive until the next SetMenu or the end of this object.
    menu_ = menu;
    layout_.reset();
    ReleaseTexture();
    SDL_FreeSurface(surface_);
    SDL_FreeSurface(shown_);
    // Null makes BarSurface draw afresh. Without it a new menu at the same width and with the same
    // open title would match the cache, which compares only those two.
    surface_ = shown_ = nullptr;
    if (menu_ != nullptr && !menu_->empty() && EnsureFont()) {
        // The layout measures through this bare pointer. That holds because EnsureFont opens a
        // font once and never replaces it, and because layout_ is declared after font_ and so is
        // destroyed before it.
        const TtfFont* font = font_.get();
        layout_ = std::make_unique<MenuLayout>(
            *menu_, [font](std::string_view text) { return font->Width(text); },
            std::max(kLineHeight, font_->LineHeight()));
    }
}

bool SdlMenuBar::EnsureFont() {
    if (!fontTried_) {
        fontTried_ = true;
        font_ = TtfFont::Open(kFace, kLineHeight, false);
    }
    return font_ != nullptr;
}

int SdlMenuBar::Height(int windowWidth) const {
    return layout_ != nullptr ? layout_->LayBar(windowWidth).height : 0;
}

void SdlMenuBar::ReleaseTexture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    textureRenderer_ = nullptr;
}

SDL_Surface* SdlMenuBar::BarSurface(int windowWidth) {
    if (layout_ == nullptr || windowWidth <= 0) {
        return nullptr;
    }
    // The cached picture is good while both things that change it are unchanged. The surface stays
    // owned by this object and is freed at the next redraw, so callers use it at once and don't
    // keep it.
    if (surface_ != nullptr && surfaceWidth_ == windowWidth && surfaceOpenTitle_ == openTitle_) {
        return surface_;
    }
    SDL_FreeSurface(surface_);
    const MenuLayout::Bar bar = layout_->LayBar(windowWidth);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, windowWidth, bar.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        return nullptr;
    }
    Fill(surface_, 0, 0, windowWidth, bar.height, kBarColour);
    const int textY = MenuLayout::kRowPadding + (layout_->LineHeight() - font_->LineHeight()) / 2;
    for (std::size_t i = 0; i < bar.titles.size(); ++i) {
        const PixelRect& r = bar.titles[i];
        if (static_cast<int>(i) == openTitle_) {
            Fill(surface_, r.x, r.y, r.width, r.height, kOpenTitleColour);
        }
        Text(surface_, *font_, ParseMenuText((*menu_)[i].title).text, r.x + MenuLayout::kTitlePadding, r.y + textY);
    }
    surfaceWidth_ = windowWidth;
    surfaceOpenTitle_ = openTitle_;
    // The count, not the surface's address, tells Draw that its texture is out of date, since a
    // new surface may be given the address of the freed one.
    ++surfaceDrawn_;
    MakeShown();
    return surface_;
}

// The text leaves the bar's alpha a little short of opaque at its edges, and
// the renderer blends the bar over its black clear: c * a / 255 for each
// colour, in the 8-bit product a processor's GL driver (llvmpipe) forms.
// The surface is given the bar as that renderer shows it, so that both ways
// of presenting show the same pixels where the surface is chosen.
void SdlMenuBar::MakeShown() {
    SDL_FreeSurface(shown_);
    // This format has no alpha, so Draw's blit copies the pixels over the target instead of
    // blending them a second time.
    shown_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_RGB888);
    if (shown_ == nullptr || SDL_LockSurface(surface_) != 0) {
        return;
    }
    for (int y = 0; y < surface_->h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown_->pixels) + y * shown_->pitch);
        for (int x = 0; x < surface_->w; ++x) {
            const Uint32 p = from[x];
            const Uint32 a = p >> 24;
            const auto over = [a](Uint32 c) {
                // Divides by 255 with shifts. For c 240 and a 200 the product is 48000, and (48000
                // + 187 + 128) >> 8 gives 188; with a 255 the same c comes back as 240.
                const Uint32 product = c * a;
                return (product + (product >> 8) + 0x80) >> 8;
            };
            to[x] = over((p >> 16) & 0xFF) << 16 | over((p >> 8) & 0xFF) << 8 | over(p & 0xFF);
        }
    }
    SDL_UnlockSurface(surface_);
}

void SdlMenuBar::Draw(SDL_Renderer* renderer, int windowWidth, float scale) {
    SDL_Surface* s = renderer != nullptr ? BarSurface(windowWidth) : nullptr;
    if (s == nullptr) {
        return;
    }
    if (texture_ == nullptr || textureRenderer_ != renderer || textureDrawing_ != surfaceDrawn_) {
        ReleaseTexture();
        texture_ = SDL_CreateTextureFromSurface(renderer, s);
        if (texture_ == nullptr) {
            return;
        }
        textureRenderer_ = renderer;
        textureDrawing_ = surfaceDrawn_;
    }
    const SDL_Rect to{0, 0, static_cast<int>(windowWidth * scale), static_cast<int>(s->h * scale)};
    SDL_RenderCopy(renderer, texture_, nullptr, &to);
}

void SdlMenuBar::Draw(SDL_Surface* target, int windowWidth) {
    // BarSurface is called for its effect of bringing shown_ up to date. Its own result is only
    // tested, and shown_ can still be null if that surface could not be made.
    if (target != nullptr && BarSurface(windowWidth) != nullptr && shown_ != nullptr) {
        SDL_BlitSurface(shown_, nullptr, target, nullptr);
    }
}

void SdlMenuBar::PaintPopup(SDL_Window* popup, std::size_t title, const MenuLayout::Popup& layout, int hover) {
    SDL_Surface* s = SDL_GetWindowSurface(popup);
    if (s == nullptr) {
        return;
    }
    Fill(s, 0, 0, layout.width, layout.height, kPopupFrameColour);
    Fill(s, 1, 1, layout.width - 2, layout.height - 2, kPopupColour);
    const std::vector<MenuItem>& items = (*menu_)[title].items;
    const int textY = MenuLayout::kItemPadding + (layout_->LineHeight() - font_->LineHeight()) / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PixelRect& r = layout.items[i];
        if (items[i].IsSeparator()) {
            Fill(s, r.x + MenuLayout::kTextLeft, r.y + r.height / 2, r.width - MenuLayout::kTextLeft, 1,
                 kSeparatorColour);
            continue;
        }
        if (static_cast<int>(i) == hover) {
            Fill(s, r.x, r.y, r.width, r.height, kHoverColour);
        }
        const MenuLabel label = ParseMenuText(items[i].text);
        Text(s, *font_, label.text, r.x + MenuLayout::kTextLeft, r.y + textY);
        Text(s, *font_, label.shortcut, layout.shortcutX, r.y + textY);
    }
    SDL_UpdateWindowSurface(popup);
}

// The state of one modal run of the menu.
struct SdlMenuBar::Tracking {
    // The owner and the hooks belong to Track's caller. Titles and items are looked up by index in
    // the bar's menu on each use, so the hooks must not replace the menu while a run is on.
    SdlMenuBar& bar;
    SDL_Window* owner;
    const Hooks& hooks;
    MenuLayout::Bar barLayout;
    int title = -1;
    SDL_Window* popup = nullptr;
    MenuLayout::Popup popupLayout;
    SDL_Rect popupRect{};  // screen coordinates
    int hover = -1;
    Uint32 focusCheckAt = 0;  // when to look where a lost focus went, or 0
    // Read when Track builds this state, before there is a pop-up that could take the focus. Close
    // needs the answer from that moment.
    bool ownerHadFocus = SDL_GetKeyboardFocus() == owner;

    // Without a window manager SDL hands the focus to every window it shows;
    // the pop-up gives it back, so the game window keeps its keyboard (and a
    // window that had no focus gets none from its menu).
    void Close() {
        if (popup != nullptr) {
            if (ownerHadFocus && SDL_GetKeyboardFocus() == popup) {
                SDL_SetWindowInputFocus(owner);
            }
            SDL_DestroyWindow(popup);
            popup = nullptr;
        }
    }

    // The focus may pass through the pop-up on its way back; only a focus
    // that stays elsewhere for a moment dismisses the menu.
    static constexpr Uint32 kFocusSettleMs = 250;
    // Each focus event starts the wait anew: one at tick 1000 sets the check for 1250, and another
    // at 1100 moves it to 1350.
    void FocusMoved() { focusCheckAt = SDL_GetTicks() + kFocusSettleMs; }
    bool FocusGone() {
        if (focusCheckAt == 0 || SDL_TICKS_PASSED(SDL_GetTicks(), focusCheckAt) == SDL_FALSE) {
            return false;
        }
        // One look for each settled change. A focus in no window of this program is null, which
        // matches neither window and so counts as gone.
        focusCheckAt = 0;
        SDL_Window* focus = SDL_GetKeyboardFocus();
        return focus != owner && focus != popup;
    }

    // The owner's client origin on the screen.
    SDL_Point Origin() const {
        SDL_Point p{0, 0};
        SDL_GetWindowPosition(owner, &p.x, &p.y);
        return p;
    }

    bool Open(int index) {
        Close();
        title = index;
        hover = -1;
        // Set before repaintOwner below, so the bar drawn there already highlights this title.
        bar.openTitle_ = index;
        popupLayout = bar.layout_->LayPopup(static_cast<std::size_t>(index));
        const PixelRect& t = barLayout.titles[static_cast<std::size_t>(index)];
        const SDL_Point origin = Origin();
        popupRect = {origin.x + t.x, origin.y + t.y + t.height, popupLayout.width, popupLayout.height};
        SDL_Rect screen;
        const int display = SDL_GetWindowDisplayIndex(owner);
        if (display >= 0 && SDL_GetDisplayBounds(display, &screen) == 0) {
            // A pop-up that would pass the screen's bottom goes above the title instead. With the
            // title's top at 1000, its height 21 and a pop-up of 200 on a screen 1080 high, the
            // end at 1221 is too far, so the pop-up starts at 800.
            if (popupRect.y + popupRect.h > screen.y + screen.h) {
                popupRect.y = std::max(screen.y, origin.y + t.y - popupRect.h);
            }
            popupRect.x = std::max(screen.x, std::min(popupRect.x, screen.x + screen.w - popupRect.w));
        }
        popup = SDL_CreateWindow("", popupRect.x, popupRect.y, popupRect.w, popupRect.h,
                                 SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                                     SDL_WINDOW_ALWAYS_ON_TOP);
        hooks.repaintOwner();
        if (popup == nullptr) {
            return false;
        }
        bar.PaintPopup(popup, static_cast<std::size_t>(title), popupLayout, hover);
        return true;
    }

    // Needs an open pop-up. A separator counts as no item, so hover never rests on one, and
    // nothing is painted unless the hover changes, as mouse motion comes often.
    void Hover(int item) {
        const std::vector<MenuItem>& items = (*bar.menu_)[static_cast<std::size_t>(title)].items;
        if (item >= 0 && items[static_cast<std::size_t>(item)].IsSeparator()) {
            item = -1;
        }
        if (item != hover) {
            hover = item;
            bar.PaintPopup(popup, static_cast<std::size_t>(title), popupLayout, hover);
        }
    }

    // The next or previous selectable item from the hovered one.
    void Step(int direction) {
        const std::vector<MenuItem>& items = (*bar.menu_)[static_cast<std::size_t>(title)].items;
        const int n = static_cast<int>(items.size());
        // With no hover, down starts at the first item and up at the last. Adding n keeps the
        // remainder from going negative: up from 0 in a list of 4 gives 3. At most n tries are
        // made, so a list of separators changes nothing.
        int i = hover;
        for (int k = 0; k < n; ++k) {
            i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
            if (!items[static_cast<std::size_t>(i)].IsSeparator()) {
                Hover(i);
                return;
            }
        }
    }

    // A mouse position in screen coordinates, from an event of any window.
    static SDL_Point OnScreen(Uint32 windowId, int x, int y) {
        // SDL gives mouse positions relative to the event's window: (10, 5) in a pop-up at (300,
        // 200) becomes (310, 205). With one screen position, events from the owner and the pop-up
        // are tested alike. An unknown window leaves the position as it came.
        SDL_Point p{x, y};
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int wx = 0, wy = 0;
            SDL_GetWindowPosition(w, &wx, &wy);
            p.x += wx;
            p.y += wy;
        }
        return p;
    }
    int TitleAtScreen(SDL_Point p) const {
        const SDL_Point origin = Origin();
        return MenuLayout::TitleAt(barLayout, p.x - origin.x, p.y - origin.y);
    }
    int ItemAtScreen(SDL_Point p) const {
        return Inside(popupRect, p.x, p.y)
                   ? MenuLayout::ItemAt(popupLayout, p.x - popupRect.x, p.y - popupRect.y)
                   : -1;
    }

    // Handles one event; false once the menu is done.
    bool Handle(SDL_Event& e, std::optional<std::uint32_t>& chosen) {
        const std::uint32_t popupId = popup != nullptr ? SDL_GetWindowID(popup) : 0;
        const std::uint32_t ownerId = SDL_GetWindowID(owner);
        switch (e.type) {
            case SDL_MOUSEMOTION: {
                const SDL_Point p = OnScreen(e.motion.windowID, e.motion.x, e.motion.y);
                const int t = TitleAtScreen(p);
                if (t >= 0 && t != title) {
                    return Open(t);
                }
                Hover(ItemAtScreen(p));
                return true;
            }
            case SDL_MOUSEBUTTONDOWN: {
                const SDL_Point p = OnScreen(e.button.windowID, e.button.x, e.button.y);
                if (Inside(popupRect, p.x, p.y)) {
                    return true;
                }
                const int t = TitleAtScreen(p);
                if (t >= 0 && t != title) {
                    return Open(t);
                }
                return false;  // the open title again, or anywhere else
            }
            case SDL_MOUSEBUTTONUP: {
                if (e.button.button != SDL_BUTTON_LEFT) {
                    return true;
                }
                // A release over no item, such as the one that follows the opening click on a
                // title, leaves the menu open, while a drag from the title to an item picks it on
                // release.
                const int item = ItemAtScreen(OnScreen(e.button.windowID, e.button.x, e.button.y));
                const std::vector<MenuItem>& items = (*bar.menu_)[static_cast<std::size_t>(title)].items;
                if (item >= 0 && !items[static_cast<std::size_t>(item)].IsSeparator()) {
                    chosen = items[static_cast<std::size_t>(item)].command;
                    return false;
                }
                return true;
            }
            case SDL_KEYDOWN:
                switch (e.key.keysym.scancode) {
                    case SDL_SCANCODE_ESCAPE:
                        return false;
                    case SDL_SCANCODE_UP:
                        Step(-1);
                        return true;
                    case SDL_SCANCODE_DOWN:
                        Step(1);
                        return true;
                    case SDL_SCANCODE_LEFT:
                    case SDL_SCANCODE_RIGHT: {
                        const int n = static_cast<int>(barLayout.titles.size());
                        // Left adds n - 1 in place of taking 1 away, so the sum stays positive:
                        // with 5 titles, left from 0 goes to 4.
                        const int d = e.key.keysym.scancode == SDL_SCANCODE_LEFT ? n - 1 : 1;
                        return Open((title + d) % n);
                    }
                    case SDL_SCANCODE_RETURN:
                    case SDL_SCANCODE_KP_ENTER:
                        if (hover >= 0) {
                            chosen = (*bar.menu_)[static_cast<std::size_t>(title)].items[static_cast<std::size_t>(hover)].command;
                        }
                        return false;
                    default:
                        return true;
                }
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
            case SDL_TEXTEDITING:
            case SDL_MOUSEWHEEL:
                return true;
            case SDL_WINDOWEVENT:
                // The focus passing to the pop-up and back is no news to the
                // game; a focus that went elsewhere ends the menu (FocusGone).
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    FocusMoved();
                    return true;
                }
                if (e.window.windowID == popupId) {
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        bar.PaintPopup(popup, static_cast<std::size_t>(title), popupLayout, hover);
                    }
                    return true;
                }
                if (e.window.windowID == ownerId) {
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        hooks.repaintOwner();
                        return true;
                    }
                    // Worked out before the forward, which hands over the event by a reference it
                    // may change. The owner closing or leaving the screen ends the menu as well.
                    const bool ends = e.window.event == SDL_WINDOWEVENT_CLOSE ||
                                      e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                                      e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    hooks.forward(e);
                    return !ends;
                }
                // Events of other windows are dropped, among them late ones from a pop-up that
                // Open has already replaced.
                return true;
            case SDL_QUIT:
                hooks.forward(e);
                return false;
            default:
                hooks.forward(e);
                return true;
        }
    }
};

std::optional<std::uint32_t> SdlMenuBar::Track(SDL_Window* owner, int x, int y, const Hooks& hooks) {
    if (layout_ == nullptr || owner == nullptr) {
        return std::nullopt;
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(owner, &width, &height);
    Tracking t{*this, owner, hooks, layout_->LayBar(width), -1, nullptr, {}, {}, -1};
    const int title = MenuLayout::TitleAt(t.barLayout, x, y);
    if (title < 0) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> chosen;
    bool open = t.Open(title);
    while (open) {
        // Polled rather than waited for: SDL's wait aims a wake-up at a
        // window, and one that arrives after the pop-up is gone ends the
        // game with an X error.
        SDL_Event e;
        if (SDL_PollEvent(&e) != 0) {
            open = t.Handle(e, chosen);
        } else {
            SDL_Delay(kIdleMs);
        }
        // Looked at on idle passes too, because the wait ends by the clock and not by an event.
        if (open && t.FocusGone()) {
            open = false;
            // Handle kept the real focus events from the game, so it is told of the loss here,
            // once that is certain.
            SDL_Event lost{};
            lost.type = SDL_WINDOWEVENT;
            lost.window.windowID = SDL_GetWindowID(owner);
            lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            hooks.forward(lost);
        }
    }
    t.Close();
    // Cleared before the repaint, or the bar would be drawn with the title still highlighted. This
    // end is also reached when Open fails.
    openTitle_ = -1;
    hooks.repaintOwner();
    return chosen;
}
