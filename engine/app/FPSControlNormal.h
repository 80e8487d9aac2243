#pragma once

#include "engine/app/FPSControl.h"
#include "platform/PlatformClock.h"

// Pacing on the millisecond tick: periods are whole milliseconds (60 frames
// per second give 16 ms, 45 give 22 ms).
class FPSControlNormal final : public FPSControl {
public:
    static constexpr std::uint32_t kDefaultPeriodMs = 16;

    FPSControlNormal(PlatformClock& clock, double sleepRatio);

    void Wait() override;
    void SetFPS(std::int32_t framesPerSecond) override;
    void SetSleepRatio(double ratio) override;
    std::uint32_t LastTime() const override { return lastTime_; }

    std::uint32_t PeriodMs() const { return periodMs_; }
    std::uint32_t SleepLimitMs() const { return sleepLimitMs_; }

private:
    PlatformClock& clock_;
    std::uint32_t periodMs_ = kDefaultPeriodMs;
    std::uint32_t sleepLimitMs_ = 0;
    std::uint32_t lastTime_ = 0;
};
