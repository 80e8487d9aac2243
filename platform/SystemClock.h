#pragma once

#include <chrono>

#include "platform/PlatformClock.h"

// The machine's monotonic clock in nanoseconds, its thread sleep and its
// local time. Needs no display, so it works for every backend.
class SystemClock final : public PlatformClock {
public:
    SystemClock();
    std::uint32_t Milliseconds() override;
    // CLOCK_BOOTTIME, which goes on through suspend, as the system's own
    // uptime does.
    std::uint32_t TickCount() override;
    std::int64_t Counter() override;
    std::int64_t Frequency() override;
    void Sleep(std::uint32_t milliseconds) override;
    LocalTime Now() override;

private:
    std::chrono::steady_clock::time_point start_;
};
