#include "engine/app/FrameRateCounter.h"

namespace {
constexpr std::uint32_t kSummedBuckets = 5;    // one second
constexpr std::uint32_t kClearedAhead = 20;
}  // namespace

void FrameRateCounter::Count(std::uint32_t timeMs) {
    const std::uint32_t b = timeMs / kBucketMs;
    ++counts_[b % kBuckets];
    if (b == bucket_) {
        return;
    }
    std::uint32_t sum = 0;
    for (std::uint32_t i = 1; i <= kSummedBuckets; ++i) {
        sum += counts_[(b - i) % kBuckets];
    }
    rate_ = sum;
    bucket_ = b;
    // Buckets about to be reused still hold counts from a lap ago.
    for (std::uint32_t i = 1; i <= kClearedAhead; ++i) {
        counts_[(b + i) % kBuckets] = 0;
    }
}
