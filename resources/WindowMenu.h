#pragma once

#include <cstdint>

#include "platform/PlatformMenu.h"

// The command ids the window menu "WINDOW_MENU" sends.
enum MenuCommand : std::uint32_t {
    kCommandBackToTitle = 40000,
    kCommandScreenshot = 40001,
    kCommandOpenReplayFolder = 40002,
    kCommandExit = 40003,
    kCommandFullscreen = 40009,
    kCommandScale1 = 40010,
    kCommandScale2 = 40011,
    kCommandScale4 = 40012,
    kCommandScale6 = 40013,
    kCommandScale8 = 40014,
    kCommandCentre = 40018,
    kCommandReadme = 40020,
    kCommandVersion = 40021,
    kFirstMenuCommand = kCommandBackToTitle,
    kLastMenuCommand = kCommandVersion,
};

// The menu "WINDOW_MENU": its three pop-ups, every item and separator.
const MenuBar& WindowMenu();
