/*
 * Measures pitch, level, jumps and silence in one channel of interleaved 16-bit audio. Each
 * measurement is a single pass that reads its samples through At, keeps nothing between calls and
 * gives 0 when there are too few frames to measure.
 */
#include "support/ToneAnalysis.h"

#include <cmath>
#include <cstdlib>

namespace {
// In stereo, frame 3 of channel 1 is s[3 * 2 + 1] = s[7]. The result is a double, so callers can
// square or subtract samples without overflow.
double At(const std::int16_t* s, std::size_t i, int channels, int channel) {
    return s[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
}
}  // namespace

double ZeroCrossingFrequency(const std::int16_t* samples, std::size_t frames, int channels,
                             int channel, double sampleRate) {
    // Rising crossings, placed between samples by interpolation, first to last.
    double first = -1, last = -1;
    std::size_t count = 0;
    for (std::size_t i = 1; i < frames; ++i) {
        const double a = At(samples, i - 1, channels, channel);
        const double b = At(samples, i, channels, channel);
        // A sample of exactly 0 counts as risen, so a crossing that lands on it is taken once.
        // With a = -100 and b = 300 the crossing lies 0.25 of a sample after i - 1.
        if (a < 0 && b >= 0) {
            const double t = static_cast<double>(i - 1) + (-a) / (b - a);
            if (first < 0) {
                first = t;
            } else {
                ++count;
            }
            last = t;
        }
    }
    if (count == 0) {
        return 0.0;
    }
    // The count is of whole periods, one fewer than the crossings. Crossings at 10, 110 and 210 at
    // a rate of 44100 give 2 * 44100 / 200 = 441.
    return count * sampleRate / (last - first);
}

double RootMeanSquare(const std::int16_t* samples, std::size_t frames, int channels, int channel) {
    if (frames == 0) {
        return 0.0;
    }
    double sum = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = At(samples, i, channels, channel);
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(frames));
}

int LargestStep(const std::int16_t* samples, std::size_t frames, int channels, int channel) {
    int largest = 0;
    for (std::size_t i = 1; i < frames; ++i) {
        const int step = std::abs(static_cast<int>(At(samples, i, channels, channel) -
                                                   At(samples, i - 1, channels, channel)));
        if (step > largest) {
            largest = step;
        }
    }
    return largest;
}

std::size_t LongestQuietRun(const std::int16_t* samples, std::size_t frames, int channels,
                            int channel, int threshold) {
    std::size_t longest = 0, run = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (std::abs(At(samples, i, channels, channel)) <= threshold) {
            ++run;
            longest = run > longest ? run : longest;
        } else {
            run = 0;
        }
    }
    return longest;
}
