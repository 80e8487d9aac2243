#pragma once

#include <cstdint>
#include <string_view>

#include "platform/PixelRect.h"
#include "platform/PlatformMenu.h"
#include "platform/WindowMessage.h"
#include "platform/WindowPlacement.h"

// The game's one window. Sizes are in window coordinates (the client area,
// without decorations), except that presentation works in drawable pixels so
// that the picture stays sharp on high-density displays.
//
// The menu bar, when the window has one, sits above the client area and
// outside it (the client area keeps its exact size), is hidden in full
// screen, and delivers its choices as WindowMessageType::Command.
class PlatformWindow : public WindowPlacementAccess {
public:
    static constexpr int kDefaultClientWidth = 160;
    static constexpr int kDefaultClientHeight = 144;

    // Creates the window hidden, with an empty caption and a 160 x 144
    // client area at a position of the system's choosing.
    virtual bool Create() = 0;
    virtual bool Exists() const = 0;
    // Destroys the window at once; a Destroy message follows.
    virtual void Destroy() = 0;

    virtual void SetCaption(std::string_view utf8) = 0;
    // Sets the client area to exactly this size, keeping its position.
    virtual void SetClientSize(int width, int height) = 0;
    // The client size; in full screen, the 640 x 480 of the full-screen picture.
    virtual PixelRect ClientRect() const = 0;
    // Moves the client area's top-left corner to this screen position.
    virtual void MoveTo(int x, int y) = 0;
    // Centres the window on the primary display.
    virtual void CentreOnPrimaryDisplay() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    // Whether the window is shown and has the keyboard focus; the game does
    // not advance while it is not.
    virtual bool IsActive() const = 0;

    // A 640 x 480 display mode where the display has one, otherwise full
    // screen on the desktop showing the same picture. False, with the window
    // as it was, when neither works. Hides the mouse cursor while on.
    virtual bool EnterFullscreen() = 0;
    // Back to the window's place and size from before; nothing when windowed.
    virtual void LeaveFullscreen() = 0;
    virtual bool IsFullscreen() const = 0;

    virtual void AcceptDroppedFiles(bool accept) = 0;
    // Gives the window this menu bar (null removes it). The menu must stay
    // alive while the window has it.
    virtual void SetMenu(const MenuBar* menu) = 0;

    // Messages: Invalidate asks for a Paint message, delivered once no other
    // message is waiting. PeekMessage takes the next waiting message, if any.
    virtual void Invalidate() = 0;
    virtual bool PeekMessage(WindowMessage& out) = 0;
    // Queues the Quit message, delivered after every other posted message.
    virtual void PostQuit() = 0;

    // Shows a 32-bit picture stored bottom-up (row 0 is the bottom line),
    // each pixel the bytes blue, green, red, unused: at the largest whole
    // scale that fits the client area, centred, nearest neighbour, on black.
    virtual bool Present(const std::uint32_t* pixels, int width, int height) = 0;

    // WindowPlacementAccess: the normal rectangle is the outer rectangle
    // (see PlacementRules.h). SetPlacement moves and sizes the window, with
    // a client area at least 160 x 144, clamped to a display, but does not
    // show it; the game shows it itself.
};
