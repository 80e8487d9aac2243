/*
 * Merges keyboard and joystick into one input byte, reading the hold counts that their updates
 * left behind, so both must be updated first.
 */
#include "engine/input/MapInputByte.h"

#include "engine/core/Config.h"
#include "engine/input/InputBits.h"
#include "engine/input/JoystickList.h"
#include "engine/input/KeyboardState.h"
#include "engine/input/PadCode.h"

namespace {
// Config::keys and the joystick direction each bit reads, in keys order.
constexpr std::uint32_t kDirectionPadCodes[4] = {PadCode::Left, PadCode::Up, PadCode::Right,
                                                 PadCode::Down};
}  // namespace

std::uint8_t MapInputByte(const JoystickList& joysticks, const Config& config,
                          const KeyboardState& keyboard) {
    std::uint8_t byte = 0;
    for (int i = 0; i < InputCounter::Count; ++i) {
        // The index runs in counter order, not bit order: 0 to 3 are the fixed directions, and 4
        // to 7 read padButtons 0 to 3.
        const std::uint32_t padCode =
            i < 4 ? kDirectionPadCodes[i] : config.padButtons[i - InputCounter::Button1];
        if (keyboard.Held(config.keys[i]) != 0 || joysticks.Counter(config.padIndex, padCode) != 0) {
            byte |= kCounterBits[i];
        }
    }
    return byte;
}
