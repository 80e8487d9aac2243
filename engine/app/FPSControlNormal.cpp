#include "engine/app/FPSControlNormal.h"

FPSControlNormal::FPSControlNormal(PlatformClock& clock, double sleepRatio) : clock_(clock) {
    SetSleepRatio(sleepRatio);
}

void FPSControlNormal::SetFPS(std::int32_t framesPerSecond) {
    if (framesPerSecond <= 0) {
        framesPerSecond = 60;
    }
    // The sleep limit keeps the value it got from the ratio.
    periodMs_ = 1000u / static_cast<std::uint32_t>(framesPerSecond);
}

void FPSControlNormal::SetSleepRatio(double ratio) {
    if (ratio > 1.0) {
        ratio = 1.0;
    } else if (ratio < 0.0) {
        ratio = 0.1;
    }
    sleepLimitMs_ = static_cast<std::uint32_t>(periodMs_ * ratio);
}

void FPSControlNormal::Wait() {
    std::uint32_t now = clock_.Milliseconds();
    for (;;) {
        // Differences are taken modulo 2^32, so the tick may wrap. A reading
        // still on the last frame's millisecond means no time has passed;
        // only a tick that went backwards ends the wait early.
        const auto elapsed = static_cast<std::int32_t>(now - lastTime_);
        if (elapsed < 0 || static_cast<std::uint32_t>(elapsed) >= periodMs_) {
            break;
        }
        if (static_cast<std::uint32_t>(elapsed) < sleepLimitMs_) {
            clock_.Sleep(1);
        }
        now = clock_.Milliseconds();
    }
    lastTime_ = now;
}
