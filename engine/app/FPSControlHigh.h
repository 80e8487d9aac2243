/*
 * Keeps its times as raw counts of the platform's counter and turns them into milliseconds only in
 * LastTime.
 */
#pragma once

#include "engine/app/FPSControl.h"
#include "platform/PlatformClock.h"

// Pacing on the high-resolution counter.
class FPSControlHigh final : public FPSControl {
public:
    FPSControlHigh(PlatformClock& clock, double sleepRatio);

    void Wait() override;
    void SetFPS(std::int32_t framesPerSecond) override;
    void SetSleepRatio(double ratio) override;
    std::uint32_t LastTime() const override;

    std::int64_t PeriodCounts() const { return periodCounts_; }
    std::int64_t SleepLimitCounts() const { return sleepLimitCounts_; }

private:
    // Held by reference, so the clock must outlive this object.
    PlatformClock& clock_;
    // Must stay declared before periodCounts_, whose initializer reads it.
    std::int64_t frequency_;
    std::int64_t lastCount_;
    std::int64_t periodCounts_;
    std::int64_t sleepLimitCounts_ = 0;
};
