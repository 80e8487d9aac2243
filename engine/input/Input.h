#pragma once

// Keyboard and joysticks, reduced to the input byte and its filters.
#include "engine/input/InputBits.h"
#include "engine/input/InputEx.h"
#include "engine/input/JoystickList.h"
#include "engine/input/JoystickState.h"
#include "engine/input/KeyboardState.h"
#include "engine/input/MapInputByte.h"
#include "engine/input/PadCode.h"
