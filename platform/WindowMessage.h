#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The messages the game's window procedure handles, translated from whatever
// the backend receives. The game dispatches them to its own handler; a
// message the handler "sends" to itself is simply a direct call there.
enum class WindowMessageType : std::uint8_t {
    Close,       // the user or the system asks the window to close
    Destroy,     // the window has been destroyed (after PlatformWindow::Destroy)
    Activate,    // `active` tells whether the window gained or lost the focus
    KeyDown,     // `virtualKey`, generic modifier codes; `repeat` on auto-repeat
    SysKeyDown,  // the same while Alt is held (Alt+Enter, Alt+F4), or F10
    Command,     // `command`: a menu command id
    DropFiles,   // `files`: the dropped paths (UTF-8), in the order given
    Maximize,    // the maximise button was pressed; the window stays as it was
    Paint,       // the picture should be presented again
    Quit,        // posted by PlatformWindow::PostQuit: the loop ends
};

struct WindowMessage {
    WindowMessageType type = WindowMessageType::Paint;
    std::uint32_t virtualKey = 0;
    bool repeat = false;
    bool active = false;
    std::uint32_t command = 0;
    std::vector<std::string> files;
};
