#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/app/FPSControlHigh.h"
#include "engine/app/FPSControlNormal.h"
#include "engine/app/FrameRateCounter.h"
#include "platform/PlatformClock.h"

namespace {

// A clock in nanoseconds that the test steers: sleeps take their time (plus
// an optional overshoot), every read moves it on by a small step, and it
// notes when the pacing slept and when it spun.
class FakeClock final : public PlatformClock {
public:
    std::int64_t ns = 0;
    std::int64_t readStep = 100000;  // 0.1 ms
    std::int64_t overshoot = 0;
    std::int64_t frequency = 1000000000;
    std::int64_t msOffset = 0;  // added to the millisecond tick, to test wrapping
    std::vector<std::int64_t> sleptAt;  // ns of each Sleep call
    int reads = 0;

    std::uint32_t Milliseconds() override {
        Read();
        return static_cast<std::uint32_t>(ns / 1000000 + msOffset);
    }
    std::int64_t Counter() override {
        Read();
        return static_cast<std::int64_t>(static_cast<__int128>(ns) * frequency / 1000000000);
    }
    std::int64_t Frequency() override { return frequency; }
    void Sleep(std::uint32_t ms) override {
        sleptAt.push_back(ns);
        ns += ms * 1000000LL + overshoot;
    }
    LocalTime Now() override { return {}; }
    void AdvanceMs(std::int64_t ms) { ns += ms * 1000000; }

private:
    void Read() {
        ns += readStep;
        ++reads;
    }
};

// Frame periods (between wait ends) in milliseconds, for n waits.
template <class Control>
std::vector<std::uint32_t> Periods(Control& control, int n, std::int64_t workMs = 0,
                                   FakeClock* clock = nullptr) {
    std::vector<std::uint32_t> periods;
    control.Wait();
    std::uint32_t last = control.LastTime();
    for (int i = 0; i < n; ++i) {
        if (clock != nullptr) clock->AdvanceMs(workMs);
        control.Wait();
        periods.push_back(control.LastTime() - last);
        last = control.LastTime();
    }
    return periods;
}

TEST(FPSControlNormal, PacesTo16And22MillisecondsAndTreatsZeroAs60) {
    FakeClock clock;
    FPSControlNormal control(clock, 0.75);
    EXPECT_EQ(control.PeriodMs(), 16u);
    EXPECT_EQ(control.SleepLimitMs(), 12u);
    EXPECT_EQ(Periods(control, 5), std::vector<std::uint32_t>(5, 16));
    control.SetFPS(45);
    EXPECT_EQ(control.PeriodMs(), 22u);
    EXPECT_EQ(control.SleepLimitMs(), 12u) << "kept from the ratio";
    EXPECT_EQ(Periods(control, 5), std::vector<std::uint32_t>(5, 22));
    for (int fps : {0, -3}) {
        control.SetFPS(fps);
        EXPECT_EQ(control.PeriodMs(), 16u);
    }
    control.SetSleepRatio(5.0);
    EXPECT_EQ(control.SleepLimitMs(), 16u);
    control.SetSleepRatio(-1.0);
    EXPECT_EQ(control.SleepLimitMs(), 1u) << "16 x 0.1";
}

TEST(FPSControlNormal, SleepsForTheFirstPartThenSpins) {
    FakeClock clock;
    FPSControlNormal control(clock, 0.75);
    control.Wait();
    const std::int64_t start = clock.ns;
    clock.sleptAt.clear();
    clock.reads = 0;
    control.Wait();
    ASSERT_FALSE(clock.sleptAt.empty());
    for (std::int64_t at : clock.sleptAt) EXPECT_LT(at - start, 12 * 1000000) << "slept past the limit";
    EXPECT_GT(clock.reads, static_cast<int>(clock.sleptAt.size()) + 10) << "spun for the rest";
    EXPECT_GE(clock.ns - start, 16 * 1000000);
}

TEST(FPSControlNormal, SameMillisecondWaitsAndOnlyABackwardsStepEndsEarly) {
    FakeClock clock;
    clock.readStep = 0;  // the tick only moves when the pacing sleeps
    FPSControlNormal control(clock, 1.0);
    control.Wait();
    const std::uint32_t first = control.LastTime();
    control.Wait();  // the tick still reads `first`
    EXPECT_EQ(control.LastTime() - first, 16u);

    // The tick going back ends the wait at once, restarting from there.
    clock.ns -= 5 * 1000000;
    clock.sleptAt.clear();
    control.Wait();
    EXPECT_TRUE(clock.sleptAt.empty());
    EXPECT_EQ(control.LastTime(), first + 11);

    // Across the wrap of the 32-bit tick the period holds too.
    FakeClock wrapping;
    wrapping.msOffset = 0xFFFFFFFFLL - 7;
    FPSControlNormal wrapped(wrapping, 0.75);
    EXPECT_EQ(Periods(wrapped, 3), std::vector<std::uint32_t>(3, 16));
}

TEST(FPSControlNormal, ALateFrameIsNotCaughtUp) {
    FakeClock clock;
    FPSControlNormal control(clock, 0.75);
    const std::vector<std::uint32_t> periods = Periods(control, 3, 30, &clock);
    // Each frame took 30 ms: the wait returns at once, and the next period
    // counts from there; it never shortens to make up.
    for (std::uint32_t p : periods) EXPECT_EQ(p, 30u);
    EXPECT_EQ(Periods(control, 2, 0, &clock), std::vector<std::uint32_t>(2, 16));
}

TEST(FPSControlHigh, PacesOnTheCounterWithTheSleepLimitOfConstruction) {
    FakeClock clock;
    FPSControlHigh control(clock, 0.75);
    EXPECT_EQ(control.PeriodCounts(), 16666666);
    EXPECT_EQ(control.SleepLimitCounts(), 12499999);
    const std::vector<std::uint32_t> at60 = Periods(control, 60);
    std::uint32_t total = 0;
    for (std::uint32_t p : at60) {
        EXPECT_TRUE(p == 16 || p == 17) << p;
        total += p;
    }
    EXPECT_NEAR(total, 1000, 2);
    control.SetFPS(45);
    EXPECT_EQ(control.PeriodCounts(), 22222222);
    EXPECT_EQ(control.SleepLimitCounts(), 12499999);
    control.SetFPS(0);
    EXPECT_EQ(control.PeriodCounts(), 16666666);
    control.SetSleepRatio(2.0);
    EXPECT_EQ(control.SleepLimitCounts(), 16666666);
    control.SetSleepRatio(-2.0);
    EXPECT_EQ(control.SleepLimitCounts(), 0);

    // Sleeping overshoots by 0.7 ms here; the spin still ends on time.
    FakeClock coarse;
    coarse.overshoot = 700000;
    FPSControlHigh paced(coarse, 0.75);
    paced.Wait();
    const std::int64_t start = coarse.ns;
    coarse.sleptAt.clear();
    paced.Wait();
    for (std::int64_t at : coarse.sleptAt) EXPECT_LT(at - start, 12499999);
    EXPECT_GE(coarse.ns - start, 16666666);
    EXPECT_LT(coarse.ns - start, 16666666 + 200000);
}

TEST(FPSControlHigh, LastTimeDoesNotOverflowOnANanosecondCounter) {
    FakeClock clock;
    clock.ns = 100000000000000000;  // three years of nanoseconds: x 1000 overflows
    FPSControlHigh control(clock, 0.75);
    control.Wait();
    const std::int64_t ms = clock.ns / 1000000;
    EXPECT_EQ(control.LastTime(), static_cast<std::uint32_t>(ms));

    // An odd frequency: whole seconds and the remainder add up exactly.
    FakeClock odd;
    odd.frequency = 3579545;
    odd.readStep = 0;
    odd.ns = 10499723000;  // 10.499723 s
    FPSControlHigh oddControl(odd, 0.75);
    oddControl.SetFPS(1000000000);  // a period of 0 counts: the wait returns at once
    oddControl.Wait();
    EXPECT_EQ(oddControl.LastTime(), 10499u);
}

TEST(FPSControlHigh, NoFrequencyMeansNoWaiting) {
    FakeClock clock;
    clock.frequency = 0;
    FPSControlHigh control(clock, 0.75);
    const int reads = clock.reads;
    control.Wait();
    EXPECT_EQ(clock.reads, reads);
    EXPECT_EQ(control.LastTime(), 0u);
}

TEST(FrameRateCounter, ReadsTheFramesOfTheLastSecond) {
    struct Case {
        int fps;
        std::uint32_t want;
    };
    for (const Case c : {Case{60, 60}, Case{45, 45}, Case{30, 30}}) {
        SCOPED_TRACE(c.fps);
        FrameRateCounter counter;
        EXPECT_EQ(counter.Rate(), 0u);
        for (int i = 0; i < 2 * c.fps; ++i) {
            counter.Count(static_cast<std::uint32_t>(10000 + i * 1000 / c.fps));
            if (i >= c.fps + c.fps / 5) {
                EXPECT_GE(counter.Rate(), c.want - 1);
                EXPECT_LE(counter.Rate(), c.want + 1);
            }
        }
    }
    // After the counter has run a lap of its ring, stale counts are gone.
    FrameRateCounter counter;
    for (int i = 0; i < 60 * 20; ++i) counter.Count(static_cast<std::uint32_t>(i * 1000 / 60));
    for (int i = 0; i < 60 * 2; ++i) counter.Count(static_cast<std::uint32_t>(20000 + i * 1000 / 30));
    EXPECT_NEAR(counter.Rate(), 30, 1);
}

}  // namespace
