#pragma once

#include <cstdint>

#include "platform/PlatformClock.h"

// A clock that only moves when it is used: every sleep adds its time, and
// every read adds a small step, so that a loop spinning on the counter still
// reaches its deadline. The same calls give the same times on every run.
class VirtualClock final : public PlatformClock {
public:
    static constexpr std::int64_t kFrequency = 1000000000;  // nanoseconds

    // The local time that corresponds to counter 0.
    explicit VirtualClock(std::int64_t readStepNs = 1000, LocalTime start = DefaultStart());

    static LocalTime DefaultStart();

    std::uint32_t Milliseconds() override;
    // The virtual system was up for SetUptimeAtStart's milliseconds (0 by
    // default) when the counter read 0.
    std::uint32_t TickCount() override;
    std::int64_t Counter() override;
    std::int64_t Frequency() override { return kFrequency; }
    void Sleep(std::uint32_t milliseconds) override;
    LocalTime Now() override;

    // Inspection and control for tests and scripted runs.
    std::int64_t Nanoseconds() const { return now_; }
    void Advance(std::int64_t nanoseconds) { now_ += nanoseconds; }
    std::uint64_t SleepCalls() const { return sleepCalls_; }
    void SetUptimeAtStart(std::uint32_t milliseconds) { uptimeAtStart_ = milliseconds; }

private:
    std::int64_t now_ = 0;
    std::int64_t readStep_;
    std::uint64_t sleepCalls_ = 0;
    std::uint32_t uptimeAtStart_ = 0;
    std::int64_t startDays_;  // days since 1970-01-01 of the start date
    std::int64_t startMs_;    // milliseconds into that day
};
