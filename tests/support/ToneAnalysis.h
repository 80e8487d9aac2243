#pragma once

#include <cstddef>
#include <cstdint>

// Measures a captured tone: `frames` frames of interleaved samples, reading
// the channel at `channel` of `channels`.
double ZeroCrossingFrequency(const std::int16_t* samples, std::size_t frames, int channels,
                             int channel, double sampleRate);
double RootMeanSquare(const std::int16_t* samples, std::size_t frames, int channels, int channel);
// The largest step between neighbouring samples of one channel.
int LargestStep(const std::int16_t* samples, std::size_t frames, int channels, int channel);
// The longest run of samples whose magnitude stays at or below `threshold`.
std::size_t LongestQuietRun(const std::int16_t* samples, std::size_t frames, int channels,
                            int channel, int threshold);
