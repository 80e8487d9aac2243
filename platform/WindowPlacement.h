#pragma once

#include <cstddef>
#include <cstdint>

// The main window's placement as "save" stores it: the 44-byte layout of a
// Windows WINDOWPLACEMENT, kept so that files stay readable both ways.
struct WindowPlacement {
    static constexpr std::size_t kBytes = 44;
    // Show commands and flags that the stored record uses.
    static constexpr std::uint32_t kShowMinimized = 2;     // SW_SHOWMINIMIZED
    static constexpr std::uint32_t kShowMaximized = 3;     // SW_SHOWMAXIMIZED
    static constexpr std::uint32_t kMinimize = 6;          // SW_MINIMIZE
    static constexpr std::uint32_t kRestore = 9;           // SW_RESTORE
    static constexpr std::uint32_t kShowNormal = 1;        // SW_SHOWNORMAL
    static constexpr std::uint32_t kRestoreToMaximized = 2;  // WPF_RESTORETOMAXIMIZED

    struct Point {
        std::int32_t x, y;
    };
    struct Rect {
        std::int32_t left, top, right, bottom;
    };

    std::uint32_t length = kBytes;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = 0;
    Point minPosition{};
    Point maxPosition{};
    Rect normalPosition{};
};
static_assert(sizeof(WindowPlacement) == WindowPlacement::kBytes);

// What "save" needs of the main window: read its placement and apply one.
// The platform's window implements it; tests use a fake.
class WindowPlacementAccess {
public:
    virtual ~WindowPlacementAccess() = default;
    virtual bool GetPlacement(WindowPlacement& out) = 0;
    virtual bool SetPlacement(const WindowPlacement& placement) = 0;
};
