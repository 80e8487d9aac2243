#pragma once

#include <cstdint>

#include "platform/PlatformWindow.h"
#include "platform/WindowMessage.h"

// Base of the application's window object: receives every message of its
// window. What the base does is what the system does with a message nobody
// handles: a close request destroys the window, all else is ignored.
class WndBase {
public:
    WndBase() = default;
    WndBase(const WndBase&) = delete;
    WndBase& operator=(const WndBase&) = delete;
    virtual ~WndBase() = default;

    virtual std::intptr_t WindowProc(PlatformWindow& window, const WindowMessage& message);
};
