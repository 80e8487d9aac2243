#pragma once

#include "platform/PlatformDialogs.h"

// The dialog "VERSION_WIN": its caption and its three lines (the title, the
// version, and a line of our own), with an OK button, over the window.
MessageBoxRequest VersionDialog();
