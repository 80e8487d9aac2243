#pragma once

#include "engine/core/Maths.h"

// An angle wrapped into [0, 360), taken by address as play code passes it.
inline float NormalizeAngle(const float* angle) { return NormalizeDegrees(*angle); }
