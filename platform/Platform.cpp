/*
 * Keeps the process-wide backend pointer, null at first and not owned here.
 */
#include "platform/Platform.h"

namespace {
Platform* g_current = nullptr;
}

Platform* Platform::Current() { return g_current; }

void Platform::SetCurrent(Platform* platform) { g_current = platform; }
