#pragma once

#include <cstdint>

// Measures the frame rate actually reached, for the frame-rate overlay: the
// frames of the last full second, counted in 200 ms buckets and refreshed
// whenever a new bucket starts.
class FrameRateCounter {
public:
    static constexpr std::uint32_t kBucketMs = 200;
    static constexpr std::uint32_t kBuckets = 32;

    // Once per frame, with the time the frame's wait ended.
    void Count(std::uint32_t timeMs);
    std::uint32_t Rate() const { return rate_; }

private:
    std::uint32_t bucket_ = 0;
    std::uint32_t rate_ = 0;
    std::uint32_t counts_[kBuckets] = {};
};
