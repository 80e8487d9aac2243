/*
 * Destroys the window on a close request and returns 0 for every message.
 */
#include "engine/app/WndBase.h"

std::intptr_t WndBase::WindowProc(PlatformWindow& window, const WindowMessage& message) {
    if (message.type == WindowMessageType::Close) {
        window.Destroy();
    }
    return 0;
}
