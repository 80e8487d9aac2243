/*
 * Evaluates trigonometry for single floats, turns angles by steps and narrows wide numbers to i32.
 * The degree functions go through their radian counterparts, and ApproachAngle folds both of its
 * angles into one turn before comparing them. No state is shared, so calls can come in any order.
 */
#include "engine/core/Maths.h"

#include <cmath>
#include <limits>

float SinF(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }

float CosF(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }

float SqrtF(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

float Atan2F(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float DegreesToRadiansF(float degrees) {
    // Divides first and multiplies second, the reverse of Atan2Deg. Changing the order of either
    // can change the last bit of a result.
    return static_cast<float>(static_cast<double>(degrees) / 180.0 * kPi);
}

float SinDeg(float degrees) { return SinF(DegreesToRadiansF(degrees)); }

float CosDeg(float degrees) { return CosF(DegreesToRadiansF(degrees)); }

float Atan2Deg(float y, float x) {
    return static_cast<float>(static_cast<double>(Atan2F(y, x)) * 180.0 / kPi);
}

float NormalizeDegrees(float degrees) {
    // fmod is exact; only the addition can round, and a tiny negative
    // remainder then lands on 360, which the second fmod folds to 0.
    const float r = static_cast<float>(std::fmod(static_cast<double>(degrees), 360.0));
    // fmod keeps the sign of its argument: a remainder of -90 becomes 270 here, while 90 becomes
    // 450 and is folded back to 90.
    const float shifted = r + 360.0f;
    return static_cast<float>(std::fmod(static_cast<double>(shifted), 360.0));
}

float ApproachAngle(float target, float current, float step) {
    const float t = NormalizeDegrees(target);
    const float c = NormalizeDegrees(current);
    const float d = c - t;
    float dist = std::fabs(d);
    float s = step;
    // For target 10 and current 350, d is 340, dist becomes 20 and s turns negative, so c - s
    // moves up through 360. A gap of exactly 180 also goes this way.
    if (!(dist < 180.0f)) {
        // The shorter way runs through 0.
        dist = 360.0f - dist;
        s = -step;
    }
    // Landing on the target here prevents a large step from overshooting it.
    if (step >= dist) {
        return NormalizeDegrees(t);
    }
    return NormalizeDegrees(d < 0.0f ? c + s : c - s);
}

std::int32_t TruncToInt32(float value) {
    // 2^31 is exact in f32; everything strictly between the two limits
    // converts without overflow.
    constexpr float kLimit = 2147483648.0f;
    // Only NaN differs from itself; it would pass both limit tests below and reach the cast.
    if (value != value) {
        return 0;
    }
    if (value >= kLimit) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t ClampToInt32(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // The comparison is made in 64 bits, so the narrowing cast only receives values that fit.
    return static_cast<std::int32_t>(value < lo ? lo : value > hi ? hi : value);
}
