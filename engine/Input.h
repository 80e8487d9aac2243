#pragma once

// Keyboard and joysticks, reduced to the input byte and its filters.
#include "engine/InputBits.h"
#include "engine/InputEx.h"
#include "engine/JoystickList.h"
#include "engine/JoystickState.h"
#include "engine/KeyboardState.h"
#include "engine/MapInputByte.h"
#include "engine/PadCode.h"
