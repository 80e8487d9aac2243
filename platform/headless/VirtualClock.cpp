/*
 * Keeps time as one nanosecond counter, now_, from which all the readings are derived.
 * Milliseconds, TickCount and Counter each add one read step before they answer, Sleep adds its
 * whole duration at once, and Now only converts the counter to a calendar date and leaves it
 * unmoved.
 */
#include "platform/headless/VirtualClock.h"

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Counts years from March, so that a leap day is the last day of its year; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 shifts the origin to 1970-01-01. For 2000-01-01:
    // era 4, doe 146037, result 10957.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kNsPerMs = 1000000;
}  // namespace

LocalTime VirtualClock::DefaultStart() {
    LocalTime t;
    t.year = 2000;
    t.month = 1;
    t.day = 1;
    return t;
}

// A negative step counts as 0, so reading cannot turn the clock back.
VirtualClock::VirtualClock(std::int64_t readStepNs, LocalTime start)
    : readStep_(readStepNs < 0 ? 0 : readStepNs),
      startDays_(DaysFromCivil(start.year, start.month, start.day)),
      startMs_(((start.hour * 60 + start.minute) * 60 + start.second) * 1000LL +
               start.millisecond) {}

std::uint32_t VirtualClock::Milliseconds() {
    now_ += readStep_;
    // Wraps to 0 after 2^32 milliseconds, about 49.7 days; now_ itself does not wrap there.
    return static_cast<std::uint32_t>(now_ / kNsPerMs);
}

std::uint32_t VirtualClock::TickCount() { return uptimeAtStart_ + Milliseconds(); }

std::int64_t VirtualClock::Counter() {
    now_ += readStep_;
    return now_;
}

void VirtualClock::Sleep(std::uint32_t milliseconds) {
    ++sleepCalls_;
    now_ += static_cast<std::int64_t>(milliseconds) * kNsPerMs;
}

LocalTime VirtualClock::Now() {
    const std::int64_t total = startMs_ + now_ / kNsPerMs;
    LocalTime t;
    CivilFromDays(startDays_ + total / kMsPerDay, t.year, t.month, t.day);
    std::int64_t ms = total % kMsPerDay;
    t.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    ms /= 60;
    t.minute = static_cast<int>(ms % 60);
    t.hour = static_cast<int>(ms / 60);
    return t;
}
