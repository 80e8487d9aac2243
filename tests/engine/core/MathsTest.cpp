#include "engine/core/Maths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(Maths, DegreeFunctionsRoundTheAngleToFloatFirst) {
    // With the radians kept in double these would be about 6e-17 and 1e-16;
    // the float pi/2 and pi leave the residues below.
    struct Case {
        float degrees;
        std::uint32_t sin, cos;
    };
    const Case cases[] = {
        {30.0f, 0x3f000000, 0x3f5db3d7},  {45.0f, 0x3f3504f3, 0x3f3504f3},
        {90.0f, 0x3f800000, 0xb33bbd2e},  {180.0f, 0xb3bbbd2e, 0xbf800000},
        {270.0f, 0xbf800000, 0x324cde2e}, {1.0f, 0x3c8ef859, 0x3f7ff605},
        {-33.5f, 0xbf0d4bbe, 0x3f55798a}, {1000.0f, 0xbf7c1c5b, 0x3e31d0ea},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(SinDeg(c.degrees)), c.sin) << c.degrees;
        EXPECT_EQ(Bits(CosDeg(c.degrees)), c.cos) << c.degrees;
    }
    EXPECT_EQ(Bits(SqrtF(2.0f)), 0x3fb504f3u);
    EXPECT_EQ(SinF(0.0f), 0.0f);
    EXPECT_EQ(CosF(0.0f), 1.0f);
}

TEST(Maths, Atan2DegPointsFromTheOrigin) {
    struct Case {
        float y, x;
        std::uint32_t degrees;
    };
    const Case cases[] = {
        {1, 1, 0x42340000},      // 45: down and right
        {1, 0, 0x42b40000},      // 90: straight down
        {0, -1, 0x43340000},     // exactly 180, the top of the range
        {-1, 0, 0xc2b40000},     // -90: up
        {0, 1, 0x00000000},      // 0: right
        {3, 4, 0x42137ac6},      // 36.869896
        {-2.5f, -7, 0xc320589f},  // -160.34618
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(Atan2Deg(c.y, c.x)), c.degrees) << c.y << "," << c.x;
    }
    EXPECT_EQ(Atan2F(0.0f, -1.0f), static_cast<float>(kPi));
}

TEST(Maths, ApproachAngleTurnsTheShorterWay) {
    struct Case {
        float target, current, step, expected;
    };
    const Case cases[] = {
        {350, 10, 5, 5},      // through 0, not reached
        {350, 10, 30, 350},   // reached
        {90, 90, 0, 90},
        {-90, 0, 10, 350},    // the target normalises to 270
        {0, 180, 10, 190},    // exactly opposite: through 360
        {180, 0, 10, 350},
        {100, 50, 20, 70},    // plain turns both ways
        {50, 100, 20, 80},
        {100, 50, 50, 100},   // a step equal to the distance lands on it
        {720, -360, 1, 0},    // whole turns fold to 0
        {10, 370, 0, 10},     // current 370 is 10: already there
        {5, 355, 5, 0},       // crossing 0 upwards lands on 0, not 360
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApproachAngle(c.target, c.current, c.step), c.expected)
            << c.target << " " << c.current << " " << c.step;
    }
    const float target = 350, current = 10, step = 5;
    EXPECT_EQ(ApproachAngle(&target, &current, &step), 5.0f);
}

TEST(Maths, NormalizedAnglesStayBelow360) {
    // A tiny negative remainder plus 360 rounds to 360 in float; it must
    // come back as 0.
    for (float a : {-1e-6f, -1e-9f, -360.0f, 360.0f, 719.99994f, -0.0f}) {
        const float n = NormalizeDegrees(a);
        EXPECT_GE(n, 0.0f) << a;
        EXPECT_LT(n, 360.0f) << a;
    }
    EXPECT_EQ(NormalizeDegrees(-1e-6f), 0.0f);
    EXPECT_EQ(NormalizeDegrees(-90.0f), 270.0f);
    EXPECT_EQ(NormalizeDegrees(725.0f), 5.0f);
}

TEST(Maths, ScriptValuesConvertAndCountHeldAtTheI32Limits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        std::int32_t expected;
    };
    const Case truncs[] = {
        {2.9f, 2},           {-2.9f, -2},   {-0.5f, 0},
        {2147483520.0f, 2147483520},        // the largest f32 below 2^31
        {2147483648.0f, kMax},              {3.0e38f, kMax}, {inf, kMax},
        {-2147483648.0f, kMin},             {-3.0e38f, kMin}, {-inf, kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : truncs) {
        EXPECT_EQ(TruncToInt32(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(ClampToInt32(std::int64_t{kMax} + 1), kMax);
    EXPECT_EQ(ClampToInt32(std::int64_t{kMin} * 3), kMin);
    EXPECT_EQ(ClampToInt32(-7), -7);
    EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(SaturatingAdd(kMax, kMin), -1);
}

}  // namespace
