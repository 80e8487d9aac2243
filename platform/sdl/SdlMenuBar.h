#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/MenuLayout.h"
#include "platform/PlatformMenu.h"
#include "platform/sdl/SdlFonts.h"

// The window menu drawn by the game's window above its client area, and the
// pop-ups, each a borderless window of its own so that it may reach past
// the window's edges. A pop-up is worked modally, as a Windows menu is: the
// game waits until a choice is made or the menu is dismissed.
class SdlMenuBar {
public:
    // The menu font's line height, the one of a Windows menu.
    static constexpr int kLineHeight = 15;
    static constexpr const char* kFace = "MS UI Gothic";

    SdlMenuBar() = default;
    SdlMenuBar(const SdlMenuBar&) = delete;
    SdlMenuBar& operator=(const SdlMenuBar&) = delete;
    ~SdlMenuBar();

    // The menu to show (null: none). The font is opened on first use; with
    // no font to be had the window has no menu bar.
    void SetMenu(const MenuBar* menu);
    bool Shown() const { return layout_ != nullptr; }
    // The bar's height for a window this wide; 0 when there is no bar.
    int Height(int windowWidth) const;
    const MenuLayout* Layout() const { return layout_.get(); }

    // Draws the bar over the top of the renderer's output; `scale` is the
    // drawable's pixels per window pixel.
    void Draw(SDL_Renderer* renderer, int windowWidth, float scale);
    // Draws the bar over the top of a window's surface, pixel for pixel.
    void Draw(SDL_Surface* target, int windowWidth);
    // Textures belong to their renderer: dropped before it goes.
    void ReleaseTexture();

    struct Hooks {
        std::function<void()> repaintOwner;       // draws the owner window again
        std::function<void(SDL_Event&)> forward;  // an event that is not the menu's
    };
    // A left click at (x, y) of the owner window: if it hits a title, runs
    // the menu until it closes. The chosen command, if any.
    std::optional<std::uint32_t> Track(SDL_Window* owner, int x, int y, const Hooks& hooks);

private:
    struct Tracking;
    bool EnsureFont();
    // The bar as it looks now, drawn again only when the width or the open
    // title changes; null without a bar.
    SDL_Surface* BarSurface(int windowWidth);
    void MakeShown();
    void PaintPopup(SDL_Window* popup, std::size_t title, const MenuLayout::Popup& layout, int hover);

    const MenuBar* menu_ = nullptr;
    std::unique_ptr<TtfFont> font_;
    bool fontTried_ = false;
    std::unique_ptr<MenuLayout> layout_;
    int openTitle_ = -1;

    SDL_Surface* surface_ = nullptr;
    SDL_Surface* shown_ = nullptr;  // surface_ as a renderer shows it, opaque
    int surfaceWidth_ = -1;
    int surfaceOpenTitle_ = -2;
    unsigned surfaceDrawn_ = 0;  // counts the bar's drawings
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureRenderer_ = nullptr;
    unsigned textureDrawing_ = 0;  // the drawing the texture holds
};
