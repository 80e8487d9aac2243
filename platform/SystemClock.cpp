/*
 * Serves elapsed time, waiting and calendar time from the system's clocks. Intervals come from
 * steady_clock, which setting the date does not disturb; only Now reads the adjustable wall clock.
 */
#include "platform/SystemClock.h"

#include <time.h>

#include <ctime>
#include <thread>

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

std::uint32_t SystemClock::Milliseconds() {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days; unsigned
    // subtraction of two readings still works across one wrap.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::uint32_t SystemClock::TickCount() {
    timespec now{};
    // CLOCK_MONOTONIC is tried only if the boot clock fails, and the time since construction only
    // if both do.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0 && clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        return Milliseconds();
    }
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

std::int64_t SystemClock::Counter() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Must match the nanoseconds that Counter returns.
std::int64_t SystemClock::Frequency() { return 1000000000; }

void SystemClock::Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

LocalTime SystemClock::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    localtime_r(&seconds, &parts);
    LocalTime t;
    // tm counts years from 1900 and months from 0.
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    // Before 1970 the count is negative and so is its remainder: -250 becomes 750.
    t.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
}
