// Frame pacing on this machine's real clock: 600 frames at 60 frames per
// second, with the period statistics and the processor share of the wait.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/app/FPSControlHigh.h"
#include "engine/app/FPSControlNormal.h"
#include "platform/SystemClock.h"

namespace {

// Counts the processor time of all threads of the process, so time spent asleep adds nothing,
// while a busy wait adds its full length.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Control>
void PaceFrames(benchmark::State& state) {
    constexpr int kFrames = 600;
    SystemClock clock;
    for (auto _ : state) {
        Control control(clock, 0.75);
        control.SetFPS(60);
        std::vector<double> periods;
        // Reserved ahead so that no reallocation falls inside a measured period.
        periods.reserve(kFrames);
        // This wait is not recorded; it makes the first period run from the return of one Wait to
        // the return of the next, like the others.
        control.Wait();
        std::int64_t last = clock.Counter();
        const double cpuStart = ProcessCpuSeconds();
        const std::int64_t wallStart = last;
        for (int i = 0; i < kFrames; ++i) {
            control.Wait();
            const std::int64_t now = clock.Counter();
            // Counter differences are scaled from nanoseconds to milliseconds; at 60 frames per
            // second the ideal is about 16.67.
            periods.push_back(static_cast<double>(now - last) * 1e-6);
            last = now;
        }
        const double wall = static_cast<double>(last - wallStart) * 1e-9;
        const double cpu = ProcessCpuSeconds() - cpuStart;
        double mean = 0;
        for (double p : periods) mean += p;
        mean /= kFrames;
        double variance = 0;
        for (double p : periods) variance += (p - mean) * (p - mean);
        state.counters["mean_ms"] = mean;
        state.counters["stddev_ms"] = std::sqrt(variance / kFrames);
        state.counters["worst_ms"] = *std::max_element(periods.begin(), periods.end());
        state.counters["best_ms"] = *std::min_element(periods.begin(), periods.end());
        // For 600 frames, about 10 s of wall time, 0.5 s of processor time gives 0.05; a value
        // near 1 means the wait spins.
        state.counters["cpu_share"] = cpu / wall;
    }
}

// One iteration already holds all 600 frames, and the counters are overwritten, not summed, by
// each. Real time is reported because CPU time would leave out the sleeping.
BENCHMARK_TEMPLATE(PaceFrames, FPSControlHigh)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(PaceFrames, FPSControlNormal)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
