#pragma once

#include <cstdint>

// Single-precision trigonometry with fixed rounding steps: each function
// widens its argument, evaluates in double and rounds once to float, so that
// every build computes the same bits and replays stay in step.
//
// Angles in degrees: 0 points right, 90 down, 180 left, 270 up.

// pi rounded to float, then used in double precision.
inline constexpr double kPi = 3.1415927410125732;

float SinF(float radians);
float CosF(float radians);
float SqrtF(float x);
// The length of (dx, dy): the two squares summed in float, then SqrtF.
inline float LengthF(float dx, float dy) { return SqrtF(dx * dx + dy * dy); }
// atan2(y, x) in radians, in (-pi, pi].
float Atan2F(float y, float x);

// Degrees are converted to radians (rounded to float) before SinF / CosF.
float DegreesToRadiansF(float degrees);
float SinDeg(float degrees);
float CosDeg(float degrees);
// The direction from the origin to (x, y) in degrees, in (-180, 180].
float Atan2Deg(float y, float x);

// An angle brought into [0, 360).
float NormalizeDegrees(float degrees);

// `current` turned toward `target` by at most `step` (>= 0) degrees, the
// shorter way round; the result is in [0, 360).
float ApproachAngle(float target, float current, float step);
inline float ApproachAngle(const float* target, const float* current, const float* step) {
    return ApproachAngle(*target, *current, *step);
}

// Conversions and counters for values that a damaged script can push past
// the i32 range: held at the limits instead of undefined.

// Truncated toward zero and held at the i32 limits; NaN gives 0.
std::int32_t TruncToInt32(float value);
// A 64-bit sum or position held at the i32 limits.
std::int32_t ClampToInt32(std::int64_t value);
// a + b held at the i32 limits.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return ClampToInt32(std::int64_t{a} + b);
}
