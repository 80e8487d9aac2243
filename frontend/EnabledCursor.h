#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The moves of a cursor over N entries of which only the offered ones can be
// chosen. Each gives the entry the cursor lands on, or -1 when none is
// offered.
namespace enabled_cursor {
// The lowest offered entry.
std::int32_t First(std::span<const bool> enabled);
// The first offered entry after index, else the first from 0 up to and
// including index (wrapping).
std::int32_t Next(std::span<const bool> enabled, std::int32_t index);
// The first offered entry before index, else the first from N - 1 down to and
// including index; -1 also when index lies above N - 1.
std::int32_t Prev(std::span<const bool> enabled, std::int32_t index);
}  // namespace enabled_cursor

// A cursor over a list whose entries are offered one by one as the player
// unlocks them (image types, levels, player types, stages, weapons). The
// First/Next/Prev forms return the entry; the Move forms store it in index.
template <std::size_t N>
struct EnabledCursor {
    std::int32_t index = -1;
    bool enabled[N] = {};

    std::int32_t First() const { return enabled_cursor::First(enabled); }
    std::int32_t Next() const { return enabled_cursor::Next(enabled, index); }
    std::int32_t Prev() const { return enabled_cursor::Prev(enabled, index); }
    void MoveFirst() { index = First(); }
    void MoveNext() { index = Next(); }
    void MovePrev() { index = Prev(); }
};
