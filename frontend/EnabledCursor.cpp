/*
 * Searches a list of flags forwards or backwards from an index, wrapping at most once and keeping
 * no state of its own.
 */
#include "frontend/EnabledCursor.h"

namespace enabled_cursor {

namespace {
constexpr std::int32_t kNone = -1;

std::int32_t Size(std::span<const bool> enabled) { return static_cast<std::int32_t>(enabled.size()); }
}  // namespace

std::int32_t First(std::span<const bool> enabled) {
    for (std::int32_t i = 0; i < Size(enabled); ++i) {
        if (enabled[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return kNone;
}

std::int32_t Next(std::span<const bool> enabled, std::int32_t index) {
    const std::int32_t n = Size(enabled);
    for (std::int32_t i = index + 1; i < n; ++i) {
        // An index of -1 starts the search at entry 0; lower ones pass over the negative
        // positions.
        if (i >= 0 && enabled[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    // Wrapping round; a negative index has nothing to wrap to.
    for (std::int32_t i = 0; i <= index && i < n; ++i) {
        // The index itself is tried last, so a cursor on the only offered entry stays there.
        if (enabled[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return kNone;
}

std::int32_t Prev(std::span<const bool> enabled, std::int32_t index) {
    const std::int32_t n = Size(enabled);
    if (index > n - 1) {
        return kNone;
    }
    for (std::int32_t i = index - 1; i >= 0; --i) {
        if (enabled[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    // With 4 entries and index 1 the order is 0, 3, 2, 1. A negative index searches the whole list
    // from its end.
    for (std::int32_t i = n - 1; i >= index && i >= 0; --i) {
        if (enabled[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return kNone;
}

}  // namespace enabled_cursor
