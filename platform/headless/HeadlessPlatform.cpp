/*
 * Wires the headless services to one shared script and registers itself as the current platform;
 * destruction clears that registration unless another platform has replaced it.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <utility>

HeadlessPlatform::HeadlessPlatform(Options options)
    : clock_(options.clockReadStepNs, options.clockStart),
      keyboard_(script_),
      joysticks_(script_),
      window_(script_, std::move(options.window)) {
    Platform::SetCurrent(this);
}

HeadlessPlatform::~HeadlessPlatform() {
    if (Platform::Current() == this) {
        Platform::SetCurrent(nullptr);
    }
}
