/*
 * Relates left and right modifier codes to their generic ones through one table, used both for
 * single codes and for a whole keyboard state.
 */
#include "platform/VirtualKey.h"

namespace VirtualKey {
namespace {
struct SidedPair {
    std::uint32_t left, right, generic;
};
constexpr SidedPair kSidedPairs[] = {
    {LShift, RShift, Shift},
    {LControl, RControl, Control},
    {LMenu, RMenu, Menu},
};
constexpr std::uint8_t kDown = 0x80;
}  // namespace

std::uint32_t Generic(std::uint32_t code) {
    for (const SidedPair& pair : kSidedPairs) {
        if (code == pair.left || code == pair.right) {
            return pair.generic;
        }
    }
    return code;
}

void AddGenericModifiers(std::uint8_t (&state)[kCount]) {
    for (const SidedPair& pair : kSidedPairs) {
        // Only the kDown bit is tested and set; a generic code already down is never cleared, even
        // with both sides up.
        if (((state[pair.left] | state[pair.right]) & kDown) != 0) {
            state[pair.generic] |= kDown;
        }
    }
}
}  // namespace VirtualKey
