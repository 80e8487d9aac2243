/*
 * Paces frames by polling the counter until periodCounts_ have passed since lastCount_, sleeping
 * only within the first sleepLimitCounts_. The limit is computed from the period in force when
 * SetSleepRatio runs, so the constructor sets the period first. A frequency of zero turns waiting
 * off and makes LastTime 0.
 */
#include "engine/app/FPSControlHigh.h"

FPSControlHigh::FPSControlHigh(PlatformClock& clock, double sleepRatio)
    : clock_(clock),
      frequency_(clock.Frequency()),
      lastCount_(clock.Counter()),
      periodCounts_(static_cast<std::int64_t>(static_cast<double>(frequency_) / 60.0)) {
    SetSleepRatio(sleepRatio);
}

void FPSControlHigh::SetFPS(std::int32_t framesPerSecond) {
    if (framesPerSecond <= 0) {
        framesPerSecond = 60;
    }
    // The sleep limit keeps the value it got from the ratio.
    periodCounts_ = frequency_ / framesPerSecond;
}

void FPSControlHigh::SetSleepRatio(double ratio) {
    if (ratio > 1.0) {
        ratio = 1.0;
    } else if (ratio < 0.0) {
        ratio = 0.0;
    }
    // With 1,000,000 counts per second the starting period is 16666, and a ratio of 0.75 gives a
    // limit of 12499.
    sleepLimitCounts_ = static_cast<std::int64_t>(static_cast<double>(periodCounts_) * ratio);
}

void FPSControlHigh::Wait() {
    if (frequency_ == 0) {
        return;
    }
    std::int64_t now = clock_.Counter();
    while (now < lastCount_ + periodCounts_) {
        if (now < lastCount_ + sleepLimitCounts_) {
            clock_.Sleep(1);
        }
        now = clock_.Counter();
    }
    lastCount_ = now;
}

std::uint32_t FPSControlHigh::LastTime() const {
    if (frequency_ == 0) {
        return 0;
    }
    // Split so that a nanosecond counter times 1000 cannot overflow.
    const std::int64_t ms =
        lastCount_ / frequency_ * 1000 + lastCount_ % frequency_ * 1000 / frequency_;
    // For example, 2,500,000,000 counts at 1,000,000,000 per second give 2000 + 500 = 2500 ms. The
    // cast keeps the low 32 bits, so the value wraps after about 49.7 days.
    return static_cast<std::uint32_t>(ms);
}
