#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Puts the generator where its next draw is `value`: with x = 0 the step
// returns w ^ (w >> 19), which w = v ^ (v >> 19) inverts.
void NextDrawWillBe(std::uint32_t value) {
    RandomState& s = RandomState::Global();
    s.x = 0;
    s.w = value ^ (value >> 19);
}

TEST(Random, XorshiftSequenceFromItsPublishedSeeds) {
    const std::uint32_t expected[] = {3701687786u, 458299110u,  2500872618u, 3633119408u,
                                      516391518u,  2377269574u, 2599949379u, 717229868u,
                                      137866584u,  395339113u};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(RandomU32(), value);
    }
    // Inline callers step the same state.
    RandomState copy = RandomState::Global();
    EXPECT_EQ(RandomState::Global().Next(), copy.Next());
    EXPECT_EQ(RandomU32(), copy.Next());
}

TEST(Random, SeededValuesDependOnTheSeedBitsAlone) {
    const RandomState before = RandomState::Global();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(RandomFloatFromSeed(0.0f), 0.44254717f);
        EXPECT_EQ(RandomFloatFromSeed(-0.0f), 0.98591292f);
        EXPECT_EQ(RandomFloatFromSeed(1.0f), 0.91909182f);
    }
    // The mixing alone, on integers: the float seed 0.0 has the bits 0.
    EXPECT_EQ(SeedHash(0), 1900725608u);
    EXPECT_EQ(static_cast<float>(SeedHash(0) * 0x1p-32), 0.44254717f);
    EXPECT_EQ(SeedHash(1), 128212549u);
    EXPECT_EQ(SeedHash(6912), 1677901501u);
    EXPECT_EQ(SeedHash(0x80000000u), 4234463651u) << "the bits of -0.0";
    const RandomState after = RandomState::Global();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    EXPECT_EQ(before.z, after.z);
    EXPECT_EQ(before.w, after.w);
}

TEST(Random, FloatDrawsRoundOnceToNearest) {
    NextDrawWillBe(0);
    EXPECT_EQ(RandomFloat(), 0.0f);
    // 2^32 - 128 is halfway between the float below 1 and 1: ties go to 1.
    NextDrawWillBe(0xFFFFFF80u);
    EXPECT_EQ(RandomFloat(), 1.0f);
    NextDrawWillBe(0xFFFFFF7Fu);
    EXPECT_EQ(RandomFloat(), 1.0f - 0x1p-24f);
    NextDrawWillBe(0x80000000u);
    EXPECT_EQ(RandomFloat(), 0.5f);
    NextDrawWillBe(0x80000000u);
    EXPECT_EQ(RandomFloatRange(-2.0f, 6.0f), 2.0f);
}

TEST(Random, IntDrawsStayInTheirRange) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t v = RandomInt(0, 2);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    for (int i = 0; i < 50; ++i) {
        const std::int32_t v = RandomInt(-5, -3);
        ASSERT_GE(v, -5);
        ASSERT_LE(v, -3);
    }
    EXPECT_EQ(RandomInt(7, 7), 7);
    NextDrawWillBe(10);
    EXPECT_EQ(RandomInt(-4, 4), -4 + 10 % 9);
    // The whole 32-bit range has a span that wraps to 0: the draw is the
    // offset itself.
    NextDrawWillBe(5);
    EXPECT_EQ(RandomInt(INT32_MIN, INT32_MAX), INT32_MIN + 5);
}

}  // namespace
